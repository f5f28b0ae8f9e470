/*
 * Turns the first worksheet of a workbook file into a WorkbookSheet that tests query by cell
 * reference. ReadWorkbook pulls three XML parts out through UnzipMember and parses them in turn:
 * shared strings, styles, then the sheet itself. Cells keep the raw string and style indexes from
 * the file, and text() and style() resolve them at lookup, so the strings and styles lists must
 * stay in file order. A part that cannot be read leaves its share of the result empty. WorkbookRef
 * converts zero-based grid positions into the references used as keys.
 */
#pragma once

// Reads an exported .xlsx back for the tests: the first sheet's cells,
// merges, hidden rows and columns, and each cell's style, taken out of the
// zip with unzip and parsed as XML.

#include <QMap>
#include <array>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <set>
#include <vector>

// One entry of cellXfs with the font, fill and border records it points to copied in, so a test
// needs no further index lookups.
struct WorkbookStyle {
    // Filled from numFmt elements alone, so a built-in format id that the styles part does not
    // declare also leaves it empty.
    QString numberFormat; // "" for the general format
    bool bold = false;
    double fontSize = 0;
    QString fontColour; // "FFRRGGBB" or ""
    QString fill;       // "FFRRGGBB" or ""
    QString horizontal; // "left", "center", "right" or ""
    QString vertical;
    bool wrap = false;
    QString left, top, bottom, right; // border styles, "" for none
};

// A col element describes a run of columns, both ends included: min 2 and max 4 cover B to D with
// one width.
struct WorkbookColumn {
    int first = 0; // 1-based, as in the file
    int last = 0;
    double width = 0;
    bool hidden = false;
};

// Kept as the file stores it. For type "s" the value is an index into the sheet's strings, not the
// text itself.
struct WorkbookCell {
    QString type; // "s" shared string, "" or "n" number, "str", "inlineStr"
    QString value;
    int style = 0;
};

struct WorkbookSheet {
    // Set once sheet1.xml came out of the zip with content, which tells an unreadable file from a
    // sheet without cells.
    bool read = false;
    QMap<QString, WorkbookCell> cells; // by reference, "B3"
    QStringList merges;                // "A1:B2"
    std::set<int> hiddenRows;          // 1-based
    QMap<int, double> rowHeights;      // 1-based, points
    std::vector<WorkbookColumn> columns;
    QStringList strings;
    std::vector<WorkbookStyle> styles;

    bool has(const QString &ref) const { return cells.contains(ref); }
    // Numbers usually carry no type, but neither does a blank cell that only has a style, so the
    // value must be present as well.
    bool isNumber(const QString &ref) const {
        const auto found = cells.find(ref);
        return found != cells.end() && (found->type.isEmpty() || found->type == u"n") && !found->value.isEmpty();
    }
    // The text a cell shows as stored: a shared string, or the number's digits.
    QString text(const QString &ref) const {
        const auto found = cells.find(ref);
        if (found == cells.end())
            return QString();
        // A stored value of "2" means the third shared string. An index outside the list gives an
        // empty string.
        if (found->type == u"s")
            return strings.value(found->value.toInt());
        return found->value;
    }
    WorkbookStyle style(const QString &ref) const {
        const auto found = cells.find(ref);
        // A cell that is absent from the file takes style 0, the workbook's default cell format.
        const int index = found == cells.end() ? 0 : found->style;
        return index >= 0 && static_cast<size_t>(index) < styles.size() ? styles[static_cast<size_t>(index)]
                                                                        : WorkbookStyle();
    }
    // The first range that covers the column decides. A column outside all the ranges counts as
    // visible.
    bool columnHidden(int column) const { // 1-based
        for (const WorkbookColumn &c : columns)
            if (column >= c.first && column <= c.last)
                return c.hidden;
        return false;
    }
    double columnWidth(int column) const {
        for (const WorkbookColumn &c : columns)
            if (column >= c.first && column <= c.last)
                return c.width;
        // No range covers the column. The -1 keeps this apart from a stored width of 0.
        return -1;
    }
};

// "A1" for the sheet's row 0, column 0.
inline QString WorkbookRef(int row, int col) {
    QString letters;
    // Column letters count in 26s without a zero digit, hence the c - 1 in both places. Column 25
    // gives c = 26 and "Z"; column 26 gives c = 27, first "A" with c = 1 left over, then another
    // "A", so "AA".
    for (int c = col + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row + 1);
}

