#pragma once

#include "core/documentheader.h"
#include "core/vocabulary.h"

#include <QString>
#include <cstdint>
#include <optional>

class GridModel;
struct TempDocument;

// The code types of the methods a stock document's header holds.
constexpr std::int64_t StockInMethodCodeType = 104;
constexpr std::int64_t StockOutMethodCodeType = 105;
constexpr std::int64_t StockTakeMethodCodeType = 132;

// The unsaved document of a stock document panel brought back from its
// temporary document when the program starts.

// The panel RestoreTempDocument serves for the screen word and the title
// it was given: the titles are tried in the order 商品采购, 商品盘点,
// 商品入库, 商品出库, 商品批发, each against both; none for any other.
std::optional<DocumentKind> RestoreKindOf(const QString &currentScreen, const QString &title);

// The stored document put into the kind's empty lines and its header: the
// header values the kind keeps (never the date or the number) and a line
// for every stored line whose product and variant are still known, with
// the product's current names, stock and prices, the stored quantities,
// marks and flags. A line model that holds a line, or a document without
// lines, is left as it is with the header: false. Stock comes from the
// shop's entry of the product's stock text: the counted shop on a
// stock-take, the issuing shop on a stock-out, else this shop. Totals are
// the caller's.
bool RestorePanelDocument(DocumentKind kind, const TempDocument &stored, GridModel &lines, DocumentHeader &header);
