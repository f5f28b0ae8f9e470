/*
 * Runs the shared behaviour of the stock document screens: opening, searching, toolbar commands,
 * restoring and saving. The line model, the one-row totals and the header hold the state, and the
 * panel, the value entry and the save draft all work from these same objects. A document key is
 * drawn once lines are kept or saved, goes into both the temporary copy and the draft, and is
 * cleared when the save succeeds. A save asks, checks stock, keeps a copy, reads the draft and
 * writes it, and resets the screen through a callback.
 */
#include "documents/stockdocumentscreen.h"

#include "core/documentkindrules.h"
#include "core/gridsetup.h"
#include "caches/cachelinks.h"
#include "caches/codecache.h"
#include "core/gridstock.h"
#include "core/messagebox.h"
#include "core/options.h"
#include "core/rights.h"
#include "documents/documentsave.h"
#include "documents/screenresets.h"
#include "documents/stockcheck.h"
#include "core/linegridcolumns.h"
#include "core/linerow.h"
#include "core/searchwords.h"
#include "core/startupvalues.h"
#include "documents/documentdeletion.h"
#include "documents/documentsearch.h"
#include "documents/documentpanel.h"
#include "documents/documenttotals.h"
#include "documents/linecommands.h"
#include "documents/tempdocumentstore.h"
#include "documents/valueentry.h"
#include "ui/entrypoints/shell.h"
#include "ui/entrypoints/toolbars.h"
#include "ui/gridview.h"
#include "ui/notice.h"
#include "ui/screenhost.h"

#include <QFrame>
#include <algorithm>

// A kind whose rules name no screen gets the stock-take's id.
StockDocumentFacts StockDocumentFactsOf(DocumentKind kind, DocNumberTarget numberTarget) {
    const DocumentKindRules &r = KindRulesOf(kind);
    return {r.screen.value_or(ScreenId::StockTake), kind, r.frameName, r.viewRight, r.saveRight, r.lineRight, r.series,
            numberTarget};
}

// The frame is declared before m_facts, so it reads facts.frameName before the move takes the
// parameter's contents. The line entry gets a function instead of a text, so each call reads the
// method the header holds at that moment.
StockDocumentScreen::StockDocumentScreen(ScreenHost &host, StockDocumentFacts facts)
    : DocumentScreen(facts.id, facts.kind), m_frame(host.NewScreenFrame(facts.frameName)), m_facts(std::move(facts)),
      m_lineEntry([this] { return header().method.caption; }) {
    // Both models have their columns before the panel is built on them.
    m_totals.setRows(1);
    m_totals.setCols(LineColumnsOf(m_facts.kind).columnCount);
    EnsureLineShape(m_lines, m_facts.kind);
    m_panel = std::make_unique<DocumentPanelView>(m_frame, m_facts.kind, m_lines, m_totals, host.PB1());
    m_panel->setClicked([this](PanelPart part) { HeaderButtonClick(part); });
    // A mark is kept at once: a restart before the next change keeps it.
    if (GridView *lines = m_panel->linesView())
        ConnectLineGridView(*lines, m_facts.kind,
                            [this] { SaveTempDocument(m_facts.kind, header(), m_lines, false); });
    InstallDocNumberTarget(m_facts.numberTarget, [this](const QString &number) {
        editHeader().number = number;
        headerChanged();
    });
}

// The installed callback captures this screen. Putting an empty one in its place keeps a later
// number from reaching a destroyed object.
StockDocumentScreen::~StockDocumentScreen() { InstallDocNumberTarget(m_facts.numberTarget, {}); }

void StockDocumentScreen::showNextNumber() { NextDocNumber(m_facts.series); }

void StockDocumentScreen::defaultEmployee() { SetDefaultEmployee(Startup().OperatorId, Startup().OperatorName); }

void StockDocumentScreen::placeSearchBarAndToolbar() {
    ShellEntry().Init_FrmSR();
    ToolbarsEntry().ArrangeToolbar();
}

// An exception in one step skips the steps after it; StockInPanel::open runs the same four in this
// order but guards each.
void StockDocumentScreen::open() {
    RefreshDateButton();
    showNextNumber();
    defaultEmployee();
    placeSearchBarAndToolbar();
}

void StockDocumentScreen::opened() { ShellEntry().ResetSearchBox(); }

void StockDocumentScreen::showAllLines() { ShowAllGridRows(m_lines); }

// The text is kept in every mode, but rows are filtered only in search mode while the frame is not
// hidden. m_frame is a QPointer and turns null when the frame is destroyed, hence the test before
// its use.
void StockDocumentScreen::searchTextChanged(const QString &text, SearchMode mode) {
    keepSearch(text, mode);
    if (mode == SearchMode::Search && m_frame && !m_frame->isHidden())
        FilterSearch_DocumentGrid(m_lines, m_facts.kind, SearchWords(text));
}