// Needs the unzip program on the search path. With -p it writes only the member's bytes to
// standard output, so nothing is unpacked to disk.
inline QByteArray UnzipMember(const QString &zip, const QString &member) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, member});
    // A program that does not start, runs past 60 seconds or reports an error all end in an empty
    // array, which callers cannot tell from an empty member.
    if (!unzip.waitForFinished(60000) || unzip.exitCode() != 0)
        return QByteArray();
    return unzip.readAllStandardOutput();
}

// Excel's escape of a character as "_xHHHH_".
inline QString DecodeWorkbookText(const QString &text) {
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    // End of the last escape handled. The text between two escapes is copied from here unchanged:
    // in "a_x000D_b" the match spans 1 to 8, so "a", a carriage return and "b" come out.
    qsizetype at = 0;
    auto match = escape.globalMatch(text);
    // The text is scanned once and decoded output is not looked at again. "_x005F_x000D_"
    // therefore becomes the literal "_x000D_": the first escape yields the underscore, and the
    // rest has none in front to match.
    while (match.hasNext()) {
        const auto m = match.next();
        out += text.mid(at, m.capturedStart() - at);
        out += QChar(static_cast<char16_t>(m.captured(1).toUShort(nullptr, 16)));
        at = m.capturedEnd();
    }
    return out + text.mid(at);
}

