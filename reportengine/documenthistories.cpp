/*
 * Builds the list of report definitions for five document histories and a product track. Each
 * definition starts from a report row with its toolbar, is given the functions that lay it out,
 * query it and fill it, and is then moved into the list. The document histories share one pattern:
 * a search bar, the Documents split, a click handler for ticked documents on GridBG1 and a search
 * through the ticked lines. The two stock move histories also share their functions and differ in
 * the direction they pass.
 */
#include "reportengine/documenthistories.h"

#include "core/vocabulary.h"
#include "reportengine/producttrack.h"
#include "reportengine/reportlayouts.h"
#include "reportengine/reportrowbuilders.h"
#include "reportengine/reportsearch.h"
#include "reportengine/stockhistories.h"
#include "reportengine/tradehistories.h"
#include "reportengine/tickeddocuments.h"

using namespace reportrow;

std::vector<ReportDefinition> DocumentHistoryReports() {
    // The lines of every history but the stock-take carry the product key as text.
    constexpr SearchCell productKeyText{8, SearchEntry::ProductKeyText};
    std::vector<ReportDefinition> r;
    ReportDefinition stockTake =
        with(report(S::StockTakeHistory, {0, QStringLiteral("盘点历史"), 135, 1815, 1590}, {RightStockTakeHistory}),
             ReportToolbarRow()
                 .leftBlock(L::BehindSearch)
                 .underViewRight({RightStockTakeHistory})
                 .shared()
                 .opensWith(D::Today)
                 .filtersThisShop()
                 .rightButtons({withRight(TB::XLS, Export, RightStockTakeHistoryExport)}));
    stockTake.searchBar = true;
    stockTake.split = ReportSplitPair::Documents;
    stockTake.layout = AreaLayout(LayoutStockTakeHistory);
    // Called with the report's context alone, while the query of 考勤历史 is handed a database as
    // well.
    stockTake.prepare = QueryStockTakeHistory;
    stockTake.fill = FillStockTakeHistory;
    // click() gives the place of one grid's handler, so assigning to it sets that handler. The
    // TickedHistory value must name this report's kind of document.
    stockTake.click(ReportClickSource::GridBG1) = TickedDocumentsClick(TickedHistory::StockTake);
    // The product key is a tag here, not a text, and the cell is 4 where the other histories have
    // 8, so productKeyText does not fit this report.
    stockTake.search = SearchTickedLines({4, SearchEntry::ProductKeyTag});
    // Moved, not copied: stockTake must not be used after this line, so anything more to set goes
    // above it.
    r.push_back(std::move(stockTake));
    ReportDefinition stockIn =
        with(report(S::StockInHistory, {1, QStringLiteral("入库历史"), 135, 2655, 1590}, {RightStockInHistory}),
             ReportToolbarRow()
                 .leftBlock(L::BehindSearch)
                 .underViewRight({RightStockInHistory})
                 .shared()
                 .opensWith(D::Today)
                 .filtersThisShop()
                 .rightButtons({withRight(TB::SMM, Export, RightLabelDataExport), print(RightStockInHistoryPrint),
                                withRight(TB::XLS, Export, RightStockInHistoryExport)}));
    stockIn.searchBar = true;
    stockIn.split = ReportSplitPair::Documents;
    // The direction is fixed in three places: here, in prepare and in fill. All three must name
    // the same StockMove, or a grid laid out for one direction would be filled with the rows of
    // the other.
    stockIn.layout = [](const ReportContext &, ReportLayoutContext &a) { LayoutStockMoveHistory(a, StockMove::In); };
    stockIn.prepare = [](const ReportContext &c) { return QueryStockMoveHistory(c, StockMove::In); };
    stockIn.fill = [](const ReportContext &c, const ReportRows &rows) { FillStockMoveHistory(c, rows, StockMove::In); };
    // Stock-in and stock-out pass the same value, so this argument does not tell the handler the
    // direction.
    stockIn.click(ReportClickSource::GridBG1) = TickedDocumentsClick(TickedHistory::StockMove);
    stockIn.search = SearchTickedLines(productKeyText);
    r.push_back(std::move(stockIn));
    // Close to the stock-in row, but without shared() and without the SMM export, so the two
    // toolbars cannot simply be made one.
    ReportDefinition stockOut =
        with(report(S::StockOutHistory, {2, QStringLiteral("出库历史"), 135, 3495, 1590}, {RightStockOutHistory}),
             ReportToolbarRow()
                 .leftBlock(L::BehindSearch)
                 .underViewRight({RightStockOutHistory})
                 .opensWith(D::Today)
                 .filtersThisShop()
                 .rightButtons({print(RightStockOutHistoryPrint),
                                withRight(TB::XLS, Export, RightStockOutHistoryExport)}));
    stockOut.searchBar = true;
    stockOut.split = ReportSplitPair::Documents;
    stockOut.layout = [](const ReportContext &, ReportLayoutContext &a) { LayoutStockMoveHistory(a, StockMove::Out); };
    stockOut.prepare = [](const ReportContext &c) { return QueryStockMoveHistory(c, StockMove::Out); };
    stockOut.fill = [](const ReportContext &c, const ReportRows &rows) { FillStockMoveHistory(c, rows, StockMove::Out); };
    stockOut.click(ReportClickSource::GridBG1) = TickedDocumentsClick(TickedHistory::StockMove);
    stockOut.search = SearchTickedLines(productKeyText);
    r.push_back(std::move(stockOut));
    // The picker is P::Shared, where the purchase history below has P::Fixed. manager() gets
    // separate rights for deleting and restoring documents.
    ReportDefinition wholesale =
        with(report(S::WholesaleHistory, {5, QStringLiteral("批发历史"), 135, 4335, 1590}, {RightWholesaleHistory}),
             ReportToolbarRow()
                 .leftBlock(L::BehindSearch)
                 .underViewRight({RightWholesaleHistory})
                 .withPicker(P::Shared, TB::HY, QStringLiteral("选会员"))
                 .takesPick()
                 .shared()
                 .opensWith(D::Today)
                 .filtersThisShop()
                 .rightButtons({manager(RightWholesaleDocDelete, RightWholesaleDocRestore),
                                print(RightWholesaleHistoryPrint),
                                withRight(TB::XLS, Export, RightWholesaleHistoryExport)}));
    wholesale.searchBar = true;
    wholesale.split = ReportSplitPair::Documents;
    wholesale.layout = AreaLayout(LayoutWholesaleHistory);
    wholesale.prepare = QueryWholesaleHistory;
    wholesale.fill = FillWholesaleHistory;
    wholesale.click(ReportClickSource::GridBG1) = TickedDocumentsClick(TickedHistory::Wholesale);
    wholesale.search = SearchTickedLines(productKeyText);
    r.push_back(std::move(wholesale));
    // The one row here without filtersThisShop(); the other five all set it.
    ReportDefinition purchase =
        with(report(S::PurchaseHistory, {7, QStringLiteral("采购历史"), 135, 975, 1590}, {RightPurchaseHistory}),
             ReportToolbarRow()
                 .leftBlock(L::BehindSearch)
                 .underViewRight({RightPurchaseHistory})
                 .withPicker(P::Fixed, TB::GH, QStringLiteral("选供货商"))
                 .takesPick()
                 .shared()
                 .opensWith(D::Today)
                 .rightButtons({manager(RightPurchaseDocDelete, RightPurchaseDocRestore),
                                print(RightPurchaseHistoryPrint),
                                withRight(TB::XLS, Export, RightPurchaseHistoryExport)}));
    purchase.searchBar = true;
    purchase.split = ReportSplitPair::Documents;
    purchase.layout = AreaLayout(LayoutPurchaseHistory);
    purchase.prepare = QueryPurchaseHistory;
    purchase.fill = FillPurchaseHistory;
    purchase.click(ReportClickSource::GridBG1) = TickedDocumentsClick(TickedHistory::Purchase);
    purchase.search = SearchTickedLines(productKeyText);
    r.push_back(std::move(purchase));
    // No search bar, split, click or search is set, so these keep the definition's defaults. The
    // picker comes without takesPick(), and the export button names no right, unlike the other
    // exports here.
    ReportDefinition track =
        with(report(S::ProductTrack, {28, QStringLiteral("商品库存数量跟踪"), 10335, 135, 2370}, {RightProductTrack}),
             ReportToolbarRow()
                 .leftBlock(L::BehindProduct)
                 .withPicker(P::First, TB::SP, QStringLiteral("选商品"))
                 .opensWith(D::Today)
                 .filtersThisShop()
                 .rightButtons({always(TB::XLS, Export)}));
    track.layout = AreaLayout(LayoutProductTrack);
    track.prepare = QueryProductTrack;
    track.fill = FillProductTrack;
    // Rebuilt empty: the movements show again at the next query.
    track.relayout = {0, false};
    r.push_back(std::move(track));
    return r;
}
