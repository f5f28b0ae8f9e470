/*
 * Corrects the ToUnicode maps of a PDF file in place. radicalCharacters works out from the drawn
 * text and the installed fonts which codes to replace, readLayout finds the objects through the
 * cross-reference table, and fixCharacterMap edits the decoded maps. RestorePdfCharacters ties
 * these together: it cuts the file into objects, replaces the maps that changed, and writes all
 * objects back with a new table, because changed lengths move the offsets. A file that does not
 * fit the expected shape is left untouched.
 */
#include "ui/pdfcharacters.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QRawFont>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <algorithm>
#include <map>

namespace {

// The two Unicode blocks CJK Radicals Supplement and Kangxi Radicals, with the gap between their
// assigned characters included.
constexpr char16_t kFirstRadical = 0x2E80;
constexpr char16_t kLastRadical = 0x2FDF;

// Tests a single UTF-16 unit, so ideographs outside the Basic Multilingual Plane, which are
// surrogate pairs, never match.
bool isIdeograph(char16_t c) { return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF); }

// Which drawn character each radical stands for in these PDF files: the
// character the radical decomposes to, or that an installed CJK font
// draws with the radical's glyph; and the blank for the tab.
QHash<char16_t, char16_t> radicalCharacters(const QString &drawn) {
    QSet<char16_t> drawnSet;
    QString ideographs;
    for (const QChar c : drawn) {
        // Each ideograph is taken once, at its first appearance; its index here is later its index
        // in the glyph list.
        if (!drawnSet.contains(c.unicode()) && isIdeograph(c.unicode()))
            ideographs += c;
        drawnSet.insert(c.unicode());
    }
    QHash<char16_t, QSet<char16_t>> candidates;
    QHash<char16_t, char16_t> decomposed;
    QString radicals;
    for (char16_t r = kFirstRadical; r <= kLastRadical; ++r) {
        radicals += QChar(r);
        // Compatibility normalization turns U+2F47 into U+65E5, for example. Many radicals of the
        // supplement block, such as U+2EDA, have no decomposition and can only be matched through
        // the fonts below.
        const QString plain = QString(QChar(r)).normalized(QString::NormalizationForm_KC);
        if (plain.size() == 1 && plain.at(0).unicode() != r && drawnSet.contains(plain.at(0).unicode())) {
            candidates[r].insert(plain.at(0).unicode());
            decomposed.insert(r, plain.at(0).unicode());
        }
    }
    if (!ideographs.isEmpty()) {
        QStringList families;
        for (const auto system : {QFontDatabase::SimplifiedChinese, QFontDatabase::TraditionalChinese,
                                  QFontDatabase::Japanese, QFontDatabase::Korean})
            families += QFontDatabase::families(system);
        families.removeDuplicates();
        for (const QString &family : families) {
            const QRawFont font = QRawFont::fromFont(QFont(family));
            if (!font.isValid())
                continue;
            const QList<quint32> radicalGlyphs = font.glyphIndexesForString(radicals);
            const QList<quint32> ideographGlyphs = font.glyphIndexesForString(ideographs);
            // Glyphs are paired with characters by index, so a font that does not return exactly
            // one glyph per character cannot be used.
            if (radicalGlyphs.size() != radicals.size() || ideographGlyphs.size() != ideographs.size())
                continue;
            QHash<quint32, char16_t> radicalOfGlyph;
            for (qsizetype i = 0; i < radicals.size(); ++i)
                if (radicalGlyphs.at(i) != 0)
                    radicalOfGlyph.insert(radicalGlyphs.at(i), radicals.at(i).unicode());
            for (qsizetype i = 0; i < ideographs.size(); ++i) {
                const auto found = radicalOfGlyph.constFind(ideographGlyphs.at(i));
                if (found != radicalOfGlyph.constEnd())
                    candidates[found.value()].insert(ideographs.at(i).unicode());
            }
        }
    }
    // Qt's fonts draw a tab with the space's glyph, and the tab comes first.
    if (drawnSet.contains(u' '))
        candidates[u'\t'].insert(u' ');
    QHash<char16_t, char16_t> result;
    for (auto it = candidates.constBegin(); it != candidates.constEnd(); ++it) {
        if (drawnSet.contains(it.key()))
            continue; // the radical was drawn itself: its mapping may be right
        // A single candidate is taken as it is. When fonts disagree and give several, the
        // decomposition decides, and without one the radical is left out rather than guessed.
        if (it.value().size() == 1)
            result.insert(it.key(), *it.value().constBegin());
        else if (decomposed.contains(it.key()))
            result.insert(it.key(), decomposed.value(it.key()));
    }
    return result;
}

