// Writes the pinyin dictionary texts and the polyphone list that a new
// database is seeded with, from the Unihan readings of the Debian package
// unicode-data. Run by hand when the data must change:
//   orl_pinyindict /usr/share/unicode > core/data/pinyindictionary.inc
//
// Dictionary groups are "characters syllable," with the syllable in small
// letters a to z (tones dropped, ü written v), grouped by syllable:
//   T1: GB 2312 level 1 (the common characters),
//   B1: GB 2312 level 2,
//   BZ: every other character of the Basic Multilingual Plane with a reading.
// The syllable is each character's customary reading (kMandarin).
//
// Polyphones: characters of T1 whose readings in the 2013 standard table
// (kTGHZ2013) differ in letters, as "character,first,second": the first is
// the customary reading, the second the other reading most used in the
// frequency counts (kHanyuPinlu), or else the table's next reading.
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <cstdio>

namespace {

using Fields = QHash<QString, QString>; // field name -> value, of one character

[[noreturn]] void Fail(const QString &what) {
    std::fprintf(stderr, "orl_pinyindict: %s\n", qPrintable(what));
    std::exit(1);
}

// The text of a Unihan file, plain or bzip2-packed.
QString ReadUnihan(const QString &folder, const QString &name) {
    const QString plain = folder + QLatin1Char('/') + name;
    if (QFile::exists(plain)) {
        QFile file(plain);
        if (!file.open(QIODevice::ReadOnly))
            Fail(QStringLiteral("cannot read ") + plain);
        return QString::fromUtf8(file.readAll());
    }
    const QString packed = plain + QStringLiteral(".bz2");
    if (!QFile::exists(packed))
        Fail(QStringLiteral("neither %1 nor %2 found").arg(plain, packed));
    QProcess bzcat;
    bzcat.start(QStringLiteral("bzcat"), {packed});
    if (!bzcat.waitForFinished(-1) || bzcat.exitCode() != 0)
        Fail(QStringLiteral("bzcat failed on ") + packed);
    return QString::fromUtf8(bzcat.readAllStandardOutput());
}

void Collect(const QString &text, QMap<char32_t, Fields> &into) {
    for (const QStringView line : QStringView(text).split(u'\n')) {
        if (!line.startsWith(u"U+"))
            continue;
        const auto parts = line.split(u'\t');
        if (parts.size() < 3)
            continue;
        bool ok = false;
        const char32_t code = parts[0].mid(2).toUInt(&ok, 16);
        if (ok)
            into[code][parts[1].toString()] = parts[2].toString();
    }
}

// A reading such as "lǜ" as letters a to z: tones dropped, ü as v.
QString Letters(const QString &reading) {
    // Decomposed, ü and its toned forms are u and a diaeresis mark.
    QString plain = reading.normalized(QString::NormalizationForm_D);
    plain.replace(QStringLiteral(u"u\u0308"), QStringLiteral(u"v")).replace(QStringLiteral(u"U\u0308"), QStringLiteral(u"V"));
    QString result;
    for (const QChar c : plain) {
        const QChar lower = c.toLower();
        if (lower >= u'a' && lower <= u'z')
            result += lower;
    }
    return result;
}

// The distinct letter forms of a readings field ("123.4:háng 567.8:xíng",
// "háng,xíng" or "háng xíng"), in order of appearance.
QStringList ReadingsOf(const QString &field) {
    QStringList result;
    for (const QString &item : field.split(u' ', Qt::SkipEmptyParts)) {
        const QString readings = item.section(u':', -1);
        for (const QString &reading : readings.split(u',', Qt::SkipEmptyParts)) {
            const QString letters = Letters(reading);
            if (!letters.isEmpty() && !result.contains(letters))
                result << letters;
        }
    }
    return result;
}

// Uses per reading from "lè(283) yuè(54)", summed over tones.
QHash<QString, long> FrequencyOf(const QString &field) {
    QHash<QString, long> uses;
    static const QRegularExpression item(QStringLiteral("(\\S+)\\((\\d+)\\)"));
    for (auto it = item.globalMatch(field); it.hasNext();) {
        const auto m = it.next();
        uses[Letters(m.captured(1))] += m.captured(2).toLong();
    }
    return uses;
}

// "阿啊a,爱艾ai," from character -> syllable, groups in syllable order.
QString DictionaryText(const QMap<char32_t, QString> &syllables) {
    QMap<QString, QString> groups;
    for (auto it = syllables.cbegin(); it != syllables.cend(); ++it) {
        const char32_t code = it.key();
        groups[it.value()] += QString::fromUcs4(&code, 1);
    }
    QString text;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it)
        text += it.value() + it.key() + QLatin1Char(',');
    return text;
}

