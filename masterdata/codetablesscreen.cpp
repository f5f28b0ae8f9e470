#include "masterdata/codetablesscreen.h"

#include "core/gridsetup.h"
#include "core/rights.h"
#include "core/vocabulary.h"
#include "masterdata/codetypes.h"
#include "masterdata/entrylist.h"
#include "platform/twips.h"
#include "ui/gridheader.h"
#include "ui/gridview.h"
#include "ui/screenhost.h"

#include <QFrame>
#include <memory>

namespace {

constexpr int TypeGridWidth = 1500;
constexpr int TypeRowHeight = 36;

std::unique_ptr<CodeTablesScreen> &theScreen() {
    static std::unique_ptr<CodeTablesScreen> screen;
    return screen;
}

QRect pixels(const QRect &twips) { return TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()); }

} // namespace

CodeTablesGeometry LayoutCodeTablesScreen(int frameWidthTwips, int frameHeightTwips, int typeRows,
                                          bool screenColourFound) {
    CodeTablesGeometry g;
    g.typeGrid = QRect(-15, -15, TypeGridWidth, frameHeightTwips + 30);
    const int entryLeft = g.typeGrid.x() + g.typeGrid.width() - 30;
    g.entryGrid = QRect(entryLeft, g.typeGrid.y(), frameWidthTwips - entryLeft + 45, g.typeGrid.height());
    if (typeRows < 1)
        return g;
    const int h = g.typeGrid.height();
    const int base = h / typeRows / TwipsPerPixel;
    for (int i = 1; i < typeRows; ++i)
        g.rowHeights << base;
    const int sum = base * (typeRows - 1);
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

CodeTablesScreen *CodeTablesScreen::instance() { return theScreen().get(); }

CodeTablesScreen::CodeTablesScreen(ScreenHost &host) {
    m_frame = host.ScreenFrame(QStringLiteral("FrmLB"));
    m_typeView = new GridView(m_frame);
    m_typeView->setObjectName(QStringLiteral("Grid1"));
    m_typeView->setModel(&m_typeList);
    m_entryView = new GridView(m_frame);
    m_entryView->setObjectName(QStringLiteral("Grid5"));
    m_entryView->setModel(&m_entryList);
    ConnectGridChrome(m_entryView, host.PB1());
    m_typeList.setReadOnly(true);
    m_entryList.setReadOnly(true);
    QObject::connect(m_typeView, &GridView::click, m_typeView, [this](int row, int) {
        if (row >= 1)
            SelectCodeType();
    });
}

void CodeTablesScreen::fillTypeList() {
    InitGrid(QStringLiteral("| C0000 | C0010 "), m_typeList, TypeRowHeight, true, false, false);
    m_typeList.setRows(1);
    m_typeList.setCols(3);
    m_typeList.setRowHeight(0, 0);
    m_typeList.setColumnWidth(0, 0);
    m_typeList.setColumnWidth(1, 0);
    m_typeList.setColumnAlignment(2, GridAlign::CenterCenter);
    for (const CodeTypeRow &row : CodeTypeRows(SpecCaption, ModelCaption))
        m_typeList.addItem(u'\t' + row.caption);
    // The first type is chosen until the user picks another.
    m_typeList.setActiveCell(1, 2);
}

void CodeTablesScreen::Init_FrmLB(ScreenHost &host, bool firstBuild) {
    const QRect area = host.ScreenArea();
    m_frame->setGeometry(area);
    m_frame->setAutoFillBackground(true);
    QPalette colours = m_frame->palette();
    colours.setColor(QPalette::Window, host.MainWidget()->palette().color(QPalette::Window));
    m_frame->setPalette(colours);

    const CodeTablesGeometry g = LayoutCodeTablesScreen(PixelsToTwips(area.width()), PixelsToTwips(area.height()),
                                                        static_cast<int>(CodeTypeRows(SpecCaption, ModelCaption).size()),
                                                        ScreenColourFound == 1);
    m_typeList.setRedraw(false);
    m_typeList.setGeometry(pixels(g.typeGrid));
    if (firstBuild)
        fillTypeList();
    m_typeList.setScrollBars(GridScrollBars::None);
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
    m_entryView->raise();
}

void CodeTablesScreen::SelectCodeType() {
    if (CurrentScreen != ScreenTitle::CodeTablesScreen || HasRight(RightCodeTablesView) <= 0)
        return;
    EntryPoints &call = Subsystems();
    call.shell.Init_FrmSR();
    call.toolbars.ArrangeToolbar();
    Fill_Grid5();
    call.shell.ResetSearchBox();
}

void CodeTablesScreen::Fill_Grid5() {
    FillEntryList(m_entryList, ChosenCaption(), m_tag);
    if (m_entryView->isVisible())
        m_entryView->setFocus();
}

QString CodeTablesScreen::ChosenCaption() const {
    const int row = m_typeList.activeRow();
    return row >= 1 && row < m_typeList.rows() ? m_typeList.text(row, 2) : QString();
}

CodeTablesView CodeTablesScreen::View() const {
    CodeTablesView view;
    view.shown = m_frame && m_frame->isVisible();
    const int row = m_typeList.activeRow();
    view.chosenRow = row >= 1 && row < m_typeList.rows() ? row : 0;
    view.chosenType = CodeTypeOfCaption(ChosenCaption(), SpecCaption, ModelCaption);
    if (m_frame)
        view.entryGridLeft = m_frame->x() + m_entryList.geometry().x();
    return view;
}

void BuildCodeTablesScreen(ScreenHost &host, bool firstBuild) {
    std::unique_ptr<CodeTablesScreen> &screen = theScreen();
    // A new main window (tests build several) gets a screen of its own.
    if (!screen || screen->m_frame != host.ScreenFrame(QStringLiteral("FrmLB")))
        screen.reset(new CodeTablesScreen(host));
    screen->Init_FrmLB(host, firstBuild || screen->m_typeList.rows() <= 1);
}
