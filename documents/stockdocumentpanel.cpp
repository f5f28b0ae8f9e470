// The panel half of a stock document screen: its layout, header defaults,
// grids, date rule, restore and header commands.
#include "documents/stockdocumentscreen.h"

#include "caches/codecache.h"
#include "core/clock.h"
#include "core/gridsetup.h"
#include "core/linegridcolumns.h"
#include "core/messagebox.h"
#include "core/modewords.h"
#include "core/numbers.h"
#include "core/optionindices.h"
#include "core/options.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "documents/documentdates.h"
#include "documents/documentpanel.h"
#include "documents/documentsave.h"
#include "documents/documenttotals.h"
#include "documents/panelrestore.h"
#include "documents/sourceimport.h"
#include "documents/tempdocumentstore.h"
#include "ui/entrypoints/dialogs.h"
#include "ui/entrypoints/shell.h"
#include "ui/entrypoints/toolbars.h"
#include "ui/screenhost.h"

#include <QFrame>

namespace {

using K = DocumentKind;

// The colour of the line grids' background.
const QColor LinesBackground{185, 207, 217};
// Shared by the lines and the totals, except that a purchase has a totals row of 30.
constexpr int RowHeight = 28;

void thisShop(HeaderField &shop) {
    shop.tag = NumberText(Startup().ThisShopId);
    shop.caption = Startup().ThisShopName;
}

} // namespace

// The order matters: the header defaults come before Init_Grid, which reads the method; the
// columns have to stand before stored lines are put into them; and Sync_GridHJ copies the columns,
// so it follows each Init_Grid. Both grids stay undrawn until the end, so no half-built state
// shows.
void StockDocumentScreen::build(ScreenHost &host, bool firstBuild) {
    // Whether the panel shows while it is laid out again (a rebuild while
    // its screen is open).
    const bool frameShown = m_frame && !m_frame->isHidden();
    m_frame->setGeometry(host.ScreenArea());
    m_lines.setRedraw(false);
    m_totals.setRedraw(false);
    m_panel->layOut(m_lines, m_totals);
    layOutHeader(firstBuild, frameShown);
    Init_Grid(false);
    Sync_GridHJ();
    // RestoreTempDocument stands before the kind test because it has to run for all kinds; the
    // test only decides on the second layout. Later builds skip it and keep the lines on the
    // screen.
    if (firstBuild && RestoreTempDocument() && m_facts.kind == K::StockTake) {
        // The count lies out for the method it was saved under.
        Init_Grid(false);
        Sync_GridHJ();
    }
    // Counted after the restore, which fills the lines but leaves the totals alone.
    if (firstBuild)
        UpdateDocumentTotals(m_facts.kind, m_lines, m_totals);
    m_lines.setRedraw(true);
    m_lines.refresh();
    m_totals.setRedraw(true);
    m_totals.refresh();
    headerChanged();
}

// Sets defaults before a stored document is read, so that the values it brings back can replace
// them.
void StockDocumentScreen::layOutHeader(bool firstBuild, bool frameShown) {
    DocumentHeader &h = editHeader();
    LayOutDocumentDate(m_facts.kind, h, Today());
    switch (m_facts.kind) {
    case K::StockTake:
        if (h.shop.tag.isEmpty())
            thisShop(h.shop);
        // A rebuild keeps the method chosen; the default only fills an
        // empty one.
        if (h.method.key() == 0) {
            // A key of 0 means the code list lacks this method; the field then stays empty.
            if (const std::int64_t multiRow = Find_ZLK1Key(StockTakeMethodCodeType, StockTakeDisplay::MultiRow)) {
                h.method.tag = NumberText(multiRow);
                h.method.caption = StockTakeDisplay::MultiRow;
            }
        }
        break;
    case K::StockIn:
        if (h.source.caption.isEmpty()) {
            h.source.tag = QStringLiteral("0");
            h.source.caption = QStringLiteral("选择单");
        }
        break;
    case K::StockOut:
        // Goods leave this shop; only the open screen keeps other shops.
        if (!frameShown) {
            thisShop(h.shop);
            thisShop(h.secondShop);
        }
        break;
    case K::Wholesale:
        // A rebuild leaves the shop the header already has.
        if (firstBuild)
            thisShop(h.shop);
        break;
    case K::Purchase: SetDefaultEmployee(Startup().OperatorId, Startup().OperatorName); break;
    default: break;
    }
}

void StockDocumentScreen::Init_Grid(bool redraw) {
    const Options &options = CurrentOptions();
    const bool singleRow = m_facts.kind == K::StockTake && header().method.caption == StockTakeDisplay::SingleRow;
    // Read before the layout, so that a grid that was drawing is drawn again afterwards. In build
    // drawing is already stopped and redraw is false, so it stays stopped here.
    const bool wasDrawing = m_lines.redraw();
    // The amount of a purchase or wholesale reaches the right edge; the
    // others' last columns stay hidden.
    const bool priced = m_facts.kind == K::Purchase || m_facts.kind == K::Wholesale;
    InitGrid(StockGridLayout(m_facts.kind, options.checked(OptionCheck::UseSpec), options.checked(OptionCheck::UseModel),
                             singleRow),
             m_lines, RowHeight, priced, false, false);
    m_lines.setBackgroundColour(LinesBackground);
    m_lines.setReadOnly(true);
    if (redraw || wasDrawing) {
        m_lines.setRedraw(true);
        m_lines.refresh();
    }
}

