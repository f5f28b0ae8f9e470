#include "core/instancelock.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

QString LockFileUnusableText(const QString &file) {
    return QStringLiteral("||无法打开程序锁文件，程序不能启动：|") + file;
}

InstanceLock::InstanceLock(const QString &file) {
    // Close-on-exec: a program started from here (lp) must not keep the
    // lock alive after this one ends.
    m_fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, S_IRUSR | S_IWUSR);
    if (m_fd < 0) {
        m_unusable = true;
        return;
    }
    int rc;
    do {
        rc = ::flock(m_fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0)
        return;
    m_takenByAnother = errno == EWOULDBLOCK;
    m_unusable = !m_takenByAnother;
    ::close(m_fd);
    m_fd = -1;
}

InstanceLock::~InstanceLock() {
    if (m_fd >= 0)
        ::close(m_fd);
}
