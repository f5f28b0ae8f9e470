// The workbook export of the grid, written with libxlsxwriter.
#include "platform/gridmodel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <chrono>
#include <cstdio>
#include <future>
#include <unordered_map>
#include <xlsxwriter.h>

namespace {

// The bar's share for the cells; the packing takes the rest, about one
// and a half times as long as the cells took.
constexpr int kCellsPercent = 40;
// The estimate only paces the bar: after two seconds of cells it moves from 40 to 99 over three
// seconds, and a slower packing leaves it waiting at 99.
constexpr double kPackingPerCellsTime = 1.5;

// Excel's longest cell text, in UTF-16 units.
constexpr qsizetype kCellTextLimit = 32767;

bool isExcelEscape(const QString &text, qsizetype at) {
    // "_xHHHH_": Excel reads it as the character of that code.
    if (at + 7 > text.size() || text.at(at) != u'_' || text.at(at + 1) != u'x' || text.at(at + 6) != u'_')
        return false;
    // Hex digits count in either case, so "_x00e9_" and "_x00E9_" are both escapes, while
    // "_x00g9_" is ordinary text.
    for (qsizetype i = at + 2; i < at + 6; ++i) {
        const char16_t c = text.at(i).unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

// A cell's text as the workbook stores it: cut at Excel's limit (never
// inside a surrogate pair), a literal "_xHHHH_" kept literal, and the
// characters no XML file can hold replaced. Control characters are
// escaped by libxlsxwriter itself.
QByteArray workbookText(const QString &text) {
    // Text within the limit that has no underscore, surrogate, U+FFFE or U+FFFF needs no change
    // and is converted directly. An underscore alone only leads to the slower loop, which decides
    // whether it starts an escape.
    bool plain = text.size() <= kCellTextLimit;
    for (qsizetype i = 0; plain && i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        plain = c != u'_' && (c < 0xD800 || c > 0xDFFF) && c < 0xFFFE;
    }
    if (plain)
        return text.toUtf8();

    QString out;
    out.reserve(std::min(text.size(), kCellTextLimit));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        QString piece(c);
        // Both halves of a pair form one piece, so the length test below takes or drops them
        // together. A half without its partner falls to the next branch and becomes the
        // replacement character.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            piece.append(text.at(i + 1));
            ++i;
        } else if (c.isSurrogate() || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF) {
            piece = QChar(QChar::ReplacementCharacter);
        } else if (c == u'_' && isExcelEscape(text, i)) {
            // Only the underscore is replaced and the rest follows unit by unit: "_x0041_" is
            // stored as "_x005F_x0041_", which Excel shows as "_x0041_" and not as "A".
            piece = QStringLiteral("_x005F_");
        }
        // The limit is tested on the escaped text, where an escaped underscore counts as seven
        // units, so the cut never falls inside an escape.
        if (out.size() + piece.size() > kCellTextLimit)
            break;
        out += piece;
    }
    return out.toUtf8();
}

// A plain decimal as typed: an optional minus, digits without leading
// zeros, an optional point followed by digits; at most 15 significant
// digits, so the number shows exactly the text again. "-0" is no such
// number: Excel would show 0.
bool plainDecimal(const QString &text, double *value, int *decimals) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    if (i < n && text.at(i) == u'-')
        ++i;
    const qsizetype intStart = i;
    while (i < n && text.at(i).unicode() >= u'0' && text.at(i).unicode() <= u'9')
        ++i;
    const qsizetype intDigits = i - intStart;
    // "0" and "0.5" pass here; "007" and ".5" do not and stay text.
    if (intDigits == 0 || (intDigits > 1 && text.at(intStart) == u'0'))
        return false;
    qsizetype fracDigits = 0;
    if (i < n && text.at(i) == u'.') {
        ++i;
        const qsizetype fracStart = i;
        while (i < n && text.at(i).unicode() >= u'0' && text.at(i).unicode() <= u'9')
            ++i;
        fracDigits = i - fracStart;
        if (fracDigits == 0)
            return false;
    }
    // Anything left over, such as a blank, an exponent or a second point, makes the text a string.
    // At most 15 decimals also keeps the count within the five bits that the format key below
    // gives it.
    if (i != n || fracDigits > 15)
        return false;
    // Zeros before the first other digit are not significant, later ones are: "0.050" counts two
    // digits and "12.50" four. "0.00" counts none and passes with two decimals, but "-0.00" is
    // refused because its sign would be lost.
    int significant = 0;
    bool leading = true;
    bool nonZero = false;
    for (qsizetype k = intStart; k < n; ++k) {
        const QChar c = text.at(k);
        if (c == u'.')
            continue;
        if (c != u'0')
            nonZero = true;
        if (leading && c == u'0')
            continue;
        leading = false;
        ++significant;
    }
    if (significant > 15 || (!nonZero && intStart > 0))
        return false;
    *value = text.toDouble();
    *decimals = static_cast<int>(fracDigits);
    return true;
}

