/*
 * Checks the table of rules that KindRulesOf looks up for a document kind. The first two tests go
 * through AllDocumentKinds and check what must hold across the table: each kind finds its own row,
 * and no series, right or letters is used twice. The last two compare rows with values written out
 * here, so a changed rule must be changed in both places.
 */
#include "core/documentkindrules.h"
#include "core/linegridcolumns.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

using DK = DocumentKind;

// Every kind finds its own row, entered on the screen the vocabulary names,
// and a number the store never wrote finds an empty row, not a document's.
TEST(DocumentKindRules, EveryKindHasItsOwnRow) {
    for (const DK kind : AllDocumentKinds) {
        const DocumentKindRules &r = KindRulesOf(kind);
        // The row names its own kind, so a lookup that slipped to a neighbouring row would show
        // here.
        EXPECT_EQ(r.kind, kind) << static_cast<int>(kind);
        EXPECT_EQ(r.screen, DocumentScreenOf(kind)) << static_cast<int>(kind);
        // Having letters and having a stock screen must go together: a kind with only one of the
        // two fails.
        EXPECT_EQ(r.stockScreen(), !r.letters.isEmpty()) << static_cast<int>(kind);
        // A kind with lines has their grid; one without has none.
        EXPECT_EQ(r.lines != LineShape::None, LineColumnsOf(kind).columnCount > 0) << static_cast<int>(kind);
    }
    // The lookup returns a reference, so even a value that is no enumerator needs a row to refer
    // to. That row is known by its missing screen, its empty series and its lack of lines.
    for (const int stray : {0, 4, 10, -1}) {
        const DocumentKindRules &r = KindRulesOf(static_cast<DK>(stray));
        EXPECT_EQ(r.lines, LineShape::None) << stray;
        EXPECT_FALSE(r.screen.has_value()) << stray;
        EXPECT_TRUE(r.series.isEmpty()) << stray;
    }
}

// Two kinds on one series would draw each other's numbers; two on one set
// of rights would open each other's screens.
TEST(DocumentKindRules, SeriesRightsAndButtonsAreEachKindsOwn) {
    QSet<QString> series, rights, letters;
    for (const DK kind : AllDocumentKinds) {
        const DocumentKindRules &r = KindRulesOf(kind);
        // Kinds without a series share the empty text, so only filled ones are compared. Inserting
        // the empty text below does no harm, as it is never looked up.
        if (!r.series.isEmpty()) {
            EXPECT_FALSE(series.contains(r.series)) << r.series.toStdString();
        }
        series.insert(r.series);
        // All three roles go into one set, so a right may not return in another role either: one
        // kind's view right cannot be another's save right, nor can one kind use the same right
        // for viewing and saving.
        for (const QString &right : {r.viewRight, r.saveRight, r.lineRight}) {
            if (right.isEmpty())
                continue;
            EXPECT_FALSE(rights.contains(right)) << right.toStdString();
            rights.insert(right);
        }
        if (!r.letters.isEmpty()) {
            EXPECT_FALSE(letters.contains(r.letters)) << r.letters.toStdString();
        }
        letters.insert(r.letters);
    }
}

// The facts the screens and dialogs showed for each stock document before
// they read them here.
TEST(DocumentKindRules, StockDocumentsKeepWhatTheirScreensShowed) {
    struct Case {
        DK kind;
        const char *frame;
        const char *series;
        QString viewRight, saveRight, lineRight;
        LineShape lines;
        const char *countCaption;
        bool shop, secondShop, method, source, allProducts;
        PartyKind party;
        const char *partyButton;
        const char *payment;
    };
    // In these five rows the button and payment texts are filled only where there is a party, and
    // the priced line shape goes with exactly those two kinds.
    const Case cases[] = {
        {DK::StockTake, "FrmPD", "PD", RightStockTakeView, RightStockTakeSave, RightStockTakeEdit, LineShape::Counted,
         "盘点数", true, false, true, false, true, PartyKind::None, "", ""},
        {DK::StockIn, "FrmRK", "RK", RightStockInView, RightStockInSave, RightStockInEdit, LineShape::Movement,
         "入库数", true, true, true, true, false, PartyKind::None, "", ""},
        {DK::StockOut, "FrmCK", "CK", RightStockOutView, RightStockOutSave, RightStockOutEdit, LineShape::Movement,
         "出库数", false, false, true, false, false, PartyKind::None, "", ""},
        {DK::Wholesale, "FrmPF", "PF", RightWholesaleView, RightWholesaleSave, RightWholesaleEdit, LineShape::Priced,
         "批发数", true, false, false, false, false, PartyKind::Customer, "butPF_HY", "实收"},
        {DK::Purchase, "FrmCG", "CG", RightPurchaseView, RightPurchaseSave, RightPurchaseEdit, LineShape::Priced,
         "采购数", false, false, false, false, false, PartyKind::Supplier, "butCG_GH", "实付"},
    };
    for (const Case &c : cases) {
        const DocumentKindRules &r = KindRulesOf(c.kind);
        SCOPED_TRACE(c.series);
        EXPECT_EQ(r.frameName, c.frame);
        EXPECT_EQ(r.series, c.series);
        // For the stock documents the letters are the same text as the series, so one column of
        // the table serves both checks.
        EXPECT_EQ(r.letters, c.series);
        EXPECT_EQ(r.viewRight, c.viewRight);
        EXPECT_EQ(r.saveRight, c.saveRight);
        EXPECT_EQ(r.lineRight, c.lineRight);
        EXPECT_EQ(r.lines, c.lines);
        EXPECT_EQ(r.countCaption, c.countCaption);
        EXPECT_EQ(r.shopButton, c.shop);
        EXPECT_EQ(r.secondShopButton, c.secondShop);
        EXPECT_EQ(r.methodButton, c.method);
        EXPECT_EQ(r.sourceDocuments, c.source);
        EXPECT_EQ(r.allProductsButton, c.allProducts);
        EXPECT_EQ(r.party, c.party);
        EXPECT_EQ(r.partyButton, c.partyButton);
        EXPECT_EQ(r.paymentCaption, c.payment);
    }
}

// Where each kind's saved lines move stock, and which are held against it.
TEST(DocumentKindRules, StockEffectsFollowTheKind) {
    struct Case {
        DK kind;
        StockEffect stock;
        bool held;
    };
    // The kinds held against stock are exactly those whose effect is Out or DirectSale. A purchase
    // moves nothing by itself and is not held, although it has lines.
    const Case cases[] = {
        {DK::StockTake, StockEffect::AsEntered, false}, {DK::StockIn, StockEffect::AsEntered, false},
        {DK::StockOut, StockEffect::Out, true},         {DK::Wholesale, StockEffect::DirectSale, true},
        {DK::Purchase, StockEffect::None, false},       {DK::RetailSale, StockEffect::DirectSale, true},
        {DK::SundryPayment, StockEffect::None, false},  {DK::MemberAccount, StockEffect::None, false},
    };
    for (const Case &c : cases) {
        const DocumentKindRules &r = KindRulesOf(c.kind);
        EXPECT_EQ(r.stock, c.stock) << static_cast<int>(c.kind);
        EXPECT_EQ(r.heldAgainstStock, c.held) << static_cast<int>(c.kind);
    }
}

} // namespace
