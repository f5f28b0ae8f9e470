/*
 * Runs a screen with a list of code types on the left and the entries of the chosen type on the
 * right. The choice is held as the active row of the type list; its caption is turned into a code
 * type each time that is needed. Fill_Grid5 loads the entries together with the tag that says
 * which type they belong to, and the row commands work on that loaded list. After an edit, a
 * deletion or a reordering, followCodeTable reloads the lists elsewhere that are built from the
 * code table.
 */
#include "masterdata/codetablesscreen.h"

#include "core/gridsetup.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "core/rights.h"
#include "core/searchwords.h"
#include "core/vocabulary.h"
#include "masterdata/codetypes.h"
#include "masterdata/entrylist.h"
#include "masterdata/frm4.h"
#include "masterdata/frmb.h"
#include "masterdata/masterdatacommands.h"
#include "masterdata/masterdeletion.h"
#include "masterdata/categoryfilter.h"
#include "core/journal.h"
#include "core/modewords.h"
#include "platform/twips.h"
#include "ui/entrypoints/dialogs.h"
#include "ui/entrypoints/masterdata.h"
#include "ui/entrypoints/settings.h"
#include "ui/gridheader.h"
#include "ui/gridview.h"
#include "ui/entrypoints/shell.h"
#include "ui/entrypoints/toolbars.h"
#include "ui/screenhost.h"

#include <QFrame>

namespace {

constexpr int TypeGridWidth = 1500;
constexpr int TypeRowHeight = 36;

QRect pixels(const QRect &twips) { return TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()); }

} // namespace

// Both grids start 15 twips above the frame and end 15 below it, so their top and bottom edges
// fall outside the visible area. Integer division gives the rows a common height, and the pixels
// it loses are then handed out one by one.
CodeTablesGeometry LayoutCodeTablesScreen(int frameWidthTwips, int frameHeightTwips, int typeRows,
                                          bool screenColourFound) {
    CodeTablesGeometry g;
    g.typeGrid = QRect(-15, -15, TypeGridWidth, frameHeightTwips + 30);
    // The type grid ends at 1485 twips and the entry grid starts at 1455, so the two overlap by
    // 30.
    const int entryLeft = g.typeGrid.x() + g.typeGrid.width() - 30;
    g.entryGrid = QRect(entryLeft, g.typeGrid.y(), frameWidthTwips - entryLeft + 45, g.typeGrid.height());
    // Without type rows the grids are still placed, but rowHeights stays empty and the division
    // below is never reached with zero.
    if (typeRows < 1)
        return g;
    const int h = g.typeGrid.height();
    const int base = h / typeRows / TwipsPerPixel;
    for (int i = 1; i < typeRows; ++i)
        g.rowHeights << base;
    const int sum = base * (typeRows - 1);
    // With 24 rows, a height of 11430 twips and 15 twips to the pixel, base is 31 and the 23 rows
    // before the last take 713 of 762 pixels. With the screen colour found, last is 762 - 713 - 2
    // = 47. Its 16 surplus pixels raise the first 16 rows to 32, and last drops back to 31.
    int last = h / TwipsPerPixel - sum - (screenColourFound ? 2 : 4);
    if (last > base) {
        // What the last row has too much goes to the first rows, a pixel each.
        const int extra = std::min(last - base, typeRows - 1);
        for (int i = 0; i < extra; ++i)
            ++g.rowHeights[i];
        last = base + (last - base - extra);
    }
    g.rowHeights << last;
    return g;
}

// The views are children of the frame, while the two models are members of the screen. Both models
// are read-only, so entries change through the dialogs and not in the grid.
CodeTablesScreen::CodeTablesScreen(ScreenHost &host) : Screen(ScreenId::CodeTables) {
    m_frame = host.NewScreenFrame(QStringLiteral("FrmLB"));
    m_typeView = new GridView(m_frame);
    m_typeView->setObjectName(QStringLiteral("Grid1"));
    m_typeView->setModel(&m_typeList);
    m_entryView = new GridView(m_frame);
    m_entryView->setObjectName(QStringLiteral("Grid5"));
    m_entryView->setModel(&m_entryList);
    ConnectGridChrome(m_entryView, host.PB1());
    m_typeList.setReadOnly(true);
    m_entryList.setReadOnly(true);
    // Row 0 is the collapsed header, so a click there selects nothing. With the view as context
    // object the connection ends when the view is destroyed.
    QObject::connect(m_typeView, &GridView::click, m_typeView, [this](int row, int) {
        if (row >= 1)
            SelectCodeType();
    });
}