lxw_color_t lxwColour(const QColor &colour) {
    const auto rgb = static_cast<lxw_color_t>(colour.rgb() & 0xFFFFFF);
    return rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : rgb; // 0 is "no colour" to libxlsxwriter
}

// Takes one side's two-bit field of a style's borders, whose values 0 to 3 are the GridLineStyle
// codes.
uint8_t lxwBorder(unsigned line) {
    switch (static_cast<GridLineStyle>(line)) {
    case GridLineStyle::Thin: return LXW_BORDER_THIN;
    case GridLineStyle::Thick: return LXW_BORDER_MEDIUM;
    case GridLineStyle::Dotted: return LXW_BORDER_DOTTED;
    default: return LXW_BORDER_NONE;
    }
}

// Removes the temporary file unless it was handed over.
struct TemporaryPath {
    // Empty means there is nothing to remove: before the file is created, and again once it has
    // been renamed to the target.
    QString path;
    ~TemporaryPath() {
        if (!path.isEmpty())
            QFile::remove(path);
    }
};

// The format belongs to the workbook and is released with it, so copies of this struct may share
// the pointer but must not outlive workbook_close.
struct CellFormat {
    lxw_format *format = nullptr;
    bool showsWhenEmpty = false; // a fill or a border
};

} // namespace

