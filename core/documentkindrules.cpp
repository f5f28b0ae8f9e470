/*
 * Holds one rule record for each document kind, so that callers can ask for a property instead of
 * testing the kind. The builders start from the defaults of DocumentKindRules, and a field a
 * builder leaves out keeps its default. KindRulesOf puts the records into a table at its first
 * call and hands out references into it, which stay valid until the program ends.
 */
#include "core/documentkindrules.h"

#include <array>

namespace {

DocumentKindRules stockTake() {
    DocumentKindRules r;
    r.date = DateRule::FollowsToday;
    r.kind = DocumentKind::StockTake;
    r.screen = ScreenId::StockTake;
    r.frameName = QStringLiteral("FrmPD");
    // One text serves as both letters and series; the till is the builder that sets the series
    // alone.
    r.letters = r.series = QStringLiteral("PD");
    r.viewRight = RightStockTakeView;
    r.saveRight = RightStockTakeSave;
    r.lineRight = RightStockTakeEdit;
    r.lines = LineShape::Counted;
    r.stock = StockEffect::AsEntered;
    r.shopButton = r.methodButton = r.allProductsButton = true;
    r.countCaption = QStringLiteral("盘点数");
    r.pickerMatrixShop = PickerShop::HeaderShop;
    return r;
}

DocumentKindRules stockIn() {
    DocumentKindRules r;
    r.date = DateRule::FollowsToday;
    r.kind = DocumentKind::StockIn;
    r.screen = ScreenId::StockIn;
    r.frameName = QStringLiteral("FrmRK");
    r.letters = r.series = QStringLiteral("RK");
    r.viewRight = RightStockInView;
    r.saveRight = RightStockInSave;
    r.lineRight = RightStockInEdit;
    r.lines = LineShape::Movement;
    r.stock = StockEffect::AsEntered;
    // Stock-in is the one kind with a second shop button and source documents.
    r.shopButton = r.secondShopButton = r.methodButton = r.sourceDocuments = true;
    r.countCaption = QStringLiteral("入库数");
    r.pickerMatrixShop = PickerShop::HeaderShop;
    return r;
}

DocumentKindRules stockOut() {
    DocumentKindRules r;
    r.date = DateRule::FollowsToday;
    r.kind = DocumentKind::StockOut;
    r.screen = ScreenId::StockOut;
    r.frameName = QStringLiteral("FrmCK");
    r.letters = r.series = QStringLiteral("CK");
    r.viewRight = RightStockOutView;
    r.saveRight = RightStockOutSave;
    r.lineRight = RightStockOutEdit;
    r.lines = LineShape::Movement;
    r.stock = StockEffect::Out;
    // Set for three kinds: stock-out, wholesale and the retail sale.
    r.heldAgainstStock = true;
    r.methodButton = true;
    r.countCaption = QStringLiteral("出库数");
    // Just two kinds name a stock-in method: this one a transfer, purchase() a purchase.
    r.stockInMethod = QStringLiteral("调拨入库");
    r.pickerListShop = PickerShop::HeaderShop;
    // The filter takes HeaderShopAsIs where the list and the matrix take HeaderShop. No other
    // builder uses that value, so the three settings cannot be folded into one.
    r.pickerFilterShop = PickerShop::HeaderShopAsIs;
    r.pickerMatrixShop = PickerShop::HeaderShop;
    return r;
}

DocumentKindRules wholesale() {
    DocumentKindRules r;
    // The date rule differs by kind: the three stock kinds use FollowsToday, wholesale
    // MarksOtherDay and purchase KeepsOtherDay, while the till keeps the default.
    r.date = DateRule::MarksOtherDay;
    r.kind = DocumentKind::Wholesale;
    r.screen = ScreenId::Wholesale;
    r.frameName = QStringLiteral("FrmPF");
    r.letters = r.series = QStringLiteral("PF");
    r.viewRight = RightWholesaleView;
    r.saveRight = RightWholesaleSave;
    r.lineRight = RightWholesaleEdit;
    // The history screen and the delete and restore rights go together: wholesale and purchase set
    // all three, the other builders none.
    r.historyScreen = ScreenId::WholesaleHistory;
    r.deleteRight = RightWholesaleDocDelete;
    r.restoreRight = RightWholesaleDocRestore;
    r.lines = LineShape::Priced;
    r.stock = StockEffect::DirectSale;
    r.heldAgainstStock = true;
    r.linePrice = LinePrice::FromTag;
    r.payment = PaymentKind::Received;
    r.paymentCaption = QStringLiteral("实收");
    r.signedQuantities = true;
    r.party = PartyKind::Customer;
    r.servedParty = true;
    r.partyButton = QStringLiteral("butPF_HY");
    r.shopButton = true;
    r.countCaption = QStringLiteral("批发数");
    r.pickerFilterShop = PickerShop::HeaderShop;
    return r;
}

DocumentKindRules purchase() {
    DocumentKindRules r;
    r.date = DateRule::KeepsOtherDay;
    r.kind = DocumentKind::Purchase;
    r.screen = ScreenId::Purchase;
    r.frameName = QStringLiteral("FrmCG");
    r.letters = r.series = QStringLiteral("CG");
    r.viewRight = RightPurchaseView;
    r.saveRight = RightPurchaseSave;
    r.lineRight = RightPurchaseEdit;
    r.historyScreen = ScreenId::PurchaseHistory;
    r.deleteRight = RightPurchaseDocDelete;
    r.restoreRight = RightPurchaseDocRestore;
    // Shares the Priced shape with wholesale, but the line price is the cost instead of coming
    // from the tag. r.stock is not set, so purchase keeps the default effect, unlike the other
    // five builders.
    r.lines = LineShape::Priced;
    r.linePrice = LinePrice::Cost;
    r.payment = PaymentKind::Paid;
    r.paymentCaption = QStringLiteral("实付");
    r.unmatchedModifyStays = true;
    r.party = PartyKind::Supplier;
    r.partyButton = QStringLiteral("butCG_GH");
    r.countCaption = QStringLiteral("采购数");
    r.stockInMethod = QStringLiteral("采购入库");
    r.boughtIn = true;
    return r;
}

// Sets no frame name, letters, save right or count caption, so code that reads those for the till
// gets the struct's defaults.
DocumentKindRules retailSale() {
    DocumentKindRules r;
    r.kind = DocumentKind::RetailSale;
    r.screen = ScreenId::RetailSale;
    r.series = QStringLiteral("XS");
    r.viewRight = RightRetailView;
    r.lineRight = RightRetailLineEdit;
    r.lines = LineShape::Retail;
    r.stock = StockEffect::DirectSale;
    r.heldAgainstStock = true;
    r.party = PartyKind::Member;
    r.pickerListShop = PickerShop::HeaderShop;
    r.pickerFilterShop = PickerShop::HeaderShop;
    r.pickerMatrixShop = PickerShop::HeaderShop;
    return r;
}

// For kinds without a builder of their own: a lookup still returns a record with the right kind in
// it.
DocumentKindRules bare(DocumentKind kind) {
    DocumentKindRules r;
    r.kind = kind;
    return r;
}

} // namespace

const DocumentKindRules &KindRulesOf(DocumentKind kind) {
    // By the kind's number: line rows ask on every cell they read.
    static const auto rows = [] {
        // The kind's number is the index. The second loop below writes without a range check, so a
        // built kind numbered 10 or higher needs a larger array and a higher bound in the first
        // loop.
        std::array<DocumentKindRules, 10> byNumber;
        for (int i = 0; i < 10; ++i)
            byNumber[i] = bare(static_cast<DocumentKind>(i));
        // Has to come after the bare records, which would otherwise overwrite the full ones.
        for (const DocumentKindRules &r : {stockTake(), stockIn(), stockOut(), wholesale(), purchase(), retailSale()})
            byNumber[static_cast<int>(r.kind)] = r;
        return byNumber;
    }();
    const int n = static_cast<int>(kind);
    // A number outside the table falls back to slot 0 instead of reading past the array: 12 gets
    // the record of kind 0.
    return rows[n >= 0 && n < static_cast<int>(rows.size()) ? n : 0];
}