// Empties the list to its header before adding the captions, so a second call does not double
// them. The header row and columns 0 and 1 get no size, which leaves column 2, the one
// ChosenCaption reads.
void CodeTablesScreen::fillTypeList() {
    InitGrid(QStringLiteral("| C0000 | C0010 "), m_typeList, TypeRowHeight, true, false, false);
    m_typeList.setRows(1);
    m_typeList.setCols(3);
    m_typeList.setRowHeight(0, 0);
    m_typeList.setColumnWidth(0, 0);
    m_typeList.setColumnWidth(1, 0);
    m_typeList.setColumnAlignment(2, GridAlign::CenterCenter);
    for (const CodeTypeRow &row : CodeTypeRows(Startup().SpecCaption, Startup().ModelCaption))
        m_typeList.addItem(u'\t' + row.caption);
    // The first type is chosen until the user picks another.
    m_typeList.setActiveCell(1, 2);
}

// Can run again for an existing frame: positions, colours and row heights are set anew, while the
// type list and its active row survive unless firstBuild is set. Each grid has redrawing off until
// its changes are complete.
void CodeTablesScreen::Init_FrmLB(ScreenHost &host, bool firstBuild) {
    const QRect area = host.ScreenArea();
    m_frame->setGeometry(area);
    m_frame->setAutoFillBackground(true);
    QPalette colours = m_frame->palette();
    colours.setColor(QPalette::Window, host.MainWidget()->palette().color(QPalette::Window));
    m_frame->setPalette(colours);

    const CodeTablesGeometry g = LayoutCodeTablesScreen(PixelsToTwips(area.width()), PixelsToTwips(area.height()),
                                                        static_cast<int>(CodeTypeRows(Startup().SpecCaption, Startup().ModelCaption).size()),
                                                        Startup().ScreenColourFound == 1);
    m_typeList.setRedraw(false);
    m_typeList.setGeometry(pixels(g.typeGrid));
    if (firstBuild)
        fillTypeList();
    m_typeList.setScrollBars(GridScrollBars::None);
    // rowHeights counts from 0 and the grid's type rows from 1, hence r - 1; the second bound
    // covers a list with more rows than heights.
    for (int r = 1; r < m_typeList.rows() && r <= g.rowHeights.size(); ++r)
        m_typeList.setRowHeight(r, g.rowHeights.at(r - 1));
    m_typeList.setRedraw(true);
    m_typeList.refresh();

    m_entryList.setRedraw(false);
    InitGrid(QString(), m_entryList, -1, true, false, false);
    m_entryList.setGeometry(pixels(g.entryGrid));
    if (firstBuild) {
        m_entryList.setRows(1);
        m_entryList.setRowHeight(0, 0);
    }
    Fill_Grid5();
    m_entryList.setRedraw(true);
    m_entryList.refresh();
    // The grids overlap, so the entry grid has to lie on top to cover the type grid's right edge.
    m_entryView->raise();
}

void CodeTablesScreen::SelectCodeType() {
    // Another screen may be active, or the viewing right absent; then neither the shared search
    // bar and toolbar nor the entries are touched.
    if (!Host() || Host()->ActiveScreenId() != ScreenId::CodeTables || HasRight(RightCodeTablesView) <= 0)
        return;
    ShellEntry().Init_FrmSR();
    ToolbarsEntry().ArrangeToolbar();
    Fill_Grid5();
    ShellEntry().ResetSearchBox();
}

// Also refreshes m_tag, which the right and delete commands read as the type of the rows on show.
// Focus moves only to a visible view, so filling a hidden screen does not claim it.
void CodeTablesScreen::Fill_Grid5() {
    FillEntryList(m_entryList, ChosenCaption(), m_tag);
    if (m_entryView->isVisible())
        m_entryView->setFocus();
}

// Row 0 is the header and the active row can lie outside the list, so both cases become 0, which
// the callers treat as no choice.
int CodeTablesScreen::ChosenRow() const {
    const int row = m_typeList.activeRow();
    return row >= 1 && row < m_typeList.rows() ? row : 0;
}

QString CodeTablesScreen::ChosenCaption() const {
    const int row = ChosenRow();
    return row > 0 ? m_typeList.text(row, 2) : QString();
}

std::int64_t CodeTablesScreen::ChosenType() const {
    return CodeTypeOfCaption(ChosenCaption(), Startup().SpecCaption, Startup().ModelCaption);
}

void CodeTablesScreen::build(ScreenHost &host, bool firstBuild) {
    // A type list holding no more than its header is filled even when this is not the first build.
    Init_FrmLB(host, firstBuild || m_typeList.rows() <= 1);
}

QString CodeTablesScreen::viewRight() const { return RightCodeTablesView; }