inline WorkbookSheet ReadWorkbook(const QString &path) {
    WorkbookSheet sheet;
    // The sheet is fetched first, since without it the other two parts are of no use and the
    // result goes back with read still false.
    const QByteArray sheetXml = UnzipMember(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    if (sheetXml.isEmpty())
        return sheet;
    sheet.read = true;

    {
        // If the workbook has no shared strings, the reader gets an empty array, stops at once and
        // leaves the list empty.
        QXmlStreamReader xml(UnzipMember(path, QStringLiteral("xl/sharedStrings.xml")));
        QString current;
        while (!xml.atEnd()) {
            xml.readNext();
            // Rich text splits one si into several t runs, so they are joined and added as a
            // single entry when the si ends. An empty si still adds an entry, or the indexes of
            // the strings after it would shift.
            if (xml.isStartElement() && xml.name() == u"si")
                current.clear();
            else if (xml.isStartElement() && xml.name() == u"t")
                current += xml.readElementText();
            else if (xml.isEndElement() && xml.name() == u"si")
                sheet.strings << DecodeWorkbookText(current);
        }
    }

    {
        QXmlStreamReader xml(UnzipMember(path, QStringLiteral("xl/styles.xml")));
        QMap<int, QString> formats;
        struct Font {
            bool bold = false;
            double size = 0;
            QString colour;
        };
        std::vector<Font> fonts;
        QStringList fills;
        std::vector<std::array<QString, 4>> borders;
        // The list opened last. It keeps a color element inside a border from overwriting the last
        // font's colour, and fonts that follow the borders list from joining the fonts that cells
        // refer to.
        QString section;
        // xf elements also occur in cellStyleXfs, but a cell's style index counts only those in
        // cellXfs.
        bool inCellXfs = false;
        while (!xml.atEnd()) {
            xml.readNext();
            // This has to come before the start-element filter below, which skips end elements.
            // Otherwise an alignment after the list would change the last cell style.
            if (xml.isEndElement() && xml.name() == u"cellXfs")
                inCellXfs = false;
            if (!xml.isStartElement())
                continue;
            const auto attrs = xml.attributes();
            const auto name = xml.name();
            if (name == u"numFmt") {
                formats.insert(attrs.value(QLatin1String("numFmtId")).toInt(), attrs.value(QLatin1String("formatCode")).toString());
            } else if (name == u"fonts" || name == u"fills" || name == u"borders") {
                section = name.toString();
            } else if (name == u"cellXfs") {
                inCellXfs = true;
            } else if (name == u"font" && section == u"fonts") {
                fonts.emplace_back();
            } else if (section == u"fonts" && !fonts.empty() && name == u"b") {
                fonts.back().bold = true;
            } else if (section == u"fonts" && !fonts.empty() && name == u"sz") {
                fonts.back().size = attrs.value(QLatin1String("val")).toDouble();
            } else if (section == u"fonts" && !fonts.empty() && name == u"color") {
                fonts.back().colour = attrs.value(QLatin1String("rgb")).toString();
            } else if (name == u"fill") {
                // Added even when no colour follows, so that fill ids still match positions in the
                // list.
                fills << QString();
            } else if (name == u"fgColor" && !fills.isEmpty()) {
                fills.back() = attrs.value(QLatin1String("rgb")).toString();
            } else if (name == u"border") {
                borders.emplace_back();
            } else if (!borders.empty() && section == u"borders" &&
                       (name == u"left" || name == u"top" || name == u"bottom" || name == u"right")) {
                // The order left, top, bottom, right is the one in which the xf branch reads the
                // array back.
                const int side = name == u"left" ? 0 : name == u"top" ? 1 : name == u"bottom" ? 2 : 3;
                borders.back()[static_cast<size_t>(side)] = attrs.value(QLatin1String("style")).toString();
            } else if (name == u"xf" && inCellXfs) {
                // Fonts, fills, borders and number formats stand before cellXfs in the styles
                // part, so a single pass can resolve the ids here.
                WorkbookStyle style;
                const int numberFormat = attrs.value(QLatin1String("numFmtId")).toInt();
                style.numberFormat = formats.value(numberFormat);
                const int font = attrs.value(QLatin1String("fontId")).toInt();
                // An id outside the list leaves the style's font defaults in place.
                if (font >= 0 && static_cast<size_t>(font) < fonts.size()) {
                    style.bold = fonts[static_cast<size_t>(font)].bold;
                    style.fontSize = fonts[static_cast<size_t>(font)].size;
                    style.fontColour = fonts[static_cast<size_t>(font)].colour;
                }
                style.fill = fills.value(attrs.value(QLatin1String("fillId")).toInt());
                const int border = attrs.value(QLatin1String("borderId")).toInt();
                if (border >= 0 && static_cast<size_t>(border) < borders.size()) {
                    const auto &b = borders[static_cast<size_t>(border)];
                    style.left = b[0];
                    style.top = b[1];
                    style.bottom = b[2];
                    style.right = b[3];
                }
                sheet.styles.push_back(style);
            } else if (name == u"alignment" && inCellXfs && !sheet.styles.empty()) {
                // alignment is a child of xf, so the style it belongs to is the one just pushed.
                sheet.styles.back().horizontal = attrs.value(QLatin1String("horizontal")).toString();
                sheet.styles.back().vertical = attrs.value(QLatin1String("vertical")).toString();
                sheet.styles.back().wrap = attrs.value(QLatin1String("wrapText")) == u"1";
            }
        }
    }

    QXmlStreamReader xml(sheetXml);
    // The v element does not name its cell, so the reference of the latest c is remembered for it.
    QString ref;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto attrs = xml.attributes();
        if (xml.name() == u"col") {
            sheet.columns.push_back({attrs.value(QLatin1String("min")).toInt(), attrs.value(QLatin1String("max")).toInt(),
                                     attrs.value(QLatin1String("width")).toDouble(), attrs.value(QLatin1String("hidden")) == u"1"});
        } else if (xml.name() == u"row") {
            const int r = attrs.value(QLatin1String("r")).toInt();
            if (attrs.value(QLatin1String("hidden")) == u"1")
                sheet.hiddenRows.insert(r);
            // Only rows that state a height get an entry, so a lookup can tell them from rows of
            // default height.
            if (attrs.hasAttribute(QLatin1String("ht")))
                sheet.rowHeights.insert(r, attrs.value(QLatin1String("ht")).toDouble());
        } else if (xml.name() == u"c") {
            ref = attrs.value(QLatin1String("r")).toString();
            // The cell goes in before its value is seen, so a blank cell that only has a style
            // still answers has() and style().
            sheet.cells.insert(ref, {attrs.value(QLatin1String("t")).toString(), QString(), attrs.value(QLatin1String("s")).toInt()});
        } else if (xml.name() == u"v" && !ref.isEmpty()) {
            sheet.cells[ref].value = xml.readElementText();
        } else if (xml.name() == u"mergeCell") {
            sheet.merges << attrs.value(QLatin1String("ref")).toString();
        }
    }
    return sheet;
}
