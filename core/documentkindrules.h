#pragma once

#include "core/vocabulary.h"

#include <QString>
#include <optional>

// What one document kind is, in one place: its screen and frame, its
// number series and rights, the shape of its lines and totals, what its
// header shows, where its stock goes and what the product picker offers
// for it. Code that needs one of these facts reads it here instead of
// testing the kind.

// The shape of a kind's line grid (core/linegridcolumns.h has the columns).
enum class LineShape {
    None,     // no line grid (sundry payments, member accounts)
    Counted,  // GridPD: counted rows, grouped by variant, against book stock
    Movement, // GridRK, GridCK: quantities at tag price
    Priced,   // GridCG, GridPF: quantities at a price, discount and amount
    Retail,   // GridLS: the till's lines
};

// How a saved line moves this shop's stock.
enum class StockEffect {
    None,
    AsEntered, // the line's quantity as it stands (a count's difference, a stock-in)
    Out,       // the quantity out, whatever its sign
    DirectSale, // the quantity out when the options move stock at the sale
};

// Whom a document is made out to.
enum class PartyKind { None, Customer, Supplier, Member };

// How a priced line's unit price is set.
enum class LinePrice {
    None,
    FromTag, // the price after discount off the tag price (wholesale)
    Cost,    // the cost price (purchase)
};

// The money a priced document records as paid.
enum class PaymentKind { None, Received, Paid };

// How a document's date button follows the day.
enum class DateRule {
    None,
    FollowsToday,  // a date not picked (black) moves on to today
    MarksOtherDay, // as FollowsToday when laid out; a date not today shows dark red
    KeepsOtherDay, // a date once set stays when laid out; a date not today shows dark red
};

// Which shop a product picker's list, filter or matrix reads for a kind.
enum class PickerShop {
    ThisShop,       // this shop
    HeaderShop,     // the header's shop, this shop when it names none
    HeaderShopAsIs, // the header's shop as it stands (no shop test)
};

struct DocumentKindRules {
    DocumentKind kind = DocumentKind::StockTake;
    std::optional<ScreenId> screen; // none: no screen enters it
    QString frameName;              // the screen's frame ("FrmRK")
    QString letters;                // the letters of its header buttons ("RK": butRK_DT)
    QString series;                 // the number series of its documents
    QString viewRight;
    QString saveRight;
    QString lineRight; // line commands, quantities, prices and the payment
    // The history that lists its documents, and the rights to delete and
    // restore one there (purchase and wholesale).
    std::optional<ScreenId> historyScreen;
    QString deleteRight;
    QString restoreRight;
    LineShape lines = LineShape::None;
    StockEffect stock = StockEffect::None;
    // Saving holds each line's quantity against the shop's stock.
    bool heldAgainstStock = false;
    LinePrice linePrice = LinePrice::None;
    PaymentKind payment = PaymentKind::None;
    QString paymentCaption; // the toolbar's payment button
    // A line's quantity keeps its sign (a negative one is a return).
    bool signedQuantities = false;
    // A modify the picker could not match leaves the lines and totals as
    // they were, and the picker open.
    bool unmatchedModifyStays = false;
    DateRule date = DateRule::None;
    PartyKind party = PartyKind::None;
    // As a stock-in's source document: the stock-in method it sets (empty:
    // never a source), and whether its goods come from outside into this
    // shop (a purchase) rather than from another shop.
    QString stockInMethod;
    bool boughtIn = false;
    // Its party joins the parties served today.
    bool servedParty = false;
    QString partyButton; // the header's party button
    // The header's buttons beyond number, date, employee and remark.
    bool shopButton = false;
    bool secondShopButton = false;
    bool methodButton = false;
    bool sourceDocuments = false;   // lines taken from a source document (the stock-in)
    bool allProductsButton = false; // the stock-take's 全部商品
    // The product picker: the caption of its count column (documents with
    // a count matrix) and the shops it reads.
    QString countCaption;
    PickerShop pickerListShop = PickerShop::ThisShop;
    PickerShop pickerFilterShop = PickerShop::ThisShop;
    PickerShop pickerMatrixShop = PickerShop::ThisShop;

    bool counted() const { return lines == LineShape::Counted; }
    bool priced() const { return lines == LineShape::Priced; }
    bool retail() const { return lines == LineShape::Retail; }
    bool movement() const { return lines == LineShape::Movement; }
    // Entered on one of the five stock document screens.
    bool stockScreen() const { return counted() || priced() || movement(); }
};

// The rules of a kind; every kind has a row.
const DocumentKindRules &KindRulesOf(DocumentKind kind);

// Every kind, in the order of their numbers.
inline constexpr DocumentKind AllDocumentKinds[] = {
    DocumentKind::StockTake, DocumentKind::StockIn,    DocumentKind::StockOut,      DocumentKind::Wholesale,
    DocumentKind::Purchase,  DocumentKind::RetailSale, DocumentKind::SundryPayment, DocumentKind::MemberAccount,
};
