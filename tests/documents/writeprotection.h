#pragma once

#include <QFile>
#include <QString>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// Whether this thread writes files whatever their permissions say (a
// superuser's override), switched; false when it could not be switched.
inline bool SetFileOverride(bool on) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    const unsigned bit = 1u << (CAP_DAC_OVERRIDE % 32);
    __user_cap_data_struct &word = data[CAP_DAC_OVERRIDE / 32];
    if (on)
        word.effective |= word.permitted & bit;
    else
        word.effective &= ~bit;
    return syscall(SYS_capset, &header, data) == 0;
}

// A file this process cannot write, as a shop's file made read-only: its
// write permissions taken away and, where the process writes any file all
// the same (a superuser), that power given up by this thread until the
// guard ends.
class WriteProtection {
public:
    explicit WriteProtection(const QString &file) : m_file(file), m_permissions(QFile::permissions(file)) {
        QFile::setPermissions(file, m_permissions & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser |
                                                       QFileDevice::WriteGroup | QFileDevice::WriteOther));
        if (!holds())
            m_overrideDropped = SetFileOverride(false);
    }
    ~WriteProtection() {
        if (m_overrideDropped)
            SetFileOverride(true);
        QFile::setPermissions(m_file, m_permissions);
    }
    WriteProtection(const WriteProtection &) = delete;
    WriteProtection &operator=(const WriteProtection &) = delete;

    // False when the process still writes the file.
    bool holds() const {
        QFile probe(m_file);
        return !probe.open(QIODevice::ReadWrite | QIODevice::ExistingOnly);
    }

private:
    QString m_file;
    QFileDevice::Permissions m_permissions;
    bool m_overrideDropped = false;
};
