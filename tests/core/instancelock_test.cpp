/*
 * Checks the two answers an InstanceLock gives once it is constructed: another holder has the lock
 * file, or the file cannot be used at all. A lock lasts as long as its object or its process, so
 * the tests use scopes and a forked child to end one. The file itself may stay on disk, since its
 * mere presence must not count as a holder.
 */
#include "core/instancelock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class InstanceLockTest : public ::testing::Test {
protected:
    QString lockFile() const { return dir.filePath(InstanceLockFileName); }
    QTemporaryDir dir;
};

TEST_F(InstanceLockTest, OneHolderAtATimeAndTheNextAfterItEnds) {
    {
        const InstanceLock first(lockFile());
        EXPECT_FALSE(first.takenByAnother());
        EXPECT_FALSE(first.unusable());
        const InstanceLock second(lockFile());
        EXPECT_TRUE(second.takenByAnother());
        EXPECT_FALSE(second.unusable());
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(lockFile()).constData(), &info), 0);
        // The mask keeps the group and other bits: a mode of 0600 gives 0, while 0644 would give
        // 044.
        EXPECT_EQ(info.st_mode & 077, 0u) << "the owner's alone";
    }
    // The file stays behind; it blocks nobody.
    ASSERT_TRUE(QFile::exists(lockFile()));
    const InstanceLock next(lockFile());
    EXPECT_FALSE(next.takenByAnother());
}

// Another process holds the lock until it is killed; the lock file it
// leaves behind does not block the next start.
TEST_F(InstanceLockTest, AProcessHoldsTheLockUntilItIsKilled) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // Killed whatever the test finds.
    struct Child {
        pid_t pid = -1;
        ~Child() {
            // A failed ASSERT returns from the test early, and this still ends and reaps the
            // child. The check matters because kill() with 0 or -1 would reach more than one
            // process.
            if (pid > 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
        }
    } holder;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        // The byte is sent after the lock has been tried, so the parent's read returns with the
        // outcome settled.
        const InstanceLock held(lockFile());
        const char answer = held.takenByAnother() ? 'n' : 'y';
        if (::write(ready[1], &answer, 1) != 1)
            ::_exit(1);
        // The child must not run on into the test framework. pause() returns after a handled
        // signal, hence the loop.
        for (;;)
            ::pause();
    }
    holder.pid = child;
    ::close(ready[1]);
    char answer = 0;
    // The parent has closed its own write end, so a child that dies early gives end of file and a
    // failed check instead of a hang.
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(answer, 'y');
    {
        const InstanceLock second(lockFile());
        EXPECT_TRUE(second.takenByAnother());
    }
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    // Once the child is reaped its files are closed, so the next lock meets no leftover holder.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A reaped process id may be reused, so the destructor must not signal it.
    holder.pid = -1;
    EXPECT_TRUE(WIFSIGNALED(status));
    const InstanceLock after(lockFile());
    EXPECT_FALSE(after.takenByAnother());
}

// A lock file that cannot be opened tells nothing of another program: the
// lock is unusable (the start ends), never taken by another.
TEST_F(InstanceLockTest, ALockFileThatCannotBeOpenedIsUnusable) {
    const struct {
        const char *what;
        QString file;
        // An ASSERT inside this function leaves only the function, not the test.
        std::function<void()> make;
    } cases[] = {
        {"a folder in its place", lockFile(), [this] { ASSERT_TRUE(QDir(dir.path()).mkdir(InstanceLockFileName)); }},
        {"no such folder", dir.filePath(QStringLiteral("no/such/folder/")) + InstanceLockFileName, [] {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        const InstanceLock lock(c.file);
        EXPECT_TRUE(lock.unusable());
        EXPECT_FALSE(lock.takenByAnother());
    }
}

TEST_F(InstanceLockTest, ALockFileWithoutPermissionIsUnusable) {
    {
        QFile file(lockFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::setPermissions(lockFile(), QFileDevice::ReadOwner));
    QFile probe(lockFile());
    // Root, for one, can open a file of mode 0400 for writing, and then the case cannot be set up.
    if (probe.open(QIODevice::ReadWrite))
        GTEST_SKIP() << "this process writes read-only files";
    const InstanceLock lock(lockFile());
    EXPECT_TRUE(lock.unusable());
    EXPECT_FALSE(lock.takenByAnother());
}

} // namespace
