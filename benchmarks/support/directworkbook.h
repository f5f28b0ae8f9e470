/*
 * Turns a grid into a DirectWorkbook and that into an .xlsx file, as two separate steps. The first
 * copies texts, numbers, sizes and merged blocks and keeps each distinct look once, with the cells
 * referring to it by index. The second makes one format per look in the same order, so a cell's
 * index also selects its format. Positions in the book are sheet positions from 0, already shifted
 * from the grid's.
 */
#pragma once

// The floor of the workbook exports: libxlsxwriter writing a grid's cells
// directly. What to write is read out of the grid beforehand (texts as
// UTF-8, numbers where a number column holds a decimal, one format per
// look), so only the writing is timed.

#include "platform/gridmodel.h"

#include <QColor>
#include <QRect>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>
#include <xlsxwriter.h>

struct DirectWorkbook {
    struct Look {
        std::uint32_t back = 0; // 0: no fill
        std::uint32_t fore = 0;
        int alignment = 0;
        int decimals = -1; // -1: a text
        bool operator==(const Look &) const = default;
    };
    struct Cell {
        std::uint32_t row = 0;
        std::uint16_t col = 0;
        std::size_t look = 0;
        bool number = false;
        double value = 0;
        std::string text;
    };
    std::vector<Look> looks;
    std::vector<Cell> cells;
    std::vector<QRect> merges; // sheet rows and columns; the first cell's text in cells
    std::vector<std::uint32_t> widths;
    std::vector<std::uint32_t> heights;
};

// Drops the alpha byte: opaque red 0xFFFF0000 becomes 0xFF0000, the RGB form libxlsxwriter takes.
// An invalid colour gives 0, for which the writer sets nothing.
inline std::uint32_t DirectColour(const QColor &colour) {
    return colour.isValid() ? static_cast<std::uint32_t>(colour.rgb() & 0xFFFFFF) : 0;
}

// The grid's rows from the first data row (or the header row) and its
// columns from 1, as the export lays them out.
inline DirectWorkbook DirectWorkbookOf(const GridModel &grid, bool withHeaderRow) {
    DirectWorkbook book;
    const int firstRow = withHeaderRow ? 0 : grid.fixedRows();
    // Looks are only appended, so an index once given to a cell stays right; an equal look gets
    // the earlier index.
    const auto lookOf = [&book](const DirectWorkbook::Look &look) {
        const auto found = std::find(book.looks.begin(), book.looks.end(), look);
        if (found != book.looks.end())
            return static_cast<std::size_t>(found - book.looks.begin());
        book.looks.push_back(look);
        return book.looks.size() - 1;
    };
    for (int c = 1; c < grid.cols(); ++c)
        book.widths.push_back(static_cast<std::uint32_t>(grid.columnWidth(c)));
    for (int r = firstRow; r < grid.rows(); ++r) {
        book.heights.push_back(static_cast<std::uint32_t>(grid.rowHeight(r)));
        for (int c = 1; c < grid.cols(); ++c) {
            const QString text = grid.text(r, c);
            const QColor back = grid.backColour(r, c);
            // An empty cell with a background of its own is kept, since its fill still has to be
            // written.
            if (text.isEmpty() && back == grid.defaultBackColour())
                continue;
            DirectWorkbook::Cell cell;
            cell.row = static_cast<std::uint32_t>(r - firstRow);
            cell.col = static_cast<std::uint16_t>(c - 1);
            const int kind = grid.columnInputKind(c);
            bool ok = false;
            const double value = text.toDouble(&ok);
            // A number needs a data row, a numeric column and a text that converts as a whole; a
            // heading such as "2024" stays a text.
            cell.number = r >= grid.fixedRows() && ok && (kind == GridInput::Number || kind == GridInput::FixedNumber);
            cell.value = value;
            const qsizetype point = text.indexOf(u'.');
            // Digits after the point as they stand in the text: "12.50" has 5 characters and its
            // point at 2, so 5 - 2 - 1 = 2; "12" has no point and gives 0.
            const int decimals = cell.number ? (point < 0 ? 0 : static_cast<int>(text.size() - point - 1)) : -1;
            cell.look = lookOf({back == grid.defaultBackColour() ? 0 : DirectColour(back),
                                DirectColour(grid.foreColour(r, c)), grid.alignment(r, c), decimals});
            cell.text = text.toStdString();
            book.cells.push_back(std::move(cell));
        }
    }
    // A block starting above the first exported row or in column 0 is dropped whole, not clipped.
    // With firstRow 1, a block at grid row 3, column 2 moves to sheet row 2, column 1.
    for (const QRect &block : grid.merges())
        if (block.top() >= firstRow && block.left() >= 1)
            book.merges.push_back(block.translated(-1, -firstRow));
    return book;
}

inline bool WriteDirectWorkbook(const DirectWorkbook &book, const char *path) {
    lxw_workbook *workbook = workbook_new(path);
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    std::vector<lxw_format *> formats;
    for (const DirectWorkbook::Look &look : book.looks) {
        lxw_format *f = workbook_add_format(workbook);
        if (look.back)
            format_set_bg_color(f, look.back);
        if (look.fore)
            format_set_font_color(f, look.fore);
        // Integer division leaves the horizontal part: 4 to 7 give 1 (left), 12 to 15 give 3
        // (right), and other values are centred.
        const int horizontal = look.alignment / 4;
        format_set_align(f, horizontal == 1 ? LXW_ALIGN_LEFT : horizontal == 3 ? LXW_ALIGN_RIGHT : LXW_ALIGN_CENTER);
        // This does not undo the call before it: libxlsxwriter keeps horizontal and vertical
        // alignment apart.
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        // Three decimals give "0.000". A look of -1 sets no number format and keeps the library's
        // default.
        if (look.decimals >= 0)
            format_set_num_format(f, look.decimals == 0 ? "0" : ("0." + std::string(static_cast<std::size_t>(look.decimals), '0')).c_str());
        formats.push_back(f);
    }
    for (std::size_t c = 0; c < book.widths.size(); ++c)
        worksheet_set_column_pixels(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), book.widths[c], nullptr);
    for (std::size_t r = 0; r < book.heights.size(); ++r)
        worksheet_set_row_pixels(sheet, static_cast<lxw_row_t>(r), book.heights[r], nullptr);
    // The blocks first: a merge writes its first cell, which the cells then fill.
    for (const QRect &block : book.merges)
        worksheet_merge_range(sheet, static_cast<lxw_row_t>(block.top()), static_cast<lxw_col_t>(block.left()),
                              static_cast<lxw_row_t>(block.bottom()), static_cast<lxw_col_t>(block.right()), "", nullptr);
    for (const DirectWorkbook::Cell &cell : book.cells) {
        lxw_format *format = formats[cell.look];
        if (cell.number)
            worksheet_write_number(sheet, cell.row, cell.col, cell.value, format);
        else
            worksheet_write_string(sheet, cell.row, cell.col, cell.text.c_str(), format);
    }
    // Closing assembles the file, writes it to disk and frees the workbook with its sheet and
    // formats, none of which may be used afterwards.
    return workbook_close(workbook) == LXW_NO_ERROR;
}
