#include "platform/inifile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace {

QStringList readLines(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// "[name]" gives name; any other line gives a null string.
QString sectionOf(const QString &line) {
    const QString t = line.trimmed();
    if (t.startsWith(u'[')) {
        const int end = static_cast<int>(t.indexOf(u']'));
        if (end > 0)
            return t.mid(1, end - 1).trimmed();
    }
    return QString();
}

bool isComment(const QString &line) {
    const QString t = line.trimmed();
    return t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#');
}

// The key of a "key=value" line, or a null string.
QString keyOf(const QString &line) {
    if (isComment(line) || !sectionOf(line).isNull())
        return QString();
    const int eq = static_cast<int>(line.indexOf(u'='));
    return eq > 0 ? line.left(eq).trimmed() : QString();
}

QString cutToBytes(const QString &value, int maxBytes) {
    if (value.toUtf8().size() <= maxBytes)
        return value;
    QString cut;
    int bytes = 0;
    for (int i = 0; i < value.size(); ++i) {
        const int step = (value[i].isHighSurrogate() && i + 1 < value.size()) ? 2 : 1;
        const int size = static_cast<int>(value.mid(i, step).toUtf8().size());
        if (bytes + size > maxBytes)
            break;
        cut += value.mid(i, step);
        bytes += size;
        i += step - 1;
    }
    return cut;
}

} // namespace

namespace IniFile {

QString read(const QString &path, const QString &section, const QString &key, const QString &defaultValue) {
    bool inSection = false;
    for (const QString &line : readLines(path)) {
        const QString name = sectionOf(line);
        if (!name.isNull()) {
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (inSection && keyOf(line).compare(key, Qt::CaseInsensitive) == 0 && !keyOf(line).isEmpty()) {
            const QString value = line.mid(line.indexOf(u'=') + 1).trimmed();
            return cutToBytes(value, MaxValueBytes).trimmed();
        }
    }
    return defaultValue.trimmed();
}

bool write(const QString &path, const QString &section, const QString &key, const QString &value) {
    QStringList lines = readLines(path);
    const QString entry = key + u'=' + value;
    int sectionLine = -1;
    int lastInSection = -1;
    bool inSection = false;
    bool done = false;
    for (int i = 0; i < lines.size() && !done; ++i) {
        const QString name = sectionOf(lines[i]);
        if (!name.isNull()) {
            if (inSection)
                break;
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            if (inSection) {
                sectionLine = i;
                lastInSection = i;
            }
            continue;
        }
        if (!inSection)
            continue;
        if (!isComment(lines[i]))
            lastInSection = i;
        if (keyOf(lines[i]).compare(key, Qt::CaseInsensitive) == 0 && !keyOf(lines[i]).isEmpty()) {
            lines[i] = keyOf(lines[i]) + u'=' + value;
            done = true;
        }
    }
    if (!done) {
        if (sectionLine < 0) {
            lines << u'[' + section + u']' << entry;
        } else {
            lines.insert(lastInSection + 1, entry);
        }
    }

    const bool existed = QFile::exists(path);
    const QFileDevice::Permissions mode =
        existed ? QFileInfo(path).permissions() : (QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write((lines.join(u'\n') + u'\n').toUtf8());
    if (!file.commit())
        return false;
    QFile::setPermissions(path, mode);
    return true;
}

} // namespace IniFile