// Gives the totals the same columns, widths and decimals as the lines, so that each sum stands
// under its column. It has to run again whenever the line columns change.
void StockDocumentScreen::Sync_GridHJ() {
    const bool wasDrawing = m_totals.redraw();
    m_totals.setRedraw(false);
    m_totals.setCols(m_lines.cols());
    m_totals.setExtendLastCol(m_lines.extendLastCol());
    m_totals.setDefaultRowHeight(m_facts.kind == K::Purchase ? 30 : RowHeight);
    m_totals.setRowHeight(0, m_facts.kind == K::Purchase ? 30 : RowHeight);
    for (int c = 0; c < m_lines.cols(); ++c) {
        const int width = m_lines.columnWidth(c);
        // Column 1 is one wider than above, so 40 becomes 41; a column of width 0 stays hidden.
        m_totals.setColumnWidth(c, c == 1 && width > 0 ? width + 1 : width);
        m_totals.setColumnAlignment(c, GridAlign::CenterCenter);
        m_totals.setAlignment(0, c, GridAlign::CenterCenter);
        m_totals.setColumnDecimals(c, m_lines.columnDecimals(c));
    }
    // The rectangle reads left, top, width, height: columns 5 to 8 of row 0. The merge is made
    // only when that block does not stand yet.
    if (m_totals.mergedBlock(0, 5) != QRect(5, 0, 4, 1))
        m_totals.merge(0, 5, 0, 8);
    // Put back as it was found, so a caller that stopped drawing, such as build, decides when it
    // starts again.
    m_totals.setRedraw(wasDrawing);
    if (wasDrawing)
        m_totals.refresh();
}

void StockDocumentScreen::RefreshDateButton() {
    RefreshDocumentDate(m_facts.kind, editHeader(), Today());
    headerChanged();
}

void StockDocumentScreen::headerChanged() { m_panel->show(header()); }

bool StockDocumentScreen::RestoreTempDocument() {
    const std::optional<TempDocument> stored = ::ReadTempDocument(m_facts.kind);
    if (!stored)
        return false;
    // The copy of a saved document (the program ended before the copy
    // went) goes; a deletion that fails is tried again until it succeeds.
    if (DocumentSaved(stored->documentKey)) {
        DeleteTempDocument(m_facts.kind);
        return false;
    }
    // A refusal deletes nothing: the stored copy stays and the document key is unchanged.
    if (!RestorePanelDocument(m_facts.kind, *stored, m_lines, editHeader()))
        return false;
    // Taken over only once the lines are in, so the screen goes on with the stored document under
    // its own key and DocumentSaved can recognise it later.
    m_documentKey = stored->documentKey;
    headerChanged();
    return true;
}

// ---- the header commands ----

void StockDocumentScreen::HeaderButtonClick(PanelPart part) {
    // Stops the click before any command runs, since most of them store the document even when
    // their dialog is cancelled.
    if (InputBlocked())
        return;
    switch (part) {
    case PanelPart::Date: pickDate(); break;
    case PanelPart::Method: pickMethod(); break;
    case PanelPart::Remark: pickRemark(); break;
    case PanelPart::Party: pickParty(); break;
    case PanelPart::Source: pickSource(); break;
    case PanelPart::AllProducts: allProductsClicked(); break;
    default: break;
    }
}

void StockDocumentScreen::pickDate() {
    std::optional<QDate> picked;
    {
        // The inner block ends the mode word as soon as the dialog has answered, so storing and
        // resetting the search box run outside it. The other pick commands are built the same way.
        const ModeWordScope subject({std::nullopt, std::nullopt, DialogSubject::Date});
        QDate current = QDate::fromString(header().date.caption.trimmed(), QStringLiteral("yyyy-MM-dd"));
        // An empty caption or one not written as yyyy-MM-dd opens the dialog on today.
        if (!current.isValid())
            current = Today();
        picked = DialogsEntry().Frmd(DatePickRequest{DatePickTarget::Date, current});
    }
    // A cancelled dialog or an invalid date keeps the present date; the document is stored all the
    // same.
    if (picked && picked->isValid()) {
        PickDocumentDate(editHeader(), *picked, Today());
        headerChanged();
    }
    SaveTempDocument(m_facts.kind, header(), m_lines, false);
    ShellEntry().ResetSearchBox();
}

