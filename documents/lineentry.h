#pragma once

#include "caches/packedtexts.h"
#include "core/retailline.h"
#include "core/vocabulary.h"
#include "ui/entrypoints/common.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class GridModel;

// Gives a line model the caption row and the columns of its kind's lines,
// where it lacks them, so that a line written into it stays.
void EnsureLineShape(GridModel &lines, DocumentKind kind);

// Line entry by barcode: a scanned or typed code becomes a line of the open
// document. The product is the newest live one that carries the code; on
// the four stock documents a second scan of a variant counts one more piece
// on its line and the stock-take counts the piece into its rows; the till
// takes what its new line needs (TillLineOf) and prices and writes it itself. Totals and the temporary
// document are the caller's next steps.
//
// One object per document screen (and one for the till's codes): it keeps
// the last scan's code and the product and row the scan touched, for the
// line commands that run afterwards.
class LineEntry {
public:
    // stockTakeMethod: the caption of the stock-take's method, read at each
    // scan (the stock-take's rows count by it); none reads as no method.
    explicit LineEntry(std::function<QString()> stockTakeMethod = {});

    // The code entered into the lines for the shop (0: this shop). Above 0
    // a line written (1) or the stock-take row that holds the count; -1 an
    // empty code; 0 nothing written: no live product or no variant carries
    // the code, or the kind has no lines. An empty code and one not found
    // show "商品没有找到" in the notice frame, with the not-found prompt.
    int AddLineByBarcode(DocumentKind kind, GridModel &lines, std::int64_t shop, const QString &code);

    // The till's answer to a code for the shop (0: this shop): the newest
    // live product that carries it, the variant, tag price and stock, as a
    // new line (row 0) for the till to price and write; nothing is written
    // here. None for an empty code or one no variant carries, after the
    // not-found notice.
    std::optional<RetailLineWrite> TillLineOf(std::int64_t shop, const QString &code);

    // The variant of the scan code among the product's variants, added to
    // or counted up on the lines for the shop (resolved, never 0). 1 when a
    // line was written, with the done prompt; 0 when no variant carries the
    // code or, on the till, no line was written.
    int AddOrIncrementLine(DocumentKind kind, GridModel &lines, std::int64_t shop, int productIndex);

    // After a stock-take scan: the counted row brought to the top and the
    // current line made active; the done prompt, or the not-found notice
    // when nothing was counted.
    void ShowCountRow_GridPD(GridModel &lines, int row) const;
    void PromptScanResult(int result) const;

    // The last scan's code as cleaned (upper case, cut at a carriage
    // return after its first character).
    const QString &ScanCode() const { return m_scanCode; }
    // The product's cache index and the row of the line the last scan
    // touched; 0 for none (a new line on a stock document leaves the row 0).
    int CurrentLineProduct() const { return m_currentLineProduct; }
    int CurrentLineRow() const { return m_currentLineRow; }

private:
    int addOrIncrement(DocumentKind kind, GridModel &lines, std::int64_t shop, int productIndex,
                       const std::optional<VariantLineKeys> &variant);
    int addToStockDocument(DocumentKind kind, GridModel &lines, std::int64_t shop, int productIndex,
                           const VariantLineKeys &variant);

    std::function<QString()> m_stockTakeMethod;
    QString m_scanCode;
    int m_currentLineProduct = 0;
    int m_currentLineRow = 0;
};

// The scanned code cleaned as line entry searches it.
QString CleanScanCode(const QString &code);

// The notice of a code that no product or variant carries (ProductNotFoundNotice),
// with the not-found prompt; the next line written takes it away.
void ShowProductNotFound();