// A C++ array of string literals, each short enough for every compiler,
// cut only between groups.
void PrintParts(const char *name, const QString &text) {
    std::printf("static const char *const %s[] = {\n", name);
    const QStringList groups = text.split(u',', Qt::SkipEmptyParts);
    QByteArray part;
    for (const QString &group : groups) {
        const QByteArray bytes = (group + QLatin1Char(',')).toUtf8();
        if (part.size() + bytes.size() > 3000) {
            std::printf("    \"%s\",\n", part.constData());
            part.clear();
        }
        part += bytes;
    }
    if (!part.isEmpty())
        std::printf("    \"%s\",\n", part.constData());
    std::printf("};\n");
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: orl_pinyindict <folder of the Unihan files, e.g. /usr/share/unicode>\n");
        return 2;
    }
    QMap<char32_t, Fields> chars;
    Collect(ReadUnihan(args[1], QStringLiteral("Unihan_Readings.txt")), chars);
    Collect(ReadUnihan(args[1], QStringLiteral("Unihan_OtherMappings.txt")), chars);

    QMap<char32_t, QString> level1, level2, others;
    QList<char32_t> level1Order; // GB 2312 order, for the polyphone list
    QMap<int, char32_t> byGbCode;
    for (auto it = chars.cbegin(); it != chars.cend(); ++it) {
        const char32_t code = it.key();
        const Fields &fields = it.value();
        if (code > 0xFFFF || !fields.contains(QStringLiteral("kMandarin")))
            continue;
        const QString syllable = Letters(fields.value(QStringLiteral("kMandarin")).section(u' ', 0, 0));
        if (syllable.isEmpty())
            continue;
        const QString gb = fields.value(QStringLiteral("kGB0"));
        const int row = gb.left(2).toInt();
        if (!gb.isEmpty() && row >= 16 && row <= 55) {
            level1[code] = syllable;
            byGbCode[gb.toInt()] = code;
        } else if (!gb.isEmpty() && row >= 56 && row <= 87) {
            level2[code] = syllable;
        } else {
            others[code] = syllable;
        }
    }
    if (level1.size() != 3755 || level2.size() != 3008)
        Fail(QStringLiteral("GB 2312 levels incomplete: %1 and %2 characters").arg(level1.size()).arg(level2.size()));

    QStringList polyphones;
    for (const char32_t code : std::as_const(byGbCode)) {
        const Fields &fields = chars[code];
        const QStringList readings = ReadingsOf(fields.value(QStringLiteral("kTGHZ2013")));
        if (readings.size() < 2)
            continue;
        const QString first = level1.value(code);
        const QHash<QString, long> uses = FrequencyOf(fields.value(QStringLiteral("kHanyuPinlu")));
        QString second;
        long best = 0;
        for (const QString &reading : readings)
            if (reading != first && uses.value(reading) > best) {
                best = uses.value(reading);
                second = reading;
            }
        if (second.isEmpty())
            for (const QString &reading : readings)
                if (reading != first) {
                    second = reading;
                    break;
                }
        polyphones << QString::fromUcs4(&code, 1) + QLatin1Char(',') + first + QLatin1Char(',') + second;
    }

    std::printf("// Generated by tools/pinyindict from the Unihan readings; do not edit.\n");
    std::printf("// T1 %lld, B1 %lld and BZ %lld characters, %lld polyphones.\n", static_cast<long long>(level1.size()),
                static_cast<long long>(level2.size()), static_cast<long long>(others.size()),
                static_cast<long long>(polyphones.size()));
    PrintParts("PinyinSeedT1Parts", DictionaryText(level1));
    PrintParts("PinyinSeedB1Parts", DictionaryText(level2));
    PrintParts("PinyinSeedBZParts", DictionaryText(others));
    // The polyphone triples, cut between triples.
    std::printf("static const char *const PolyphoneSeedParts[] = {\n");
    QByteArray part;
    for (const QString &triple : std::as_const(polyphones)) {
        const QByteArray bytes = triple.toUtf8();
        if (!part.isEmpty() && part.size() + bytes.size() > 3000) {
            std::printf("    \"%s,\",\n", part.constData());
            part.clear();
        }
        if (!part.isEmpty())
            part += ',';
        part += bytes;
    }
    std::printf("    \"%s\",\n};\n", part.constData());
    return 0;
}