// Pads to the four digits of one UTF-16 unit: U+0020 becomes 0020.
QByteArray hex4(char16_t c) { return QByteArray::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, '0'); }

// The character map with every radical of `fixes` replaced in the
// destinations of its bfrange and bfchar entries.
QByteArray fixCharacterMap(const QByteArray &map, const QHash<char16_t, char16_t> &fixes, bool *changed) {
    const auto fixToken = [&](const QString &token) {
        // Four hex digits are one UTF-16 unit. Longer destinations hold several characters, as for
        // a ligature, and pass through unchanged.
        if (token.size() != 4)
            return token;
        bool ok = false;
        const auto value = static_cast<char16_t>(token.toUInt(&ok, 16));
        const auto found = fixes.constFind(value);
        if (!ok || found == fixes.constEnd())
            return token;
        *changed = true;
        return QString::fromLatin1(hex4(found.value()));
    };
    // The back reference makes a section end with its own keyword, and the lazy body stops at the
    // first such end, so neighbouring sections are not joined.
    static const QRegularExpression section(QStringLiteral("begin(bfrange|bfchar)(.*?)end\\1"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression range(
        QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(\\[[^\\]]*\\]|<[0-9A-Fa-f]+>)"));
    static const QRegularExpression single(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
    static const QRegularExpression token(QStringLiteral("<([0-9A-Fa-f]+)>"));
    const QString text = QString::fromLatin1(map);
    QString out;
    qsizetype at = 0;
    auto sections = section.globalMatch(text);
    while (sections.hasNext()) {
        const auto s = sections.next();
        // Text outside the section bodies is copied as it stands; `at` marks how far the input has
        // been consumed.
        out += text.mid(at, s.capturedStart(2) - at);
        const QString body = s.captured(2);
        QString fixed;
        qsizetype bodyAt = 0;
        const bool isRange = s.captured(1) == u"bfrange";
        auto entries = (isRange ? range : single).globalMatch(body);
        while (entries.hasNext()) {
            const auto e = entries.next();
            const int target = isRange ? 3 : 2;
            fixed += body.mid(bodyAt, e.capturedStart(target) - bodyAt);
            QString destination = e.captured(target);
            // A range of several codes onto one start is left alone.
            if (destination.startsWith(u'[')) {
                QString array;
                qsizetype arrayAt = 0;
                auto tokens = token.globalMatch(destination);
                while (tokens.hasNext()) {
                    const auto t = tokens.next();
                    // A bracketed list names one destination for each code, so a token can be
                    // replaced without affecting its neighbours.
                    array += destination.mid(arrayAt, t.capturedStart(1) - arrayAt) + fixToken(t.captured(1));
                    arrayAt = t.capturedEnd(1);
                }
                destination = array + destination.mid(arrayAt);
            } else if (!isRange || e.captured(1) == e.captured(2)) {
                // With U+2F47 mapped to U+65E5, the range <0012> <0012> <2F47> becomes <0012>
                // <0012> <65E5>. In a wider range the later codes count up from the start, so a
                // new start would shift them as well.
                destination = u'<' + fixToken(destination.mid(1, destination.size() - 2)) + u'>';
            }
            fixed += destination;
            bodyAt = e.capturedEnd(target);
        }
        out += fixed + body.mid(bodyAt);
        at = s.capturedEnd(2);
    }
    out += text.mid(at);
    return out.toLatin1();
}

// The objects of a PDF file as its cross-reference table gives them.
struct PdfLayout {
    std::map<int, qsizetype> offsets; // object number -> offset
    qsizetype xref = -1;
    QByteArray trailer; // from "trailer" up to "startxref"
};

// Accepts only a classic table that begins with the word xref and lies before the last startxref.
// A file that keeps its cross-references in a stream is refused.
bool readLayout(const QByteArray &pdf, PdfLayout *layout) {
    const qsizetype start = pdf.lastIndexOf("startxref");
    if (start < 0)
        return false;
    bool ok = false;
    // Skips the nine letters of startxref and reads the number on the line after it.
    layout->xref = pdf.mid(start + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!ok || layout->xref <= 0 || layout->xref >= start || !pdf.mid(layout->xref).startsWith("xref"))
        return false;
    const qsizetype trailer = pdf.indexOf("trailer", layout->xref);
    if (trailer < 0 || trailer > start)
        return false;
    layout->trailer = pdf.mid(trailer, start - trailer);
    const QList<QByteArray> lines = pdf.mid(layout->xref, trailer - layout->xref).split('\n');
    int number = -1;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines.at(i).trimmed().split(' ');
        // Two fields open a subsection with its first object number and count; three fields are an
        // entry. After "0 3" the next three entries belong to objects 0, 1 and 2.
        if (fields.size() == 2) {
            number = fields.at(0).toInt(&ok);
            if (!ok)
                return false;
        } else if (fields.size() == 3 && number >= 0) {
            if (fields.at(2) == "n") {
                const qsizetype offset = fields.at(0).toLongLong(&ok);
                // Objects must lie before the table, because the caller cuts the last one off
                // there.
                if (!ok || offset <= 0 || offset >= layout->xref)
                    return false;
                layout->offsets[number] = offset;
            }
            // Free entries store no offset but still use up a number.
            ++number;
        }
    }
    return !layout->offsets.empty();
}

} // namespace

bool RestorePdfCharacters(const QString &path, const QString &drawn) {
    const QHash<char16_t, char16_t> fixes = radicalCharacters(drawn);
    if (fixes.isEmpty())
        return false;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pdf = in.readAll();
    // Closed here because the save at the end replaces the file at this same path.
    in.close();
    PdfLayout layout;
    if (!readLayout(pdf, &layout))
        return false;

    // Each object runs up to the next one; the last up to the table.
    std::vector<std::pair<qsizetype, int>> byOffset;
    for (const auto &[number, offset] : layout.offsets)
        byOffset.emplace_back(offset, number);
    // Object numbers need not follow file order, and an object's end is found from the next
    // offset.
    std::sort(byOffset.begin(), byOffset.end());
    std::map<int, QByteArray> objects;
    for (size_t i = 0; i < byOffset.size(); ++i) {
        const qsizetype end = i + 1 < byOffset.size() ? byOffset[i + 1].first : layout.xref;
        objects[byOffset[i].second] = pdf.mid(byOffset[i].first, end - byOffset[i].first);
    }
    // Gives what stands between obj and endobj, so "7 0 obj 123 endobj" yields 123. An unknown
    // number yields an empty value, which then fails the conversion to a length.
    const auto objectValue = [&](int number) {
        const QByteArray &object = objects[number];
        const qsizetype open = object.indexOf("obj");
        const qsizetype close = object.lastIndexOf("endobj");
        return open < 0 || close < open ? QByteArray() : object.mid(open + 3, close - open - 3).trimmed();
    };

    static const QRegularExpression toUnicode(QStringLiteral("/ToUnicode (\\d+) 0 R"));
    static const QRegularExpression lengthOf(QStringLiteral("/Length (\\d+)( 0 R)?"));
    QSet<int> maps;
    for (const auto &[number, object] : objects) {
        // Searches only the part before the stream, so that binary data cannot pass for a
        // reference. The set keeps a map shared by several fonts from being handled twice.
        const qsizetype stream = object.indexOf("stream");
        auto found = toUnicode.globalMatch(QString::fromLatin1(stream < 0 ? object : object.left(stream)));
        while (found.hasNext())
            maps.insert(found.next().captured(1).toInt());
    }
    bool changed = false;
    for (const int number : maps) {
        if (!objects.count(number))
            continue;
        const QByteArray &object = objects[number];
        const qsizetype streamAt = object.indexOf("stream");
        if (streamAt < 0)
            continue;
        const QString dictionary = QString::fromLatin1(object.left(streamAt));
        const auto length = lengthOf.match(dictionary);
        if (!length.hasMatch())
            continue;
        bool ok = false;
        // The length is either written directly or refers to another object that holds the number.
        const qsizetype size = length.captured(2).isEmpty() ? length.captured(1).toLongLong(&ok)
                                                            : objectValue(length.captured(1).toInt()).toLongLong(&ok);
        // The data starts after the word stream and its line end, which is not counted in the
        // length.
        qsizetype dataAt = streamAt + 6;
        if (object.mid(dataAt, 2) == "\r\n")
            dataAt += 2;
        else if (object.mid(dataAt, 1) == "\n")
            dataAt += 1;
        if (!ok || size < 0 || dataAt + size > object.size())
            continue;
        QByteArray data = object.mid(dataAt, size);
        if (dictionary.contains(QStringLiteral("/FlateDecode"))) {
            // qUncompress expects the unpacked size as four big-endian bytes ahead of the zlib
            // data, which a PDF stream lacks. The size is an estimate: 300 packed bytes give 5824,
            // written as 00 00 16 C0.
            QByteArray sized(4, '\0');
            const auto hint = static_cast<quint32>(std::min<qsizetype>(size * 16 + 1024, 1 << 24));
            for (int i = 0; i < 4; ++i)
                sized[i] = static_cast<char>((hint >> (8 * (3 - i))) & 0xFF);
            data = qUncompress(sized + data);
            // An empty result means the data could not be unpacked, so this map stays as it was.
            if (data.isEmpty())
                continue;
        }
        bool fixedAny = false;
        const QByteArray fixed = fixCharacterMap(data, fixes, &fixedAny);
        if (!fixedAny)
            continue;
        // The new stream is stored unpacked with a direct length, so the old filter entry must not
        // be carried over. The assignment also replaces what `object` refers to; do not read it
        // after this.
        objects[number] = QByteArray::number(number) + " 0 obj\n<<\n/Length " + QByteArray::number(fixed.size()) +
                          "\n>>\nstream\n" + fixed + "\nendstream\nendobj\n";
        changed = true;
    }
    if (!changed)
        return false;

    // Everything ahead of the first object, the file header included, is kept byte for byte.
    QByteArray out = pdf.left(byOffset.front().first);
    std::map<int, qsizetype> offsets;
    for (const auto &[offset, number] : byOffset) {
        // The offset is recorded before the object is appended, so it points at the object's first
        // byte.
        offsets[number] = out.size();
        out += objects[number];
    }
    const qsizetype xref = out.size();
    // The table runs from 0 to the highest number, and numbers without an object are written as
    // free entries.
    const int count = offsets.rbegin()->first + 1;
    out += "xref\n0 " + QByteArray::number(count) + "\n";
    for (int n = 0; n < count; ++n) {
        const auto found = offsets.find(n);
        // Each entry must be exactly 20 bytes, the blank before the line end included, because
        // readers find entries by multiplication.
        out += found == offsets.end() ? QByteArray("0000000000 65535 f \n")
                                      : QByteArray::number(found->second).rightJustified(10, '0') + " 00000 n \n";
    }
    // The old trailer can be reused because it refers to objects by number, and only their offsets
    // have changed.
    out += layout.trailer + "startxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    // QSaveFile replaces the file only on a successful commit, so a failed write leaves the old
    // PDF in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(out);
    return file.commit();
}
