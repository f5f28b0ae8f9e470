/*
 * Joins the special-price grid to the search bar, the category filter, the toolbar and the save.
 * Finished cell edits go to the product cache as pending prices, and the 保存 button collects and
 * writes them, then refills the list. Searches and category changes both end in Filter_GridTJ,
 * which hides rows and never reloads them. The members named like the functions of the list and
 * save modules are thin wrappers that add this shop, the search text and the filter choice.
 */
#include "masterdata/specialpricesscreen.h"

#include "core/reentryguard.h"
#include "core/rights.h"
#include "core/searchwords.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "masterdata/specialpricelist.h"
#include "masterdata/specialpricesave.h"
#include "platform/twips.h"
#include "ui/entrypoints/shell.h"
#include "ui/entrypoints/toolbars.h"
#include "ui/gridview.h"
#include "ui/screenhost.h"
#include "ui/gridexport.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPointer>

namespace {

// Enter in the list goes back to the search box for the next code, and
// nowhere else: passed on, the list would open the cell's editor after it
// and take the next scan as a price.
class EnterGoesToSearchBox : public QObject {
public:
    EnterGoesToSearchBox(QFrame *frame, QObject *parent) : QObject(parent), m_frame(frame) {}

protected:
    // Returning true stops the key press before the grid sees it. Key_Return is the main key and
    // Key_Enter the keypad one, so both are tested; every other event takes the normal path.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // A disabled widget cannot hold the keyboard focus, so switching the frame off
                // makes anything inside it let go before the search box is reset. The frame is
                // switched on again straight after.
                m_frame->setEnabled(false);
                ShellEntry().ResetSearchBox();
                m_frame->setEnabled(true);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QFrame> m_frame;
};

} // namespace

// The sort numbers 1, 2 and 3 belong to the toolbar's PX1, PX2 and PX3: columns 16, 6 and 5 are
// 吊牌价, 款名 and 款号, as the button labels in toolbarPlan say. Change the two together.
SpecialPricesScreen::SpecialPricesScreen(ScreenHost &host)
    : ListScreen(host, ScreenId::SpecialPrices, QStringLiteral("FrmTJ"), QStringLiteral("GridTJ"),
                 RightSpecialPricesView,
                 {{1, SortBy(SortGrid::List, 16)}, {2, SortBy(SortGrid::List, 6)}, {3, SortBy(SortGrid::List, 5)}}),
      m_host(host) {
    m_view->installEventFilter(new EnterGoesToSearchBox(m_frame.data(), m_view));
    // Only a click on a data row's start date, end date or price moves the focus to the grid;
    // elsewhere the focus is left alone.
    QObject::connect(m_view, &GridView::click, m_view, [this](int, int) {
        const int row = m_list.activeRow();
        const int col = m_list.activeCol();
        if (row >= 1 && row < m_list.rows() &&
            (col == SpecialPriceColumn::From || col == SpecialPriceColumn::To || col == SpecialPriceColumn::Price))
            m_view->setFocus();
    });
    QObject::connect(m_view, &GridView::editEnd, m_view,
                     [this](int row, int col) { SetPendingSpecialPrice(m_list, row, col, Startup().ThisShopId); });
}

void SpecialPricesScreen::Init_FrmTJ(ScreenHost &host) {
    const QRect area = host.ScreenArea();
    // The frame reaches the category filter at the window's right border.
    const int filterLeft = TwipsToPixels(PixelsToTwips(area.x() + area.width()) - CategoryFilterWidth);
    placeFrame(QRect(area.x(), area.y(), filterLeft - area.x(), area.height()));
    LayOutSpecialPriceList(m_list);
}

void SpecialPricesScreen::Fill_GridTJ() {
    // The refill shows every listed product again, so a class left chosen in the filter would no
    // longer describe the rows on screen.
    CategoryLists &lists = CategoryFilter::of(m_host).lists();
    lists.selectRow(CategoryList::Majors, 0);
    lists.selectRow(CategoryList::Minors, 0);
    lists.selectRow(CategoryList::ColourGroups, 0);
    ::Fill_GridTJ(m_list, Startup().ThisShopType, Startup().ThisShopId);
}

void SpecialPricesScreen::Filter_GridTJ(int mode) {
    const bool scanning = searchMode() == SearchMode::Scan;
    // The leading :: is needed because the member function hides the free one of the same name.
    if (::Filter_GridTJ(m_list, mode, SearchWords(searchText()), scanning, CategoryFilter::of(m_host).lists().choice()))
        ShellEntry().ResetSearchBox();
}

void SpecialPricesScreen::open() {
    ShellEntry().Init_FrmSR();
    // The category filter is set up before Fill_GridTJ, which selects rows in its lists.
    CategoryFilter::of(m_host).Init_FrmFL();
    ToolbarsEntry().ArrangeToolbar();
    Fill_GridTJ();
}

void SpecialPricesScreen::opened() { ShellEntry().ResetSearchBox(); }

QList<QFrame *> SpecialPricesScreen::frames() const { return {m_frame.data(), CategoryFilter::of(m_host).frame()}; }

void SpecialPricesScreen::searchTextChanged(const QString &text, SearchMode mode) {
    // The text and mode are stored first because Filter_GridTJ reads them back through
    // searchText() and searchMode(). With the frame not shown they are only stored.
    keepSearch(text, mode);
    if (frameShown())
        Filter_GridTJ(0);
}

ToolbarPlan SpecialPricesScreen::toolbarPlan() {
    using TB = ToolbarButton;
    ScreenToolbar plan;
    plan.rightBlock = {ToolbarItem(TB::OK, QStringLiteral("保存"), {RightSpecialPricesSave}),
                       ToolbarItem(TB::XLS, QStringLiteral("导出"), {RightSpecialPricesExport}),
                       ToolbarItem(TB::PX1, QStringLiteral("吊牌价")),
                       ToolbarItem(TB::PX2, QStringLiteral("款名")),
                       ToolbarItem(TB::PX3, QStringLiteral("款号"))};
    return plan;
}

void SpecialPricesScreen::ExportSpecialPrices() {
    if (ListExportAllowed(m_list, RightSpecialPricesExport))
        ExportGrid(m_list, {QStringLiteral("商品特价")});
}

bool SpecialPricesScreen::run(ToolbarButton button) {
    if (button == ToolbarButton::XLS) {
        ExportSpecialPrices();
        return true;
    }
    if (button != ToolbarButton::OK)
        return false;
    if (HasRight(RightSpecialPricesSave) > 0)
        Save_ZLCP_TJSS();
    // The button counts as handled even when the right is lacking and nothing was saved.
    return true;
}

void SpecialPricesScreen::Save_ZLCP_TJSS() {
    // A second call while a save is still running returns at once, so the same pending prices are
    // not written twice.
    ReentryGuard guard(m_saving);
    if (!guard.entered())
        return;
    const std::vector<SpecialPriceWrite> writes = ReadSpecialPriceWrites(m_list);
    SaveResult<int> saved;
    {
        // The total is the number of data rows, not of writes: with 11 data rows and prices
        // pending in rows 3 and 9, the steps are 3 and 9 out of 11. The inner block ends the
        // progress display before the list is refilled.
        HostProgress progress(m_list.rows() - 1);
        saved = ::Save_ZLCP_TJSS(writes, [&progress](int row) { progress.step(row); });
    }
    // A failed save keeps the list and its typed prices as they are.
    if (!saved.rolledBack())
        Fill_GridTJ();
}
