#pragma once

#include <QString>

// One program per program folder: a second one would work on a stale
// settings page and undo the first's changes. The first start holds a lock
// on a file in the program folder until it ends or dies; the system frees
// the lock of a killed process, so a lock file left behind never blocks.

inline const QString InstanceLockFileName = QStringLiteral("Orlinsoft.lock");
inline const QString AlreadyRunningText = QStringLiteral("||程序已经在运行");
// The start ends when the lock cannot be held: it names the file.
QString LockFileUnusableText(const QString &file);

class InstanceLock {
public:
    // Tries to take the lock on file (created, readable by its owner only,
    // when missing) without waiting.
    explicit InstanceLock(const QString &file);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // Whether another process, or another holder in this one, has the lock.
    bool takenByAnother() const { return m_takenByAnother; }
    // Whether the file could not be opened or locked at all (a folder of
    // that name, no permission, no such folder): nothing then tells whether
    // another program runs, so the start must not go on.
    bool unusable() const { return m_unusable; }

private:
    int m_fd = -1;
    bool m_takenByAnother = false;
    bool m_unusable = false;
};