void CodeTablesScreen::open() {
    SelectCodeType();
    ToolbarsEntry().ArrangeToolbar();
}

void CodeTablesScreen::opened() { ShellEntry().ResetSearchBox(); }

void CodeTablesScreen::searchTextChanged(const QString &text, SearchMode mode) {
    keepSearch(text, mode);
    FilterSearch_CodeTables(m_entryList, SearchWords(text));
}

// Lines the search bar up with the left edge of the entry grid; there is no position while no type
// is chosen or once the frame is gone.
std::optional<int> CodeTablesScreen::searchBarLeft() const {
    if (ChosenRow() == 0 || !m_frame)
        return std::nullopt;
    return m_frame->x() + m_entryList.geometry().x();
}

ToolbarPlan CodeTablesScreen::toolbarPlan() {
    if (ChosenRow() == 0)
        return std::monostate{};
    using TB = ToolbarButton;
    ScreenToolbar plan;
    plan.rightBlock = {ToolbarItem(TB::PX, QStringLiteral("排序"), {RightCodeTablesSort}),
                       ToolbarItem(TB::DEL, QStringLiteral("删除"), {RightCodeTablesDelete}),
                       ToolbarItem(TB::UPD, QStringLiteral("修改"), {RightCodeTablesModify}),
                       ToolbarItem(TB::ADD, QStringLiteral("新增"), {RightCodeTablesAdd})};
    // Only a post has rights to give; without 122 the button keeps its state.
    plan.besideBlock = ToolbarItem(TB::QX, QStringLiteral("权限"), {RightCodeTablesModify}).when(ChosenType() == CodeType::Post);
    return plan;
}

// True means the button belongs to this screen, not that anything was done: a missing right also
// ends in true, without a message from here.
bool CodeTablesScreen::run(ToolbarButton button) {
    switch (button) {
    case ToolbarButton::ADD:
        if (HasRight(RightCodeTablesAdd) > 0)
            EditEntry(true);
        return true;
    case ToolbarButton::UPD:
        if (HasRight(RightCodeTablesModify) > 0)
            EditEntry(false);
        return true;
    case ToolbarButton::PX:
        if (HasRight(RightCodeTablesSort) > 0) {
            ShowFrmb(*this);
            // The entries show in their saved order, here and in the lists
            // built from the code table.
            Fill_Grid5();
            followCodeTable();
        }
        return true;
    case ToolbarButton::DEL:
        if (HasRight(RightCodeTablesDelete) > 0)
            DeleteEntry();
        return true;
    case ToolbarButton::QX: ButtonQX_Click(*this); return true;
    default: return false;
    }
}

// Only a change needs a chosen row; adding goes straight to the dialog.
void CodeTablesScreen::EditEntry(bool adding) {
    if (!adding && !HasChosenEntryRow(m_entryList)) {
        ShowMessage(ChooseEntryRowText, QStringLiteral("h"));
        return;
    }
    ShowFrm4(Frm4Request::ForEntry(*this, adding));
    // Whatever the dialog did.
    followCodeTable();
}

void CodeTablesScreen::followCodeTable() {
    // The category filter and the product editor's choices list the code
    // table's entries in its order.
    ::Init_FrmFL();
    MasterDataEntry().Init_FzspGrids();
}

// Tests the tag and not the chosen caption, because the key and name passed on come from the
// loaded rows.
void ButtonQX_Click(CodeTablesScreen &screen) {
    if (HasRight(RightCodeTablesModify) <= 0)
        return;
    // Only a post has rights to give.
    if (ValWhole(screen.EntryTag()) != CodeType::Post)
        return;
    GridModel &list = screen.EntryList();
    if (!HasChosenEntryRow(list)) {
        ShowMessage(ChoosePostRowText, QStringLiteral("h"));
        return;
    }
    const int row = list.activeRow();
    DialogsEntry().Frmk_PostRights(ValWhole(list.text(row, EntryListColumn::Key)),
                                   list.text(row, EntryListColumn::Name));
}

void CodeTablesScreen::DeleteEntry() {
    // Read before the deletion, so the reload below works with the type the command started on.
    const std::int64_t codeType = ValWhole(EntryTag());
    {
        // The inner braces end the delete mode before the reloading begins, and the next pair
        // keeps the reload scope to the one call inside it.
        const ModeWordScope mode({std::nullopt, RecordCommand::Delete, std::nullopt});
        ConfirmDeleteRecord(m_entryList, MasterTable::Codes, codeType);
    }
    // The lists built from the code table follow it, deleted or not.
    {
        const ReloadScope reload;
        SettingsEntry().HuiYuanDengJi(std::optional<std::int64_t>(codeType));
    }
    followCodeTable();
}