// The mode is not looked at: Enter takes the text as a code in any mode. The shop comes from the
// virtual scanShop, so a derived screen can scan against another one.
SearchEnter StockDocumentScreen::searchEntered(const QString &text, SearchMode) {
    return EnterSearchCode(m_facts.kind, m_lines, scanShop(), text);
}

std::int64_t StockDocumentScreen::scanShop() const { return Startup().ThisShopId; }

// The line commands get the button first, then the save, then the value entries. False means that
// none of them took it, so the caller may try elsewhere.
bool StockDocumentScreen::run(ToolbarButton button) {
    if (RunLineCommand(*this, button))
        return true;
    if (button == ToolbarButton::OK) {
        // Also when it stopped early, unless a short line took the focus.
        if (HasRight(m_facts.saveRight) <= 0 || SaveDocumentRow())
            ShellEntry().ResetSearchBox();
        return true;
    }
    const std::optional<ValueButton> value = ValueButtonOf(button);
    if (!value)
        return false;
    // The target points at the screen's own lines, totals and header, so it must not outlive the
    // screen.
    ValueEntryTarget target;
    target.kind = m_facts.kind;
    target.lines = &m_lines;
    target.totals = &m_totals;
    target.header = &header();
    target.sourceCaption = header().source.caption;
    target.method = header().method.caption;
    RunValueEntry(*value, m_facts.lineRight, std::move(target));
    return true;
}

ScreenToolbar LineCommandsToolbar(const StockDocumentFacts &facts, bool stockTake) {
    using TB = ToolbarButton;
    ScreenToolbar plan;
    plan.width = ToolbarWidth::Document;
    const QStringList line = {facts.lineRight};
    plan.rightBlock.push_back(ToolbarItem(TB::OK, QStringLiteral("保存"), {facts.saveRight}));
    // The stock-take has 插入 and 盈亏; stock-in and stock-out neither.
    if (stockTake)
        plan.rightBlock.push_back(ToolbarItem(TB::A2, QStringLiteral("插入"), line));
    // Only the first entry names std::pair; it fixes the element type of the list, and the other
    // braces convert to it.
    for (const auto &[button, caption] : {std::pair{TB::SL, QStringLiteral("数量")}, {TB::S1, QStringLiteral("减一")},
                                          {TB::A1, QStringLiteral("加一")}, {TB::DEL, QStringLiteral("删除")},
                                          {TB::UPD, QStringLiteral("修改")}, {TB::ADD, QStringLiteral("新增")}})
        plan.rightBlock.push_back(ToolbarItem(button, caption, line));
    // 盈亏 is passed no right, unlike the other buttons of this block.
    if (stockTake)
        plan.rightBlock.push_back(ToolbarItem(TB::JG, QStringLiteral("盈亏")));
    return plan;
}

// Every button but 保存 asks for the line right, the payment button included.
ScreenToolbar PriceDocumentToolbar(const StockDocumentFacts &facts, const QString &moneyCaption) {
    using TB = ToolbarButton;
    ScreenToolbar plan;
    plan.width = ToolbarWidth::Document;
    const QStringList line = {facts.lineRight};
    plan.rightBlock = {ToolbarItem(TB::OK, QStringLiteral("保存"), {facts.saveRight}),
                       ToolbarItem(TB::SS, moneyCaption, line),
                       ToolbarItem(TB::ZJ, QStringLiteral("价格"), line),
                       ToolbarItem(TB::ZK, QStringLiteral("折扣"), line),
                       ToolbarItem(TB::SL, QStringLiteral("数量"), line),
                       ToolbarItem(TB::DEL, QStringLiteral("删除"), line),
                       ToolbarItem(TB::UPD, QStringLiteral("修改"), line),
                       ToolbarItem(TB::ADD, QStringLiteral("新增"), line)};
    return plan;
}

// The lines are replaced in any case, the header only when its row was found; otherwise the screen
// keeps the header it shows.
void StockDocumentScreen::LoadRestoredDocument(const RestoredDocument &document) {
    if (document.headerFound) {
        DocumentHeader &header = editHeader();
        header.date.caption = document.date.caption;
        header.employee.tag = document.employee.tag;
        header.employee.caption = document.employee.caption;
        // For the other kinds the shop already on the screen stays.
        if (m_facts.kind == DocumentKind::Wholesale) {
            header.shop.tag = document.shop.tag;
            header.shop.caption = document.shop.caption;
        }
        header.party.tag = document.party.tag;
        header.party.caption = document.party.caption;
        header.remark.caption = document.remark.caption;
        headerChanged();
    }
    m_lines.setRedraw(false);
    m_lines.setCols(std::max(m_lines.cols(), LineColumnsOf(m_facts.kind).columnCount));
    // Cutting back to the heading row first drops the old lines, so that none of their cells
    // remain under the restored ones.
    m_lines.setRows(1);
    // Row 0 is the heading: three restored lines make four rows, and the loop fills rows 1 to 3.
    m_lines.setRows(1 + static_cast<int>(document.lines.size()));
    int r = 0;
    for (const RestoredLine &line : document.lines) {
        LineRow row(m_lines, m_facts.kind, ++r);
        row.setNumberText(line.number);
        row.setProduct(line.productId, line.cacheIndex, line.productKey, line.styleNo, line.styleName);
        row.setVariant(line.sizeName, line.colourName, line.variantKey);
        row.setStockText(line.stock);
        row.setQuantityText(line.quantity);
        row.setTagPriceText(line.tagPrice);
        row.setDiscountText(line.discount);
        row.setPriceText(line.price);
        row.setAmountText(line.amount);
    }
    m_lines.setRedraw(true);
    // The totals are worked out from the lines just written, not taken from the restored document.
    UpdateDocumentTotals(m_facts.kind, m_lines, m_totals);
}

