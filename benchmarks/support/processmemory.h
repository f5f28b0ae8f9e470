#pragma once

// The process's memory as the kernel counts it, for the benchmarks' peaks:
// a peak is VmHWM after the work less VmRSS before it, the mark reset first.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <malloc.h>

// A field of /proc/self/status in kilobytes ("VmRSS", "VmHWM"); 0 when
// it cannot be read.
inline double StatusKilobytes(const char *field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').first().toDouble();
    return 0;
}

// Resets the peak mark (VmHWM) to the resident size; false where the
// kernel does not allow it.
inline bool ResetPeakMemory() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// Memory freed stays with the process: otherwise whichever pass allocates
// after the heap's top was given back to the system pays for every page
// again, and a floor swings threefold from run to run.
inline void KeepFreedMemory() {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
}