void StockDocumentScreen::pickMethod() {
    const K kind = m_facts.kind;
    const bool stockTake = kind == K::StockTake;
    ListPickRequest request;
    // A kind that is neither stock-take nor stock-in gets the stock-out list here and the matching
    // word below.
    request.kind = stockTake               ? ListPickKind::StockTakeMethod
                   : kind == K::StockIn    ? ListPickKind::StockInMethod
                                           : ListPickKind::StockOutMethod;
    // Row 0 is no line, so lines exist from 2 rows on. The picker has to know, because a new
    // stock-take method empties the grid.
    request.gridHoldsLines = m_lines.rows() > 1;
    const QString &subMode = stockTake               ? PickerKind::StockTakeMethod
                             : kind == K::StockIn    ? PickerKind::StockInMethod
                                                     : PickerKind::StockOutMethod;
    std::optional<ListPick> pick;
    {
        const ModeWordScope word({std::nullopt, std::nullopt, subMode});
        pick = DialogsEntry().Frm1(request);
    }
    if (pick) {
        HeaderField &method = editHeader().method;
        // There are three outcomes: no answer keeps the method, a cleared one writes key 0 and an
        // empty name, and a choice writes its key and name.
        method.tag = NumberText(pick->cleared() ? 0 : pick->key);
        method.caption = pick->cleared() ? QString() : pick->name;
        // A stock-take's method starts the count anew (the picker asked).
        if (stockTake && !pick->cleared() && m_lines.rows() > 1) {
            m_lines.setRows(1);
            ToolbarsEntry().ArrangeToolbar();
        }
        headerChanged();
    }
    if (stockTake) {
        // The columns depend on the method caption, so the layout follows the header change; the
        // totals grid then takes over the new widths. This runs after a cancel too.
        Init_Grid(true);
        UpdateDocumentTotals(kind, m_lines, m_totals);
        SaveTempDocument(kind, header(), m_lines, false);
        Sync_GridHJ();
    } else {
        // For the other kinds the method changes neither columns nor quantities, so storing is
        // enough.
        SaveTempDocument(kind, header(), m_lines, true);
    }
    ShellEntry().ResetSearchBox();
}

void StockDocumentScreen::pickRemark() {
    std::optional<QString> remark;
    {
        const ModeWordScope subject({std::nullopt, std::nullopt, DialogSubject::Remark});
        remark = DialogsEntry().Frmk_Remark(RemarkRequest{header().remark.caption, m_facts.kind});
    }
    // An empty text is an answer and clears the remark; only a dialog that gives none keeps the
    // old one.
    if (remark) {
        editHeader().remark.caption = *remark;
        headerChanged();
    }
    SaveTempDocument(m_facts.kind, header(), m_lines, true);
    ShellEntry().ResetSearchBox();
}

void StockDocumentScreen::pickParty() {
    // Right, message, list and add button all follow this one flag, so they always speak of the
    // same side.
    const bool purchase = m_facts.kind == K::Purchase;
    // Without the right to browse the parties the picker does not open and
    // nothing is stored.
    if (HasRight(purchase ? RightSuppliersView : RightCustomersView) <= 0) {
        ShowMessage(purchase ? QStringLiteral("||没有供货商‘浏览’权。") : QStringLiteral("||没有会员‘浏览’权。"),
                    QStringLiteral("h"));
        ShellEntry().ResetSearchBox();
        return;
    }
    std::optional<PickedParty> pick;
    {
        const ModeWordScope word({std::nullopt, std::nullopt, purchase ? PartyPickKind::PickSupplier : PartyPickKind::Customer});
        PartyPickRequest request{PartyEditorRequest{m_facts.id}, purchase ? PartyPick::Supplier : PartyPick::Customer,
                                 header().party.key()};
        request.toolbarAdds = HasRight(m_facts.lineRight) > 0;
        request.list = purchase ? PartyList::Suppliers : PartyList::Members;
        // Wholesale and the till share the file of today's served parties.
        request.servedFirst = !purchase;
        request.addButton = purchase ? PartyAddButton::Supplier : PartyAddButton::Member;
        pick = DialogsEntry().Frm7(request);
    }
    if (pick) {
        HeaderField &party = editHeader().party;
        // A negative key is stored as 0, so -1 becomes 0, while the name is kept as given.
        party.tag = NumberText(std::max<std::int64_t>(pick->key, 0));
        party.caption = pick->name;
        headerChanged();
    }
    SaveTempDocument(m_facts.kind, header(), m_lines, true);
    ShellEntry().ResetSearchBox();
}

void StockDocumentScreen::pickSource() {
    std::optional<ListPick> pick;
    {
        const ModeWordScope word({std::nullopt, std::nullopt, DocumentPickKind::SourceDocument});
        ListPickRequest request;
        request.kind = ListPickKind::SourceDocument;
        pick = DialogsEntry().Frm1(request);
    }
    if (pick) {
        // A cleared answer goes through here as well; the import then empties the lines and the
        // source itself.
        Import_KCLS_GridRK(*pick, m_lines, editHeader(), m_totals);
        headerChanged();
    }
    // The import counts no totals for the lines it brings in, so this has to follow it.
    UpdateDocumentTotals(m_facts.kind, m_lines, m_totals);
    ShellEntry().ResetSearchBox();
    // Comes last, so that the stored copy holds the header and lines as the import left them.
    SaveTempDocument(m_facts.kind, header(), m_lines, false);
}
