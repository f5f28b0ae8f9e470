#pragma once

#include "core/vocabulary.h"

#include <QString>

// The one value the value entry dialog edits on a document.
enum class ValueField { Quantity, Discount, Received, Paid, DiscountPrice, PurchasePrice };

class GridModel;

// What the value entry dialog (Fsmm) does with the one value typed into
// it, without a window: its layout for the field and the screen, and the
// rules that write the value into the document's lines.

inline const QString WholeDocumentCaption = QStringLiteral("整单设置");
inline const QString AllCorrectCaption = QStringLiteral("全部正确");
// The source-document button of a stock-in before a document is chosen.
inline const QString NoSourceCaption = QStringLiteral("选择单");
inline const QString EnterANumberHint = QStringLiteral("||请输入数字");

// The word of the field, as the dialog's caption shows it.
QString EntryFieldWord(ValueField field);

// Where the entry box stands: as laid out, after the label to the dialog's
// right edge, after the label up to the check box, or in its place up to
// the check box.
enum class EntryBoxPlace { AsLaidOut, AfterLabelToEdge, AfterLabelToCheck, UpToCheck };

struct ValueEntryLayout {
    QString title; // "录入 " and the field's word
    QString label;
    EntryBoxPlace box = EntryBoxPlace::AsLaidOut;
    bool checkShown = true;
    QString checkCaption = WholeDocumentCaption;
    bool operator==(const ValueEntryLayout &) const = default;
};

// sourceCaption: the caption of the stock-in's source-document button.
ValueEntryLayout LayOutValueEntry(ValueField field, DocumentKind kind, const QString &sourceCaption);

// What OK does with the entry.
struct ValueEntry {
    DocumentKind kind = DocumentKind::Purchase;
    ValueField field = ValueField::Quantity;
    QString text;              // as typed
    bool ticked = false;       // the check box
    QString checkCaption;      // its caption
    QString method;            // the stock-take method's caption
};

enum class ValueEntryOutcome {
    Closed,  // an empty entry: nothing changes, nothing follows
    Applied, // the rule ran (it may have changed no cell); the totals and the store follow
    Refused, // nothing changes; the dialog shows ValueEntryRefusal's hint and stays open
};

// Why the typed entry cannot be applied: "||请输入数字" for anything but a
// plain number (a lone sign is a priced quantity's own), a quantity of
// pieces that is not whole, money beyond the cent, a number beyond the
// field's range. Empty when it may be applied or closes the dialog.
QString ValueEntryRefusal(const ValueEntry &entry);

// The target rows: every row while the box is ticked, else the selection
// from its lower to its higher row (the active row alone when it cannot be
// read); on the stock-take only the active row; a received or paid amount
// spreads over every row.
ValueEntryOutcome ApplyValueEntry(const ValueEntry &entry, GridModel &lines);

// Received (wholesale) or paid (purchase): the amount spread over the rows
// by their value at tag price, the last row taking what the rounding of the
// others left. Nothing changes when that value is 0.
void SpreadReceivedAmount(GridModel &lines, DocumentKind kind, double amount);