// Writes the grid to one sheet in four steps: column widths, rows with their cells and merged
// blocks, packing in a second thread, and the rename to the target. Grid column 0 is left out, so
// sheet column is grid column minus one, and sheet row is grid row minus firstRow. False means the
// target was not replaced.
bool GridModel::exportWorkbook(const QString &path, bool withHeaderRows) {
    const QFileInfo target(path);
    // A rename needs write access to the directory only, so a write-protected target would be
    // replaced without this test.
    if (path.isEmpty() || target.isDir() || (target.exists() && !target.isWritable()))
        return false;

    // The workbook is written beside its target and takes its name only
    // when complete, so a failed export leaves the earlier file as it was.
    TemporaryPath temporary;
    {
        // The same directory means the same file system, which the rename at the end depends on.
        QTemporaryFile file(target.dir().filePath(QStringLiteral(".") + target.fileName() + QStringLiteral(".XXXXXX")));
        // The file has to outlive this scope for the workbook to be written to it; from here on
        // TemporaryPath does the removing, whichever way the function returns.
        file.setAutoRemove(false);
        if (!file.open())
            return false;
        temporary.path = file.fileName();
    }
    const QByteArray temporaryName = QFile::encodeName(temporary.path);
    lxw_workbook *book = workbook_new(temporaryName.constData());
    if (!book)
        return false;
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    // From here a failure only clears ok and skips the remaining writing. There is no early
    // return, because workbook_close further down is what releases the book.
    bool ok = sheet != nullptr;

    const int firstRow = withHeaderRows ? 0 : std::min(m_fixedRows, rows());
    // Lets painting and timers run but holds back mouse and keyboard, so the user cannot edit the
    // grid halfway through. Without an application object there are no events to run.
    const auto stepEvents = [] {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    reportProgress(0);
    stepEvents();

    // Widths: a hidden column stays hidden; the stretched last column is
    // as wide as the grid shows it.
    const int colCount = cols();
    std::vector<bool> shownCol(static_cast<size_t>(std::max(colCount, 0)), false);
    int othersWidth = 0;
    for (int c = 1; c < colCount - 1; ++c)
        othersWidth += columnWidth(c);
    for (int c = 1; ok && c < colCount; ++c) {
        // With a viewport of 500 pixels and the other columns taking 380, a last column of 80 is
        // written as 120. One of width 0 is not stretched and stays hidden.
        int width = columnWidth(c);
        if (c == colCount - 1 && m_extendLastCol && width > 0)
            width = std::max(width, viewportSize().width() - othersWidth);
        shownCol[static_cast<size_t>(c)] = width > 0;
        lxw_row_col_options hidden{};
        hidden.hidden = 1;
        const auto sheetCol = static_cast<lxw_col_t>(c - 1);
        ok = (width > 0 ? worksheet_set_column_pixels(sheet, sheetCol, sheetCol, static_cast<uint32_t>(width), nullptr)
                        : worksheet_set_column_pixels_opt(sheet, sheetCol, sheetCol, 0, nullptr, &hidden)) ==
             LXW_NO_ERROR;
    }

    // One libxlsxwriter format per look: cells of one style in one column
    // share it.
    std::unordered_map<std::uint64_t, CellFormat> formats;
    // Gives the format for a cell, making it on first use. Decimals is -1 for text and otherwise
    // the number of places to show; borderOverride is -1 for the style's own borders and otherwise
    // a packed set of four sides.
    const auto formatFor = [&](std::uint32_t styleIndex, int row, int col, const QString &text, int decimals,
                               int borderOverride) -> CellFormat {
        const CellStyle &s = m_styles[styleIndex];
        const bool header = row < m_fixedRows;
        const int align = s.alignment >= 0 ? s.alignment : columnAlignment(col);
        const bool general = (align / 4) % 4 == 0;
        const bool numeric = general && (decimals >= 0 || IsGridNumber(text));
        // Everything a format depends on must be in this key, or cells would share a wrong look.
        // The style takes bits 0 to 31, the column 14 bits, which is Excel's column limit, then
        // come header, numeric, decimals plus one and the borders. A borderOverride of -1 becomes
        // 511, which no real set of borders reaches, as the largest is 255.
        const std::uint64_t key = std::uint64_t(styleIndex) | std::uint64_t(col & 0x3FFF) << 32 |
                                  std::uint64_t(header) << 46 | std::uint64_t(numeric) << 47 |
                                  std::uint64_t((decimals + 1) & 0x1F) << 48 |
                                  std::uint64_t(borderOverride & 0x1FF) << 53;
        const auto found = formats.find(key);
        if (found != formats.end())
            return found->second;

        // A value set in the style wins; an invalid colour, a size of 0 or a negative bold means
        // unset and falls back to the grid's own.
        const QColor back = s.back.isValid() ? s.back : (header ? m_headerBackColour : m_backColour);
        const QColor fore = s.fore.isValid() ? s.fore : m_foreColour;
        const double size = s.fontSize > 0 ? s.fontSize : m_font.pointSizeF();
        const bool isBold = s.bold >= 0 ? s.bold == 1 : m_font.bold();
        const unsigned borders = borderOverride >= 0 ? static_cast<unsigned>(borderOverride) : s.borders;

        CellFormat made;
        lxw_format *f = workbook_add_format(book);
        made.format = f;
        // White is how an empty sheet looks anyway, so it is not set as a fill and empty white
        // cells need not be written.
        if (back.rgb() != QColor(Qt::white).rgb()) {
            format_set_bg_color(f, lxwColour(back));
            made.showsWhenEmpty = true;
        }
        if (fore.rgb() != QColor(Qt::black).rgb())
            format_set_font_color(f, lxwColour(fore));
        if (size > 0)
            format_set_font_size(f, size);
        if (isBold)
            format_set_bold(f);
        // Both directions are set explicitly, since Excel's own defaults would put texts and
        // numbers at the bottom of the cell.
        const Qt::Alignment flags = GridAlignmentFlags(align, numeric);
        format_set_align(f, flags & Qt::AlignRight     ? LXW_ALIGN_RIGHT
                            : flags & Qt::AlignHCenter ? LXW_ALIGN_CENTER
                                                       : LXW_ALIGN_LEFT);
        format_set_align(f, flags & Qt::AlignTop      ? LXW_ALIGN_VERTICAL_TOP
                            : flags & Qt::AlignBottom ? LXW_ALIGN_VERTICAL_BOTTOM
                                                      : LXW_ALIGN_VERTICAL_CENTER);
        if (s.wordWrap == 1)
            format_set_text_wrap(f);
        if (borders != 0) {
            // Two bits a side, from the lowest: left, top, bottom, right. A thin left and a thick
            // top line are 1 + (2 << 2) = 9.
            format_set_left(f, lxwBorder(borders & 3u));
            format_set_top(f, lxwBorder((borders >> 2) & 3u));
            format_set_bottom(f, lxwBorder((borders >> 4) & 3u));
            format_set_right(f, lxwBorder((borders >> 6) & 3u));
            made.showsWhenEmpty = true;
        }
        if (decimals >= 0) {
            // "12.50" has two decimals and gets the pattern "0.00"; without it Excel would show
            // 12.5.
            const QByteArray pattern = decimals == 0 ? QByteArray("0") : "0." + QByteArray(decimals, '0');
            format_set_num_format(f, pattern.constData());
        }
        formats.emplace(key, made);
        return made;
    };
    // A number column writes plain decimals as numbers; everything else is
    // a string, so "=1+1" or "00123" never turn into a formula or a number.
    const auto writeCell = [&](int row, int col, lxw_row_t sheetRow, const QString &text, CellFormat look) {
        const auto sheetCol = static_cast<lxw_col_t>(col - 1);
        if (text.isEmpty())
            return !look.showsWhenEmpty || worksheet_write_blank(sheet, sheetRow, sheetCol, look.format) == LXW_NO_ERROR;
        const int kind = columnInputKind(col);
        double number = 0;
        int decimals = -1;
        if ((kind == GridInput::Number || kind == GridInput::FixedNumber) && plainDecimal(text, &number, &decimals)) {
            // The look passed in was made for text, so a number needs a second format that carries
            // its decimal places.
            const CellFormat numberLook = formatFor(styleIndexOf(row, col), row, col, text, decimals, -1);
            return worksheet_write_number(sheet, sheetRow, sheetCol, number, numberLook.format) == LXW_NO_ERROR;
        }
        const QByteArray bytes = workbookText(text);
        return worksheet_write_string(sheet, sheetRow, sheetCol, bytes.constData(), look.format) == LXW_NO_ERROR;
    };

    // Merged blocks, cut to what the workbook holds; the cells they cover
    // are written by the block.
    const int rowCount = rows();
    std::vector<std::vector<std::pair<int, int>>> covered(static_cast<size_t>(std::max(rowCount, 0)));
    std::vector<std::vector<QRect>> blocksStarting(static_cast<size_t>(std::max(rowCount, 0)));
    for (const QRect &m : m_merges) {
        // In these rectangles x is the column and y the row. With firstRow 2, a merge over rows 1
        // to 3 is cut to rows 2 and 3.
        const QRect block = m.intersected(QRect(QPoint(1, firstRow), QPoint(colCount - 1, rowCount - 1)));
        if (block.isEmpty())
            continue;
        bool anyShown = false;
        for (int c = block.left(); c <= block.right(); ++c)
            anyShown = anyShown || shownCol[static_cast<size_t>(c)];
        if (anyShown && block.width() * block.height() > 1)
            blocksStarting[static_cast<size_t>(block.top())].push_back(block);
        for (int r = block.top(); r <= block.bottom(); ++r)
            covered[static_cast<size_t>(r)].emplace_back(block.left(), block.right());
    }
    const auto isCovered = [&](int row, int col) {
        // Events may have added rows since the table was built; those have no entry and count as
        // uncovered.
        if (static_cast<size_t>(row) >= covered.size())
            return false;
        for (const auto &[left, right] : covered[static_cast<size_t>(row)])
            if (col >= left && col <= right)
                return true;
        return false;
    };
    const auto writeBlock = [&](const QRect &block) {
        // The block shows the text of the whole merge's top-left cell.
        const QRect whole = mergedBlock(block.top(), block.left());
        const QString text = this->text(whole.top(), whole.left());
        const CellStyle &topLeft = m_styles[styleIndexOf(block.top(), block.left())];
        const unsigned left = topLeft.borders & 3u;
        const unsigned top = (topLeft.borders >> 2) & 3u;
        // A merged block has one format for all its cells, so its outline is gathered from the
        // corners: left and top from the top-left cell, bottom from the bottom-left, right from
        // the top-right.
        const unsigned bottom = (m_styles[styleIndexOf(block.bottom(), block.left())].borders >> 4) & 3u;
        const unsigned right = (m_styles[styleIndexOf(block.top(), block.right())].borders >> 6) & 3u;
        const int borders = static_cast<int>(left | top << 2 | bottom << 4 | right << 6);
        const auto r1 = static_cast<lxw_row_t>(block.top() - firstRow);
        const auto r2 = static_cast<lxw_row_t>(block.bottom() - firstRow);
        const auto c1 = static_cast<lxw_col_t>(block.left() - 1);
        const auto c2 = static_cast<lxw_col_t>(block.right() - 1);
        const int kind = columnInputKind(block.left());
        double number = 0;
        int decimals = -1;
        if ((kind == GridInput::Number || kind == GridInput::FixedNumber) && plainDecimal(text, &number, &decimals)) {
            const CellFormat look =
                formatFor(styleIndexOf(block.top(), block.left()), block.top(), block.left(), text, decimals, borders);
            // Merging writes a string into the first cell, so it is merged with an empty one and
            // the number is then written over it. The order matters.
            return worksheet_merge_range(sheet, r1, c1, r2, c2, "", look.format) == LXW_NO_ERROR &&
                   worksheet_write_number(sheet, r1, c1, number, look.format) == LXW_NO_ERROR;
        }
        const CellFormat look =
            formatFor(styleIndexOf(block.top(), block.left()), block.top(), block.left(), text, -1, borders);
        return worksheet_merge_range(sheet, r1, c1, r2, c2, workbookText(text).constData(), look.format) ==
               LXW_NO_ERROR;
    };

    const QString noText;
    const bool plainBack = m_backColour.rgb() == QColor(Qt::white).rgb();
    // At least 1, as it divides the percentage below.
    const int total = std::max(rowCount - firstRow, 1);
    int lastPercent = 0;
    QElapsedTimer clock;
    clock.start();
    // Events may run at each percent; the grid is read afresh after them.
    for (int r = firstRow; ok && r < rows(); ++r) {
        const auto sheetRow = static_cast<lxw_row_t>(r - firstRow);
        const int height = rowHeight(r);
        lxw_row_col_options hidden{};
        hidden.hidden = 1;
        // A hidden row keeps the default height, so it has a usable size when someone unhides it
        // in Excel.
        ok = (height > 0 ? worksheet_set_row_pixels(sheet, sheetRow, static_cast<uint32_t>(height), nullptr)
                         : worksheet_set_row_pixels_opt(sheet, sheetRow, static_cast<uint32_t>(m_defaultRowHeight),
                                                        nullptr, &hidden)) == LXW_NO_ERROR;
        if (static_cast<size_t>(r) < blocksStarting.size())
            for (const QRect &block : blocksStarting[static_cast<size_t>(r)])
                ok = ok && writeBlock(block);
        // Events run only at the end of a pass, so this reference is not held across a change to
        // the rows.
        const Row &row = m_rows[static_cast<size_t>(r)];
        // A row's lists may be shorter than the grid is wide; cells past their end read as empty
        // text and style 0.
        const int textsFilled = std::min(static_cast<int>(row.texts.size()), colCount);
        const int stylesFilled = std::min(static_cast<int>(row.styles.size()), colCount);
        for (int c = 1; ok && c < colCount; ++c) {
            if (!shownCol[static_cast<size_t>(c)] || isCovered(r, c))
                continue;
            const std::uint32_t style = c < stylesFilled ? row.styles[static_cast<size_t>(c)] : 0;
            const QString text = c < textsFilled ? row.texts.at(static_cast<size_t>(c)) : noText;
            // Fixed rows are not skipped, because their header colour may need a fill, and neither
            // are empty cells on a grid background other than white.
            if (text.isEmpty() && style == 0 && r >= m_fixedRows && plainBack)
                continue; // nothing to show
            ok = writeCell(r, c, sheetRow, text, formatFor(style, r, c, text, -1, -1));
        }
        // Row 50 of 200 gives 50 * 40 / 200 = 10. Events run only when the whole percent rises, so
        // a long grid does not pay for them on every row.
        const int percent = static_cast<int>((static_cast<qint64>(r - firstRow + 1) * kCellsPercent) / total);
        if (percent > lastPercent) {
            lastPercent = percent;
            reportProgress(percent);
            stepEvents();
        }
    }

    // Packing the file takes longer than writing the cells and reports
    // nothing: it runs beside the event loop, which keeps painting while the
    // bar moves on by the time it is expected to take. The grid is no
    // longer read.
    const qint64 cellsTime = std::max<qint64>(clock.elapsed(), 1);
    clock.restart();
    // workbook_close also frees the book, so neither it nor a format may be touched after this
    // line. The thread uses no grid data, which leaves the event loop free to change the grid.
    std::future<lxw_error> closing = std::async(std::launch::async, workbook_close, book);
    while (closing.wait_for(std::chrono::milliseconds(30)) != std::future_status::ready) {
        // If the cells took 2000 ms, 3000 are expected here; after 1500 the share is 0.5 and the
        // bar stands at 40 + 29 = 69.
        const double share = std::min(1.0, static_cast<double>(clock.elapsed()) / (kPackingPerCellsTime * cellsTime));
        const int percent = kCellsPercent + static_cast<int>(share * (99 - kCellsPercent));
        if (percent > lastPercent) {
            lastPercent = percent;
            reportProgress(percent);
        }
        stepEvents();
    }
    // The result of the close is fetched first, and an earlier failed write still keeps ok false.
    ok = closing.get() == LXW_NO_ERROR && ok;
    if (ok) {
        // Temporary files are created for their owner alone; the finished workbook becomes
        // readable to others before it appears under its name.
        QFile::setPermissions(temporary.path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadGroup | QFileDevice::ReadOther);
        // std::rename replaces an existing target in one step, whereas QFile::rename refuses when
        // the name is taken.
        ok = std::rename(temporaryName.constData(), QFile::encodeName(path).constData()) == 0;
        if (ok)
            temporary.path.clear();
    }
    // Reported after a failure too, so the bar is not left standing partway.
    reportProgress(100);
    stepEvents();
    return ok;
}
