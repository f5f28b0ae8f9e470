/*
 * Carries out the toolbar's line commands on a stock document screen. RunLineCommand is the gate:
 * it asks whether the kind has the button and the user the right, then calls one handler. Stepping
 * and deleting change the lines directly and end in keepDocument; adding, inserting and modifying
 * open the product picker, which writes back through the callback of LinePickRequest. Whether or
 * not a row was chosen, the handler resets the search box at its end.
 */
#include "documents/linecommands.h"

#include "core/documentkindrules.h"
#include "core/gridsetup.h"
#include "core/messagebox.h"
#include "core/rights.h"
#include "core/voiceprompts.h"
#include "documents/documenttotals.h"
#include "documents/linesteps.h"
#include "documents/pickedlines.h"
#include "documents/stockdocumentscreen.h"
#include "documents/tempdocumentstore.h"
#include "platform/gridmodel.h"
#include "ui/entrypoints/dialogs.h"
#include "ui/entrypoints/shell.h"

namespace {

using TB = ToolbarButton;

bool countsPieces(DocumentKind kind) {
    return KindRulesOf(kind).counted() || KindRulesOf(kind).movement();
}

// Whether the screen has the row at all; the toolbar shows the others
// nowhere on it.
bool rowOf(DocumentKind kind, TB button) {
    switch (button) {
    case TB::A1:
    case TB::S1: return countsPieces(kind);
    // Inserting belongs to the counted kinds alone, while stepping is open to movements as well.
    case TB::A2: return KindRulesOf(kind).counted();
    case TB::ADD:
    case TB::UPD:
    case TB::DEL: return true;
    default: return false;
    }
}

void resetSearchBox() { ShellEntry().ResetSearchBox(); }

// After a change of the lines: the totals, the temporary document.
void keepDocument(StockDocumentScreen &screen) {
    const DocumentKind kind = screen.facts().kind;
    // The totals come first because the stock-take's worker also numbers the lines, so the saved
    // copy carries those numbers.
    UpdateDocumentTotals(kind, screen.LineModel(), screen.TotalsModel());
    SaveTempDocument(kind, screen.header(), screen.LineModel(), false);
}

void step(StockDocumentScreen &screen, bool up) {
    GridModel &lines = screen.LineModel();
    // Without an active row nothing is said, unlike in deleteLines, and neither the totals nor the
    // temporary document are touched.
    if (HasActiveDataRow(lines)) {
        StepActiveLine(screen.facts().kind, lines, up, screen.header().method.caption);
        keepDocument(screen);
        PlayDoneSound();
    }
    resetSearchBox();
}

void deleteLines(StockDocumentScreen &screen) {
    GridModel &lines = screen.LineModel();
    if (!HasActiveDataRow(lines)) {
        ShowMessage(QStringLiteral("||请 先 选 择 一 行 记 录"), QStringLiteral("h"));
    } else {
        DeleteLines(screen.facts().kind, lines, screen.header().method.caption);
        keepDocument(screen);
        PlayDoneSound();
    }
    resetSearchBox();
}

void pick(StockDocumentScreen &screen, const QString &command) {
    DialogsEntry().Open_Frm5(LinePickRequest(screen, command));
}

void addLines(StockDocumentScreen &screen) {
    pick(screen, LineCommand::New);
    // The stock-take's totals number its rows.
    if (!KindRulesOf(screen.facts().kind).counted())
        NumberGridRows(screen.LineModel());
    resetSearchBox();
}

void modifyLine(StockDocumentScreen &screen) {
    if (!HasActiveDataRow(screen.LineModel()))
        ShowMessage(QStringLiteral("||请先选择一行记录"), QStringLiteral("h"));
    else
        pick(screen, LineCommand::Modify);
    resetSearchBox();
}

// Without a chosen row nothing is said.
void insertLines(StockDocumentScreen &screen) {
    if (HasActiveDataRow(screen.LineModel()))
        pick(screen, LineCommand::Insert);
    resetSearchBox();
}

} // namespace

ProductPickRequest LinePickRequest(StockDocumentScreen &screen, const QString &command) {
    ProductPickRequest request;
    request.command = command;
    request.kind = screen.facts().kind;
    // The request points at the screen's lines and header, and the callback holds the screen by
    // reference, so none of them may be used after the screen is gone.
    request.lines = &screen.LineModel();
    request.header = &screen.header();
    request.write = [&screen](const ProductPick &pick) {
        return WritePickedLines(pick, screen.LineModel(), screen.TotalsModel(), screen.header());
    };
    return request;
}

bool RunLineCommand(StockDocumentScreen &screen, ToolbarButton button) {
    // False means the kind has no such button; true means the command was dealt with, even if the
    // user lacks the right and nothing was done.
    if (!rowOf(screen.facts().kind, button))
        return false;
    if (HasRight(screen.facts().lineRight) <= 0)
        return true;
    switch (button) {
    case TB::A1: step(screen, true); break;
    case TB::S1: step(screen, false); break;
    case TB::ADD: addLines(screen); break;
    case TB::UPD: modifyLine(screen); break;
    case TB::A2: insertLines(screen); break;
    case TB::DEL: deleteLines(screen); break;
    default: break;
    }
    return true;
}
