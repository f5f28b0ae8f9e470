#pragma once

// What a save reads from a document screen, the till or a money dialog,
// taken once before its unit of work begins. The writers take the draft and
// the unit's SaveContext and never look at a screen, a grid or a mode word:
// a focus change while the save lets events run cannot change what it
// writes.

#include "core/documentheader.h"
#include "core/linegridcolumns.h"
#include "core/paymenttext.h"
#include "core/vocabulary.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class GridModel;
class Options;

// Which save runs: one value for each screen and mode that writes rows.
enum class SaveOperation {
    Document,         // a stock, wholesale or purchase document; kind tells which
    RetailSale,       // the till: a sale, a return or both (the lines carry the signs)
    MemberRecharge,   // the member-money dialog: topping up the stored value
    MemberWithdrawal, // the member-money dialog: taking money out of the deposit
    BalanceEdit,      // the member-money dialog: setting the balances
    PointsEdit,       // the member-money dialog: setting the points
    Settlement,       // settling open receivables or payables
    SundryEntry,      // a sundry income or expense
    SaleReversal,     // deleting a retail sale from its history
    WholesaleReversal // deleting or restoring a wholesale document from its history
};

// The document kind a save writes for its operation; the draft's own kind
// for a document.
DocumentKind DocumentKindOfOperation(SaveOperation operation, DocumentKind documentKind);

// One line of the line grid, by the cells the writers read, each figure
// read once by its leading number ("3/5" is 3, "" is 0). Figures the kind's
// grid does not have read as 0. Quantities and stock are whole in use but
// kept as read, so a figure typed with decimals is weighed as it always was.
struct DraftLine {
    int row = 0;                 // the grid row it was read from
    int cacheIndex = 0;          // the product's cache index; 0 on a row without one
    QString styleName;           // a name, not a figure: an empty name is an empty row
    std::int64_t variantKey = 0; // the Tag of the size column
    double quantity = 0;
    double stock = 0;
    double tagPrice = 0;
    double discount = 0;
    double price = 0;
    double memberPrice = 0;
    double specialPrice = 0;
    double amount = 0;
    double counted = 0;
    double countedTotal = 0;
    double difference = 0;
    bool groupEnd = false; // the stock-take's group-end mark: only a row that ends its group is saved
    RetailLineKind retailKind = RetailLineKind::Normal;
    bool operator==(const DraftLine &) const = default;
};

// The checkout's payment lines and the sign label of the amount.
struct DraftPayments {
    QList<PaymentLine> methods; // from the first method line down to the last
    QString openAmount;         // the open line's amount (the change, negative)
    QString sign;               // LabFuHao
    bool operator==(const DraftPayments &) const = default;
};

// The member-money dialog's boxes. Boxes are kept by their number, as the
// dialog names them (Text5 to Text11, Text14, Text15, Text17 to Text20).
struct MemberMoneyDraft {
    QString mode;  // 会员充值, 会员取款, 余额修改 or 积分修改
    QString combo; // Combo2
    std::array<QString, 21> boxes;
    QString remark;
    const QString &box(int number) const { return boxes.at(number); }
    bool operator==(const MemberMoneyDraft &) const = default;
};

// The settlement dialog's values, filled by the settlement save.
struct SettlementDraft {
    int page = 0;
    int direction = 0;         // 1 receipt, 2 payment
    QString paid;              // the payment box (settling a document)
    QString openAmount;        // what the settled document had open before this payment
    QString sundryDue;         // the due box (a sundry entry)
    QString sundryAmount;      // the amount box (a sundry entry): paid now
    QString account;           // the account's name as chosen
    QString sundryKind;        // the sundry kind's name as chosen (a sundry entry)
    std::int64_t employee = 0;
    QString remark;
    std::int64_t settledRowId = 0; // the open document's header row
    QString settledNumber;         // its number
    QString settledKindText;       // its kind as the open-items list shows it ("采购 付款")
    QString date;                  // "yyyy-mm-dd"
    QString time;                  // "hh:mm:ss"
    QString sundryNumber;
    bool operator==(const SettlementDraft &) const = default;
};

// The option boxes a save reads.
struct DraftOptions {
    bool retailSaleDirectOut = false;
    bool retailReturnDirectIn = false;
    bool wholesaleDirectOut = false;
    bool wholesaleReturnDirectIn = false;
    bool giftIntoDeposit = false;
    bool allowZeroStockOut = false; // a line beyond its stock does not stop the save
    bool operator==(const DraftOptions &) const = default;
};
DraftOptions DraftOptionsOf(const Options &options);

struct DocumentDraft {
    SaveOperation operation = SaveOperation::Document;
    DocumentKind kind = DocumentKind::StockTake;
    DocumentHeader header;
    QString date; // the document's date, "yyyy-mm-dd"
    QString time; // the save's time, "hh:mm:ss"
    QList<DraftLine> lines;
    QStringList totals; // row 0 of the totals grid by column; empty on the till
    DraftPayments payments;
    MemberMoneyDraft memberMoney;
    SettlementDraft settlement;
    DraftOptions options;
    // The key its document is saved under when it was drawn before the
    // save (a stock screen's, kept with its unsaved copy); 0: the save
    // draws it.
    std::int64_t documentKey = 0;
    bool operator==(const DocumentDraft &) const = default;
};

// The lines of a grid (every row from 1, empty rows included, so that the
// writers skip them as the grid would) and its totals row.
QList<DraftLine> ReadDraftLines(DocumentKind kind, const GridModel &lines);
QStringList ReadTotalsRow(const GridModel &totals, int row);

// The document's date its header shows: the first 10 characters of the
// trimmed date caption (the till's adds the weekday; a stock screen's is
// the date alone).
QString GetDocumentDate(const DocumentHeader &header);

// A document screen's or the till's draft: the operation follows the kind,
// the date is the header's date without the weekday; totals is the
// screen's totals grid (none on the till). The time, payments and
// dialog parts are filled by the save that needs them.
DocumentDraft ReadDocumentDraft(DocumentKind kind, const GridModel &lines, const GridModel *totals,
                                const DocumentHeader &header, const Options &options);
