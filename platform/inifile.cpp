#include "platform/inifile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <vector>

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

// One line of the file as bytes, with the line break that ended it ("\n",
// "\r\n", or nothing for a last line without one).
struct RawLine {
    QByteArray text;
    QByteArray lineBreak;
};

// Splits where the reader does: at each "\n", a "\r" before it going with
// the break.
std::vector<RawLine> splitRawLines(const QByteArray &bytes) {
    std::vector<RawLine> lines;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', pos);
        if (end < 0) {
            lines.push_back({bytes.mid(pos), QByteArray()});
            break;
        }
        const bool crlf = end > pos && bytes[end - 1] == '\r';
        lines.push_back({bytes.mid(pos, end - pos - (crlf ? 1 : 0)), crlf ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n")});
        pos = end + 1;
    }
    return lines;
}

// New lines follow the file's own breaks.
QByteArray lineBreakOf(const std::vector<RawLine> &lines) {
    for (const RawLine &line : lines) {
        if (!line.lineBreak.isEmpty())
            return line.lineBreak;
    }
    return QByteArrayLiteral("\n");
}

// No line break or other control character: the text cannot change the
// file's lines.
bool fitsOnOneLine(const QString &text) {
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    }
    return true;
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
    // A break in any of them would start lines of its own, which a later
    // read takes for keys nobody wrote.
    if (!fitsOnOneLine(section) || !fitsOnOneLine(key) || !fitsOnOneLine(value))
        return false;
    if (section.trimmed().isEmpty() || section.contains(u']') || key.trimmed().isEmpty() || key.contains(u'='))
        return false;

    QByteArray original;
    if (QFile::exists(path)) {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly))
            return false;
        original = in.readAll();
    }
    std::vector<RawLine> lines = splitRawLines(original);
    const QByteArray newline = lineBreakOf(lines);
    const QByteArray entry = key.toUtf8() + '=' + value.toUtf8();

    int sectionLine = -1;
    int lastInSection = -1;
    bool inSection = false;
    bool done = false;
    for (int i = 0; i < static_cast<int>(lines.size()) && !done; ++i) {
        RawLine &raw = lines[static_cast<size_t>(i)];
        QString line = QString::fromUtf8(raw.text);
        if (i == 0 && line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        const QString name = sectionOf(line);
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
        if (!isComment(line))
            lastInSection = i;
        const QString lineKey = keyOf(line);
        if (!lineKey.isEmpty() && lineKey.compare(key, Qt::CaseInsensitive) == 0) {
            // The key keeps its own spelling and bytes; only its value changes.
            raw.text = raw.text.left(raw.text.indexOf('=')).trimmed() + '=' + value.toUtf8();
            done = true;
        }
    }
    if (!done) {
        std::vector<RawLine> added;
        if (sectionLine < 0)
            added.push_back({'[' + section.toUtf8() + ']', newline});
        added.push_back({entry, newline});
        const size_t at = sectionLine < 0 ? lines.size() : static_cast<size_t>(lastInSection) + 1;
        if (at > 0 && lines[at - 1].lineBreak.isEmpty())
            lines[at - 1].lineBreak = newline;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
    }

    QByteArray text;
    for (const RawLine &raw : lines)
        text += raw.text + raw.lineBreak;

    // The file may hold secrets (the SMS section): owner only, whatever
    // mode it had.
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(ownerOnly);
    if (file.write(text) != text.size() || !file.commit())
        return false;
    QFile::setPermissions(path, ownerOnly);
    return true;
}

} // namespace IniFile