// True covers an empty grid, a declined question, a failed stock check and a save that ended
// without a short row. Only a row reported through focusShortageRow gives false.
bool StockDocumentScreen::SaveDocumentRow() {
    const DocumentKind kind = m_facts.kind;
    if (m_lines.rows() <= 1)
        return true;
    if (ShowMessage(QStringLiteral("||请 确 认 是 否 保 存 ？"), QStringLiteral("?")) != 1)
        return true;
    // The shop whose stock the lines take: a stock-out's from-shop when it
    // names a shop, else this shop.
    std::int64_t shop = Startup().ThisShopId;
    if (kind == DocumentKind::StockOut && Find_ZLK1Index(ShopCodeType, header().shop.key()) != 0)
        shop = header().shop.key();
    // The stock figures in the lines may have aged since they were entered, so they are read again
    // before the check below. Counted kinds are checked without this refresh.
    if (kind == DocumentKind::StockOut || kind == DocumentKind::Wholesale)
        RefreshGridStock(shop, kind, m_lines, CachedStockReader());
    if (kind == DocumentKind::StockOut || kind == DocumentKind::Wholesale || KindRulesOf(kind).counted())
        if (Check_KCSS(shop, m_lines) != 0)
            return true;
    // The copy carries the key before the save: were it left after the
    // commit, the next start knows its document as saved.
    if (m_documentKey == 0)
        m_documentKey = DrawDocumentKey();
    SaveTempDocument(kind, header(), m_lines, false);
    DocumentDraft draft = ReadDocumentDraft(kind, m_lines, &m_totals, header(), CurrentOptions());
    draft.documentKey = m_documentKey;
    // The save only notes the row. The focus moves after the progress block has ended, when the
    // window's commands are no longer held.
    int shortRow = 0;
    SaveCallbacks callbacks;
    callbacks.focusShortageRow = [&shortRow](int row) { shortRow = row; };
    // This reset runs inside SaveDocument, so the lines can already be down to the heading row
    // when the call returns; the row count test further down looks for that.
    callbacks.afterSave = [this, kind] {
        ResetDocumentScreen(kind, m_lines, m_totals, editHeader());
        headerChanged();
        return true;
    };
    bool saved = false;
    {
        // The window's commands wait while the save lets events run.
        HostProgress progress(static_cast<int>(draft.lines.size()));
        // The callback refers to progress, which ends with this block, so the callbacks must not
        // be used after it.
        callbacks.progress = [&progress](int done) { progress.step(done); };
        saved = SaveDocument(draft, callbacks).saved();
    }
    // The next document has to draw a key of its own; a failed save keeps the present one.
    if (saved)
        m_documentKey = 0;
    // An emptied stock-take lays its toolbar out again.
    if (KindRulesOf(kind).counted() && m_lines.rows() <= 1)
        ToolbarsEntry().ArrangeToolbar();
    if (shortRow > 0) {
        focusLine(shortRow);
        return false;
    }
    return true;
}

// An empty document draws no key. Once drawn, the key stays even if all lines are deleted, until a
// save succeeds.
std::int64_t StockDocumentScreen::keyForCopy(const GridModel &lines) {
    if (m_documentKey == 0 && lines.rows() > 1)
        m_documentKey = DrawDocumentKey();
    return m_documentKey;
}

// Acts only when the state changes: the answers refused, refused, taken show the notice once and
// then hide it.
void StockDocumentScreen::copyKept(bool kept) {
    if (!kept && !m_copyRefused)
        ShowNotice(NoticeNoRight, TempDocumentRefusedNotice);
    else if (kept && m_copyRefused)
        HideNotice(TempDocumentRefusedNotice);
    m_copyRefused = !kept;
}

// The heading row and rows beyond the grid are ignored. A height of 0 means the row is hidden, and
// it must be shown again before it can be scrolled into view.
void StockDocumentScreen::focusLine(int row) {
    if (row < 1 || row >= m_lines.rows())
        return;
    // A line hidden by a search shows again with the others.
    if (m_lines.rowHeight(row) == 0)
        showAllLines();
    m_lines.setActiveCell(row, 1);
    m_lines.ensureVisible(row, 1);
    if (GridView *view = m_panel->linesView())
        view->setFocus();
}
