#include "core/clock.h"
#include "core/gridsetup.h"
#include "core/modewords.h"
#include "core/rights.h"
#include "documents/documentdates.h"
#include "documents/documentpanel.h"
#include "documents/documenttotals.h"
#include "documents/panellayout.h"
#include "documents/panelrestore.h"
#include "documents/purchasepanel.h"
#include "documents/stockinpanel.h"
#include "documents/stockoutpanel.h"
#include "documents/stocktakepanel.h"
#include "documents/tempdocumentstore.h"
#include "documents/wholesalepanel.h"
#include "tests/dialogs/dialogsteps.h"
#include "tests/documents/linefixture.h"
#include "tests/support/entrypointrecorder.h"
#include "tests/support/programstate.h"
#include "tests/support/testscreenhost.h"
#include "ui/commandbutton.h"
#include "ui/entrypoints/dialogs.h"
#include "ui/gridview.h"

#include <QFrame>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace {

using DK = DocumentKind;
using P = PanelPart;

// ---- the line grids' columns ----

// The shown columns of a layout text as "caption:width" (a share as
// written, pixels as a whole number).
QString shownColumns(const QString &layout) {
    // Turns a layout text into one line that can be compared. Hidden pieces and those of width 0
    // are left out, so a column removed by an option shows up as missing. A share prints without
    // trailing zeros, as 0.12, and a pixel width without decimals, as 50.
    QStringList out;
    for (const ColumnLayoutPiece &piece : ReadColumnLayout(layout)) {
        if (piece.hidden || piece.width == 0)
            continue;
        out << piece.caption + u':' + (piece.fraction ? QString::number(piece.width) : QString::number(piece.width, 'f', 0));
    }
    return out.join(u' ');
}

struct GridCase {
    DK kind;
    bool spec;
    bool model;
    // Counting in a single row has no 合计 column, and the name column takes over its share: 0.26 +
    // 0.06 = 0.32 with both options on, 0.28 + 0.07 = 0.35 with both off.
    bool singleRow;
    const char *shown;
};

class StockGridLayoutTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(StockGridLayoutTest, ShowsTheColumnsOfTheOptionsAndMethodAtTheirWidths) {
    // The layout takes these captions from the startup values, so they are set before it is asked
    // for. The expected texts hold the same words.
    const GridCase &c = GetParam();
    EditStartup().StyleNoCaption = QStringLiteral("款号");
    EditStartup().StyleNameCaption = QStringLiteral("款名");
    EditStartup().SpecCaption = QStringLiteral("规格");
    EditStartup().ModelCaption = QStringLiteral("型号");
    const QString layout = StockGridLayout(c.kind, c.spec, c.model, c.singleRow);
    EXPECT_EQ(shownColumns(layout), QString::fromUtf8(c.shown));
    // Every column of the kind's lines has its cell.
    EXPECT_EQ(ReadColumnLayout(layout).size(), LineColumnsOf(c.kind).columnCount - 1);
}

// An option that is off drops its column and the others get wider: the narrow columns of a
// stock-in are 0.08 with both options on and 0.1 with none. With one option on it does not matter
// which: a stock-out gets 0.09 for spec as for model.
INSTANTIATE_TEST_SUITE_P(
    Panels, StockGridLayoutTest,
    ::testing::Values(
        GridCase{DK::StockTake, true, true, false,
                 "序号:50 款号:0.12 款名:0.26 规格:0.06 型号:0.06 库存数:0.06 盘点数:0.09 合计:0.06 盈亏数:0.09 吊牌价:0.06"},
        GridCase{DK::StockTake, true, true, true,
                 "序号:50 款号:0.12 款名:0.32 规格:0.06 型号:0.06 库存数:0.06 盘点数:0.09 盈亏数:0.09 吊牌价:0.06"},
        GridCase{DK::StockTake, true, false, false,
                 "序号:50 款号:0.12 款名:0.26 规格:0.07 库存数:0.07 盘点数:0.1 合计:0.06 盈亏数:0.1 吊牌价:0.07"},
        GridCase{DK::StockTake, false, true, true,
                 "序号:50 款号:0.12 款名:0.32 型号:0.07 库存数:0.07 盘点数:0.1 盈亏数:0.1 吊牌价:0.07"},
        GridCase{DK::StockTake, false, false, false,
                 "序号:50 款号:0.13 款名:0.28 库存数:0.08 盘点数:0.1 合计:0.07 盈亏数:0.1 吊牌价:0.08"},
        GridCase{DK::StockTake, false, false, true, "序号:50 款号:0.13 款名:0.35 库存数:0.08 盘点数:0.1 盈亏数:0.1 吊牌价:0.08"},
        GridCase{DK::StockIn, true, true, false,
                 "序号:50 款号:0.12 款名:0.32 规格:0.08 型号:0.08 库存数:0.08 入库数:0.08 吊牌价:0.08"},
        GridCase{DK::StockIn, false, false, false, "序号:50 款号:0.12 款名:0.4 库存数:0.1 入库数:0.1 吊牌价:0.1"},
        GridCase{DK::StockOut, true, false, false, "序号:50 款号:0.12 款名:0.35 规格:0.09 库存数:0.09 出库数:0.09 吊牌价:0.09"},
        GridCase{DK::StockOut, false, true, false, "序号:50 款号:0.12 款名:0.35 型号:0.09 库存数:0.09 出库数:0.09 吊牌价:0.09"},
        GridCase{DK::Wholesale, true, true, false,
                 "序号:50 款号:0.12 款名:0.24 规格:0.08 型号:0.08 批发数:0.08 吊牌价:0.08 折扣:0.08 批发价:0.08"},
        GridCase{DK::Wholesale, false, false, false, "序号:50 款号:0.12 款名:0.32 批发数:0.1 吊牌价:0.1 折扣:0.1 批发价:0.1"},
        GridCase{DK::Purchase, true, false, false,
                 "序号:50 款号:0.12 款名:0.27 规格:0.09 采购数:0.09 吊牌价:0.09 折扣:0.09 采购价:0.09"},
        GridCase{DK::Purchase, false, true, false,
                 "序号:50 款号:0.12 款名:0.27 型号:0.09 采购数:0.09 吊牌价:0.09 折扣:0.09 采购价:0.09"},
        GridCase{DK::Purchase, false, false, false, "序号:50 款号:0.12 款名:0.32 采购数:0.1 吊牌价:0.1 折扣:0.1 采购价:0.1"}));

TEST(StockGridCellsTest, HiddenColumnsKeepTheirCaptionsAndKinds) {
    // Line entry and saving find 盈亏金额, 吊牌金额 and the amounts by place;
    // the codes give the number formats the totals copy.
    const QList<ColumnLayoutPiece> take = ReadColumnLayout(StockGridLayout(DK::StockTake, true, true));
    // A piece's place in the list is its column less one, so place 13 is column 14. value() gives
    // an empty piece when the list is too short, so a missing column fails the comparison instead
    // of ending the run.
    EXPECT_EQ(take.value(13).caption, QStringLiteral("盈亏金额"));
    EXPECT_EQ(take.value(13).kind, u'R');
    const QList<ColumnLayoutPiece> out = ReadColumnLayout(StockGridLayout(DK::StockOut, true, true));
    EXPECT_EQ(out.value(11).kind, u'D');
    EXPECT_EQ(out.value(13).caption, QStringLiteral("吊牌金额"));
    const QList<ColumnLayoutPiece> buy = ReadColumnLayout(StockGridLayout(DK::Purchase, true, true));
    EXPECT_EQ(buy.value(14).caption, QStringLiteral("采购金额"));
    EXPECT_EQ(buy.value(12).kind, u'D');
    // A retail sale has no layout here, and the answer is an empty text.
    EXPECT_TRUE(StockGridLayout(DK::RetailSale, true, true).isEmpty());
}

// ---- the header ----

struct HeaderCase {
    DK kind;
    std::vector<P> shown; // left to right
    int remarkRight;      // twips, of a 15000-wide frame
    int totalsHeight;
};

class PanelHeaderLayoutTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(PanelHeaderLayoutTest, ShowsItsFieldsLeftToRightAndHidesTheEmployee) {
    const HeaderCase &c = GetParam();
    PanelLayoutInput in;
    in.kind = c.kind;
    in.width = 15000;
    in.height = 7500;
    // The caption sizes are handed in as plain numbers, so the plan depends on no font and the
    // expected boxes can be added up by hand.
    in.captionWidth.fill(600);
    in.captionHeight = 210;
    const PanelLayout plan = PlanPanelLayout(in);

    // Collected in the order of the enum, then sorted by left edge, so the comparison is about
    // places on the frame and not about the order in which the parts are declared. Captions are
    // skipped, as the expected list names fields and buttons.
    std::vector<std::pair<int, P>> shown;
    for (int i = 0; i < PanelPartCount; ++i) {
        const auto part = static_cast<P>(i);
        if (plan.isShown(part) && !IsPanelCaption(part))
            shown.emplace_back(plan.at(part).left, part);
    }
    std::sort(shown.begin(), shown.end());
    std::vector<P> order;
    for (const auto &s : shown)
        order.push_back(s.second);
    EXPECT_EQ(order, c.shown);

    // A margin of 60, the caption's 600 and a gap of 60 put the number at 720. Its width of 1500,
    // a gap of 120, the next caption and another 60 put the date at 3000.
    EXPECT_EQ(plan.at(P::Number), (PanelBox{720, 135, 1500, 375}));
    EXPECT_EQ(plan.at(P::Date).left, 720 + 1500 + 120 + 600 + 60);
    EXPECT_EQ(plan.at(P::Date).width, 1650);
    // The employee has a box but is not shown. The field after the date gets the same left edge,
    // so showing both would put one on top of the other.
    EXPECT_TRUE(plan.isPlaced(P::Employee));
    EXPECT_FALSE(plan.isShown(P::Employee));
    EXPECT_FALSE(plan.isShown(P::EmployeeCaption));
    EXPECT_FALSE(plan.isShown(P::Shop));
    EXPECT_FALSE(plan.isShown(P::SecondShop));
    // The field after the date stands where the employee's would.
    const P afterDate = c.shown[2];
    EXPECT_EQ(plan.at(afterDate).left, plan.at(P::Employee).left);
    EXPECT_EQ(plan.at(P::Remark).right(), c.remarkRight);
    // A caption 210 high that starts at 210 has equal room above and below it in the band of 630.
    EXPECT_EQ(plan.at(P::RemarkCaption).top, 210);

    EXPECT_EQ(plan.band, (PanelBox{0, 0, 15000, 630}));
    // The grid reaches 15 twips, one pixel, past the frame on the left, the right and at the
    // bottom, so its outer border falls outside. With a height of 420 it starts at 7500 - 420 + 15
    // = 7095 and ends at 7515.
    EXPECT_EQ(plan.totals, (PanelBox{-15, 7500 - c.totalsHeight + 15, 15030, c.totalsHeight}));
    EXPECT_EQ(plan.lines.top, 615);
    EXPECT_EQ(plan.lines.width, 15030);
    // The 420 stands for the purchase as well, though its totals are 450 high. The lines end at
    // 7110 for the five kinds: 15 below the top of the totals, or 45 below it for a purchase,
    // whose totals start at 7065.
    EXPECT_EQ(plan.lines.bottom(), 7500 - 420 + 30);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, PanelHeaderLayoutTest,
    ::testing::Values(HeaderCase{DK::StockTake, {P::Number, P::Date, P::Method, P::Remark, P::AllProducts}, 15000 - 60 - 1200 - 60, 420},
                      HeaderCase{DK::StockIn, {P::Number, P::Date, P::Method, P::Remark, P::Source}, 15000 - 60 - 1800 - 60, 420},
                      HeaderCase{DK::StockOut, {P::Number, P::Date, P::Method, P::Remark}, 15000 - 60, 420},
                      HeaderCase{DK::Wholesale, {P::Number, P::Date, P::Party, P::Remark}, 15000 - 60, 420},
                      HeaderCase{DK::Purchase, {P::Number, P::Date, P::Party, P::Remark}, 15000 - 60, 450}));

TEST(PanelHeaderWidthsTest, TheRightEndButtonsAndThePartiesHaveTheirWidths) {
    // One input serves the kinds in turn. What is not set again, such as the caption widths,
    // carries over from one plan to the next.
    PanelLayoutInput in;
    in.width = 15000;
    in.height = 7500;
    in.captionWidth.fill(600);
    in.kind = DK::StockTake;
    EXPECT_EQ(PlanPanelLayout(in).at(P::AllProducts), (PanelBox{15000 - 60 - 1200, 135, 1200, 375}));
    in.kind = DK::StockIn;
    EXPECT_EQ(PlanPanelLayout(in).at(P::Source), (PanelBox{15000 - 60 - 1800, 135, 1800, 375}));
    in.kind = DK::Wholesale;
    EXPECT_EQ(PlanPanelLayout(in).at(P::Party).width, 1800);
    in.kind = DK::Purchase;
    EXPECT_EQ(PlanPanelLayout(in).at(P::Party).width, 3000);
    // A frame too narrow for the remark gives it no width, never less.
    in.width = 3000;
    // With captions of 600 the date already starts at 3000, where this frame ends. The room left
    // for the remark would be negative and is cut to 0.
    EXPECT_EQ(PlanPanelLayout(in).at(P::Remark).width, 0);
}

// ---- the date rules ----

enum class DateStep { LayOut, Refresh, Pick };
// One date before and after a step: LayOut is a panel laid out again, Refresh its opening, Pick
// the user's choice. darkRed describes the state before the step and means a chosen date, one that
// no longer follows today.
struct DateCase {
    DK kind;
    DateStep step;
    const char *caption;
    bool darkRed;
    const char *expected;
    bool expectedDarkRed;
};

class DocumentDateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(DocumentDateTest, FollowsTheKindsRuleAcrossMidnight) {
    const DateCase &c = GetParam();
    const QDate today(2026, 12, 17); // the document was begun on the 16th
    DocumentHeader header;
    header.date.caption = QString::fromLatin1(c.caption);
    // Dark red and following today are opposites, so one flag of the case sets both. For Pick the
    // caption serves twice, as the date shown before and as the day picked, and the step sets the
    // colour anew.
    header.followsToday = !c.darkRed;
    switch (c.step) {
    case DateStep::LayOut: LayOutDocumentDate(c.kind, header, today); break;
    case DateStep::Refresh: RefreshDocumentDate(c.kind, header, today); break;
    case DateStep::Pick: PickDocumentDate(header, QDate::fromString(QString::fromLatin1(c.caption), Qt::ISODate), today); break;
    }
    EXPECT_EQ(header.date.caption, QString::fromLatin1(c.expected));
    EXPECT_EQ(HeaderForeColour(header, header.date), c.expectedDarkRed ? DarkRedColour : BlackColour);
}

// The same purchase date of the 16th stays black under LayOut and turns dark red under Refresh. A
// purchase begun before midnight thus comes through a rebuild unchanged and takes its new colour
// at the next opening.
INSTANTIATE_TEST_SUITE_P(
    Panels, DocumentDateTest,
    ::testing::Values(
        // Opening: stock-take, stock-in and stock-out move a black date on.
        DateCase{DK::StockTake, DateStep::Refresh, "2026-12-16", false, "2026-12-17", false},
        DateCase{DK::StockIn, DateStep::Refresh, "2026-12-16", false, "2026-12-17", false},
        DateCase{DK::StockOut, DateStep::Refresh, "2026-12-16", true, "2026-12-16", true},
        // Wholesale and purchase keep it and show it dark red.
        DateCase{DK::Wholesale, DateStep::Refresh, "2026-12-16", false, "2026-12-16", true},
        DateCase{DK::Purchase, DateStep::Refresh, "2026-12-16", false, "2026-12-16", true},
        DateCase{DK::Purchase, DateStep::Refresh, "2026-12-17", true, "2026-12-17", false},
        DateCase{DK::Wholesale, DateStep::Refresh, "", false, "2026-12-17", false},
        // A rebuild: a black date moves to today, a chosen one stays; the
        // purchase's only when empty.
        DateCase{DK::StockTake, DateStep::LayOut, "2026-12-16", false, "2026-12-17", false},
        DateCase{DK::Wholesale, DateStep::LayOut, "2026-12-10", true, "2026-12-10", true},
        DateCase{DK::StockIn, DateStep::LayOut, "2026-12-10", true, "2026-12-10", true},
        DateCase{DK::Purchase, DateStep::LayOut, "2026-12-16", false, "2026-12-16", false},
        DateCase{DK::Purchase, DateStep::LayOut, "", false, "2026-12-17", false},
        // A chosen date is dark red unless it is today.
        DateCase{DK::StockTake, DateStep::Pick, "2026-12-17", true, "2026-12-17", false},
        DateCase{DK::Wholesale, DateStep::Pick, "2026-12-01", false, "2026-12-01", true}));

// ---- the panels ----

template <typename T> constexpr ScreenId idOf() {
    // Ties a panel class to its screen. The last branch takes any other type, so a further panel
    // without a branch of its own would be registered and looked up as the purchase.
    if constexpr (std::is_same_v<T, StockTakePanel>)
        return ScreenId::StockTake;
    else if constexpr (std::is_same_v<T, StockInPanel>)
        return ScreenId::StockIn;
    else if constexpr (std::is_same_v<T, StockOutPanel>)
        return ScreenId::StockOut;
    else if constexpr (std::is_same_v<T, WholesalePanel>)
        return ScreenId::Wholesale;
    else
        return ScreenId::Purchase;
}

// The cached shop of LineFixture with stock-taking and stock-in methods, a
// light main window and stand-ins for the other subsystems.
class DocumentPanelTest : public LineFixture {
protected:
    static constexpr std::int64_t MultiRowKey = 11000132;
    static constexpr std::int64_t SingleRowKey = 11000133;
    static constexpr std::int64_t BoughtIn = 11000104;
    static constexpr std::int64_t Transfer = 11000105;
    static constexpr std::int64_t Clerk = 10000005;

    DocumentPanelTest() {
        // Documents store a method by its key, and the caption is looked up in these code rows.
        // They go in before the cache loads, or a restored method would have no name.
        code(StockTakeMethodCodeType, MultiRowKey, StockTakeDisplay::MultiRow);
        code(StockTakeMethodCodeType, SingleRowKey, StockTakeDisplay::SingleRow);
        code(StockInMethodCodeType, BoughtIn, QStringLiteral("采购入库"));
        code(StockOutMethodCodeType, Transfer, QStringLiteral("调拨出库"));
        Load_ZLK1Cache();
        EditStartup().ThisShopName = QStringLiteral("南门店");
        EditStartup().OperatorId = Clerk;
        EditStartup().OperatorName = QStringLiteral("李娜");
        // Reads the member at the time of the question, so a test can grant or take away a right
        // while a panel is open. The lambda holds the fixture's address, which is why the
        // destructor has to take the reader out.
        SetOperatorRightsReader([this](std::int64_t) { return rights; });
        options.setChecked(OptionCheck::UseSpec, true);
        options.setChecked(OptionCheck::UseModel, true);
        recorder.standIn();
        host = std::make_unique<TestScreenHost>();
    }
    ~DocumentPanelTest() override {
        // The host goes first, so its screens are destroyed while the rights reader can still be
        // asked.
        host.reset();
        SetOperatorRightsReader({});
    }

    // A panel made and built as the window's first build makes it, then
    // opened from the side bar on the shown window.
    template <typename T> T &firstBuild() {
        // The cast is not checked: registerPanel<T>() must have run with the same T. The argument
        // true marks the first build, the one that brings back a stored document, so a test stores
        // its document before it calls this.
        auto &panel = static_cast<T &>(*host->screen(idOf<T>()));
        panel.build(*host, true);
        openShown(panel);
        return panel;
    }
    // The screen opened on the window, shown and laid out.
    void openShown(Screen &screen) {
        host->OpenScreen(screen.id());
        // A failed assertion here leaves this function but not the test that called it.
        ASSERT_TRUE(ShowLaidOut(*host));
        for (QFrame *frame : screen.frames())
            EXPECT_TRUE(frame->isVisible()) << frame->objectName().toStdString();
    }
    // A header button clicked as the user clicks it.
    static void click(StockDocumentScreen &panel, PanelPart part) {
        CommandButton *button = panel.panel().button(part);
        // QTest hands the click straight to the widget, so without this check a button that a user
        // could not get at would still seem to work.
        ASSERT_TRUE(Reachable(button));
        QTest::mouseClick(button, Qt::LeftButton);
    }
    template <typename T> void registerPanel() {
        RegisterScreen<T>(idOf<T>(), BuildStep::FrmCG);
    }

    static TempDocumentLine storedLine(std::int64_t product, std::int64_t variant, const QString &quantity,
                                       const QString &price = {}) {
        // Sets what the kinds have in common. The counted figures, the marks and the all-products
        // flag keep their defaults, and a test that needs them sets them on the returned line.
        TempDocumentLine line;
        line.productKey = NumberText(product);
        line.variantKey = NumberText(variant);
        line.quantity = quantity;
        line.price = price;
        return line;
    }
    static void store(DK kind, const TempDocument &document) { ASSERT_TRUE(WriteTempDocument(kind, document, false)); }

    // The parties' browse rights and the five screens' view rights.
    static inline const QString ClerkRights = QStringLiteral("150,160,200,210,220,230,240");
    QString rights = ClerkRights;
    EntryPointRecorder recorder;
    std::unique_ptr<TestScreenHost> host;
};

TEST_F(DocumentPanelTest, EachPanelShowsItsModelsAndItsHeaderOnItsButtons) {
    registerPanel<StockTakePanel>();
    registerPanel<StockInPanel>();
    registerPanel<StockOutPanel>();
    registerPanel<WholesalePanel>();
    registerPanel<PurchasePanel>();
    for (const ScreenId id : {ScreenId::StockTake, ScreenId::StockIn, ScreenId::StockOut, ScreenId::Wholesale, ScreenId::Purchase}) {
        auto &panel = static_cast<StockDocumentScreen &>(*host->screen(id));
        panel.build(*host, true);
        openShown(panel);
        const DK kind = panel.facts().kind;
        const QString letters = PanelLetters(kind);
        // Addresses are compared, not contents. The view has to show the very model that line
        // entry and saving work on; an equal copy would pass at first and then miss each change.
        EXPECT_EQ(&panel.panel().linesView()->model(), &panel.LineModel()) << letters.toStdString();
        EXPECT_EQ(&panel.panel().totalsView()->model(), &panel.TotalsModel());
        EXPECT_EQ(panel.panel().linesView()->objectName(), QStringLiteral("Grid") + letters);
        EXPECT_EQ(panel.panel().totalsView()->objectName(), QStringLiteral("GridHJ") + letters);
        // The lines as the options lay them out, their totals mirroring them.
        EXPECT_EQ(panel.LineModel().cols(), LineColumnsOf(kind).columnCount);
        EXPECT_EQ(panel.LineModel().backgroundColour(), QColor(185, 207, 217));
        EXPECT_TRUE(panel.LineModel().readOnly());
        EXPECT_EQ(panel.TotalsModel().cols(), panel.LineModel().cols());
        // The first totals column is one wider than that of the lines, while column 6 matches
        // exactly, so a sum still stands under its own column.
        EXPECT_EQ(panel.TotalsModel().columnWidth(1), panel.LineModel().columnWidth(1) + 1);
        EXPECT_EQ(panel.TotalsModel().columnWidth(6), panel.LineModel().columnWidth(6));
        // The block starts at column 5 and is four columns wide and one row high, so the totals
        // cells below 款号, 款名, 规格 and 型号 are joined into one.
        EXPECT_EQ(panel.TotalsModel().mergedBlock(0, 6), QRect(5, 0, 4, 1));
        // Only the amounts of a purchase or wholesale stretch to the edge.
        EXPECT_EQ(panel.LineModel().extendLastCol(), kind == DK::Wholesale || kind == DK::Purchase);
        // The date on its button, today and black.
        CommandButton *date = panel.panel().button(P::Date);
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(date->objectName(), QStringLiteral("but%1_DT").arg(letters));
        EXPECT_EQ(date->caption(), QStringLiteral("2026-12-16"));
        EXPECT_EQ(date->foreColour(), BlackColour);
        EXPECT_TRUE(Reachable(date));
        EXPECT_TRUE(AllControlsReachable(*host));
        EXPECT_FALSE(panel.panel().button(P::Employee)->isVisible());
        // The lines and their totals lie inside the screen area; only their
        // borders may pass its edge.
        for (GridView *view : {panel.panel().linesView(), panel.panel().totalsView()}) {
            const QRect at(view->mapTo(host.get(), QPoint(0, 0)), view->size());
            EXPECT_TRUE(host->ScreenArea().adjusted(-2, -2, 2, 2).contains(at)) << letters.toStdString();
        }
    }
    // The stock-take counts this shop by the multi-row method; the
    // stock-out's shops and the wholesale's shop are this shop.
    auto *take = ScreenOf<StockTakePanel>(ScreenId::StockTake);
    EXPECT_EQ(take->header().shop.tag, NumberText(Here));
    EXPECT_EQ(take->panel().button(P::Method)->caption(), StockTakeDisplay::MultiRow);
    EXPECT_EQ(take->panel().button(P::Method)->tag(), NumberText(MultiRowKey));
    EXPECT_EQ(take->panel().button(P::AllProducts)->caption(), QStringLiteral("全部商品"));
    auto *out = ScreenOf<StockOutPanel>(ScreenId::StockOut);
    EXPECT_EQ(out->header().shop.caption, QStringLiteral("南门店"));
    EXPECT_EQ(out->header().secondShop.tag, NumberText(Here));
    EXPECT_EQ(ScreenOf<WholesalePanel>(ScreenId::Wholesale)->header().shop.tag, NumberText(Here));
    EXPECT_EQ(ScreenOf<StockInPanel>(ScreenId::StockIn)->panel().button(P::Source)->caption(), QStringLiteral("选择单"));
    // The purchase's hidden employee is the operator.
    EXPECT_EQ(ScreenOf<PurchasePanel>(ScreenId::Purchase)->panel().button(P::Employee)->tag(), NumberText(Clerk));
}

TEST_F(DocumentPanelTest, TheOptionsLayTheGridOutOnEveryBuild) {
    registerPanel<WholesalePanel>();
    options.setChecked(OptionCheck::UseSpec, false);
    options.setChecked(OptionCheck::UseModel, false);
    auto &panel = firstBuild<WholesalePanel>();
    // Columns 7 and 8 are 规格 and 型号. Switched off, they keep their place with width 0, so the
    // column numbers used elsewhere stay valid.
    EXPECT_EQ(panel.LineModel().columnWidth(7), 0);
    EXPECT_EQ(panel.LineModel().columnWidth(8), 0);
    options.setChecked(OptionCheck::UseSpec, true);
    // The options are read again by a rebuild: the spec column opens on the same panel, the model
    // column stays closed because its option is still off, and the totals grid follows.
    panel.build(*host, false);
    EXPECT_GT(panel.LineModel().columnWidth(7), 0);
    EXPECT_EQ(panel.LineModel().columnWidth(8), 0);
    EXPECT_EQ(panel.TotalsModel().columnWidth(7), panel.LineModel().columnWidth(7));
}

TEST_F(DocumentPanelTest, AllProductsStandsAtTheRightEndAndRunsThePass) {
    registerPanel<StockTakePanel>();
    auto &panel = firstBuild<StockTakePanel>();
    CommandButton *all = panel.panel().button(P::AllProducts);
    ASSERT_NE(all, nullptr);
    EXPECT_TRUE(Reachable(all));
    QFrame *frame = host->frame(QStringLiteral("FrmPD"));
    // right() is the last pixel inside the button, hence the + 1. The 4 pixels are the 60 twips of
    // the layout plan at 15 twips a pixel.
    EXPECT_EQ(all->geometry().right() + 1, frame->width() - 4);
    click(panel, P::AllProducts);
    // Row 0 is the heading, so eight rows are seven lines added by the pass.
    EXPECT_EQ(panel.LineModel().rows(), 1 + 7);
    EXPECT_TRUE(LineRow(panel.LineModel(), DK::StockTake, 1).addedByAllProducts());
}

TEST_F(DocumentPanelTest, TheDateAcrossMidnightFollowsTheClockOfTheEnvironment) {
    registerPanel<StockOutPanel>();
    registerPanel<PurchasePanel>();
    // A fixed clock would hide the environment variable, so it is taken out first. The panels are
    // built one second before midnight and refreshed two seconds later: the stock-out moves on in
    // black, while the purchase keeps the 16th and turns dark red.
    SetFixedClock(std::nullopt);
    qputenv("ORLINSOFT_NOW", "2026-12-16 23:59:59");
    auto &out = firstBuild<StockOutPanel>();
    auto &purchase = firstBuild<PurchasePanel>();
    qputenv("ORLINSOFT_NOW", "2026-12-17 00:00:01");
    out.RefreshDateButton();
    purchase.RefreshDateButton();
    // Taken away before the checks, as the variable belongs to the whole process and would reach
    // the tests that follow.
    qunsetenv("ORLINSOFT_NOW");
    EXPECT_EQ(out.panel().button(P::Date)->caption(), QStringLiteral("2026-12-17"));
    EXPECT_EQ(out.panel().button(P::Date)->foreColour(), BlackColour);
    EXPECT_EQ(purchase.panel().button(P::Date)->caption(), QStringLiteral("2026-12-16"));
    EXPECT_EQ(purchase.panel().button(P::Date)->foreColour(), DarkRedColour);
}

// ---- restores ----

TEST_F(DocumentPanelTest, AStockTakeComesBackWithTheCountedShopsStockAndItsMethodsLayout) {
    registerPanel<StockTakePanel>();
    TempDocument stored;
    stored.employee = 10000000;
    stored.shop = Here;
    stored.method = SingleRowKey;
    stored.remark = QStringLiteral(" 年终");
    TempDocumentLine counted = storedLine(Shirt, ShirtM, {});
    counted.counted = QStringLiteral("3");
    counted.countedTotal = QStringLiteral("3");
    counted.groupMark = 1;
    counted.mark = 2;
    TempDocumentLine all = storedLine(NewCoat, NewCoatV, {});
    all.groupMark = 1;
    all.addedByAllProducts = true;
    all.highlighted = true;
    TempDocumentLine gone = storedLine(Gone, 21000091, {});
    TempDocumentLine notHere = storedLine(Trousers, TrousersV, {}); // stocked only There
    TempDocumentLine digits = storedLine(Belt, BeltV, {});          // There's record holds Here's digits
    TempDocumentLine exact = storedLine(Twin, TwinB, {});
    exact.counted = QStringLiteral("2");
    exact.countedTotal = QStringLiteral("2");
    exact.groupMark = 1;
    // Six lines go in and three come back. gone, notHere and digits fall out; counted, all and
    // exact keep their order and are numbered anew from 1 to 3, so their row numbers differ from
    // their places in this list.
    stored.lines = {counted, gone, all, notHere, digits, exact};
    store(DK::StockTake, stored);

    auto &panel = firstBuild<StockTakePanel>();
    const GridModel &lines = panel.LineModel();
    ASSERT_EQ(lines.rows(), 4);
    // 序号 ID Arr K1 款号 款名 规格 型号 库存数 盘点数 合计 盈亏数 吊牌价 盈亏金额
    EXPECT_EQ(texts(lines, 1, 4, 14), (QStringList{"20000001", "S-1", "衬衫", "M", "红色", "2", "3", "3", "1", "200", "200"}));
    // A line without a count keeps empty count cells but is reckoned as 0 pieces: 0 - 4 = -4, and
    // -4 at 360 gives -1440. The shirt above has 3 counted against 2 in stock, so 1 at 200.
    EXPECT_EQ(texts(lines, 2, 4, 14), (QStringList{"20000004", "C-2", "新款大衣", "L", "蓝色", "4", "", "", "-4", "360", "-1440"}));
    // Two counted against two in stock: a difference of 0 shows as an empty cell, and so does its
    // amount.
    EXPECT_EQ(texts(lines, 3, 4, 14), (QStringList{"20000010", "W-1", "双生", "L", "红色", "2", "2", "2", "", "90", ""}));
    EXPECT_EQ(texts(lines, 1, 1, 1), QStringList{"1"});
    EXPECT_EQ(texts(lines, 3, 1, 1), QStringList{"3"});
    EXPECT_EQ(lines.tag(2, 7), NumberText(NewCoatV));
    EXPECT_EQ(lines.tag(1, 12), QStringLiteral("1"));
    // The look of the result, the all-products row, the flag and the mark.
    EXPECT_EQ(lines.fontSize(1, 12), 18);
    EXPECT_EQ(lines.foreColour(1, 12), DarkRedColour);
    EXPECT_EQ(lines.fontSize(3, 12), 10.5);
    EXPECT_TRUE(lines.bold(1, 12));
    EXPECT_FALSE(lines.bold(3, 12));
    EXPECT_EQ(lines.foreColour(2, 5), BlueColour);
    EXPECT_EQ(lines.foreColour(2, 8), BlueColour);
    // Two marks are kept apart by colour: the stored mark 2 turns the number cell pink, while the
    // highlight flag gives the line's cells the mark colour.
    EXPECT_EQ(lines.backColour(1, 1), PinkColour);
    EXPECT_EQ(lines.backColour(2, 5), MarkColour);
    // The header as stored, the date today; the grid laid out single-row.
    EXPECT_EQ(panel.header().employee.caption, QStringLiteral("管理员"));
    EXPECT_EQ(panel.header().method.caption, StockTakeDisplay::SingleRow);
    EXPECT_EQ(panel.header().remark.caption, QStringLiteral(" 年终"));
    EXPECT_EQ(panel.panel().button(P::Remark)->caption(), QStringLiteral(" 年终"));
    // Column 11 is 合计, which the single-row method does not show. The grid therefore has to be
    // laid out by the method that the restore put into the header, and the totals with it.
    EXPECT_EQ(lines.columnWidth(11), 0);
    EXPECT_EQ(panel.TotalsModel().columnWidth(11), 0);
    // Its totals.
    EXPECT_EQ(panel.TotalsModel().text(0, 1), QStringLiteral("3"));
}

TEST_F(DocumentPanelTest, AStockInComesBackWithItsCountedOfExpectedLook) {
    registerPanel<StockInPanel>();
    TempDocument stored;
    // What s0 to s3 hold depends on the kind. Here s0 is the method, and s2 and s3 are the key and
    // the caption of the source document; in a stock-out s0 is the issuing shop and s2 the method.
    stored.s0 = NumberText(BoughtIn);
    stored.s2 = QStringLiteral("30000001");
    stored.s3 = QStringLiteral("采购数 = 10");
    // 3/5 means 3 counted of 5 expected. The part before the slash is the quantity that counts, so
    // the amount is 3 at 150 = 450; the part after it goes into the cell's tag.
    TempDocumentLine short_ = storedLine(Shirt, ShirtM, QStringLiteral("3/5"));
    short_.highlighted = true;
    TempDocumentLine whole = storedLine(Shirt, ShirtL, QStringLiteral("5/5"));
    whole.mark = 1;
    stored.lines = {short_, whole, storedLine(Shirt, 21000099, QStringLiteral("1")),
                    storedLine(OldCoat, OldCoatV, QStringLiteral("4")), storedLine(Twin, TwinA, QStringLiteral("100/1000"))};
    store(DK::StockIn, stored);

    auto &panel = firstBuild<StockInPanel>();
    const GridModel &lines = panel.LineModel();
    ASSERT_EQ(lines.rows(), 5) << "the line of an unknown variant is dropped";
    // 款号 款名 规格 型号 - 库存数 入库数 - 吊牌价 吊牌金额
    EXPECT_EQ(texts(lines, 1, 5, 14), (QStringList{"S-1", "衬衫", "M", "红色", "", "2", "3/5", "", "150", "450"}));
    EXPECT_EQ(texts(lines, 2, 5, 14), (QStringList{"S-1", "衬衫", "L", "红色", "", "", "5/5", "", "150", "750"}));
    EXPECT_EQ(texts(lines, 4, 11, 11), QStringList{"100/1000"});
    EXPECT_EQ(lines.tag(1, 11), QStringLiteral("5"));
    // An incomplete 3/5 stands out large and dark red, a complete 5/5 looks normal. The third
    // line's plain 4 names no expected number, so its tag is empty.
    EXPECT_EQ(lines.foreColour(1, 11), DarkRedColour);
    EXPECT_EQ(lines.fontSize(1, 11), 18);
    EXPECT_EQ(lines.foreColour(2, 11), BlackColour);
    EXPECT_EQ(lines.fontSize(2, 11), 10.5);
    EXPECT_EQ(lines.tag(3, 11), QString());
    EXPECT_EQ(lines.tag(4, 11), QStringLiteral("1000"));
    EXPECT_EQ(lines.backColour(1, 14), MarkColour);
    EXPECT_EQ(lines.backColour(2, 1), MarkColour);
    EXPECT_EQ(panel.header().method.caption, QStringLiteral("采购入库"));
    EXPECT_EQ(panel.panel().button(P::Source)->caption(), QStringLiteral("采购数 = 10"));
    EXPECT_EQ(panel.panel().button(P::Source)->tag(), QStringLiteral("30000001"));
    // 3 + 5 + 4 + 100 = 112: the expected numbers after the slash stay out of the sum, and so does
    // the dropped line.
    EXPECT_EQ(panel.TotalsModel().text(0, 11), QStringLiteral("112"));
}

TEST_F(DocumentPanelTest, AStockOutTakesTheStockOfItsIssuingShop) {
    registerPanel<StockOutPanel>();
    TempDocument stored;
    stored.s0 = NumberText(There);
    stored.s1 = NumberText(Here);
    stored.s2 = NumberText(Transfer);
    stored.lines = {storedLine(Shirt, ShirtM, QStringLiteral("3"))};
    store(DK::StockOut, stored);
    auto &panel = firstBuild<StockOutPanel>();
    // The 5 is the stock of the issuing shop; this shop has 2 of the same variant, as the
    // stock-take restore shows. The empty cell is column 12, which a stock-out does not show. The
    // amount is 3 at 150 = 450.
    EXPECT_EQ(texts(panel.LineModel(), 1, 10, 14), (QStringList{"5", "3", "", "150", "450"}));
    EXPECT_EQ(panel.header().shop.caption, QStringLiteral("北门店"));
    EXPECT_EQ(panel.header().method.caption, QStringLiteral("调拨出库"));
}

TEST_F(DocumentPanelTest, PriceDocumentsComeBackWithTheirDiscountsAndAmounts) {
    registerPanel<WholesalePanel>();
    registerPanel<PurchasePanel>();
    TempDocument stored;
    stored.party = 30000009; // no longer cached
    stored.partyFlag = 1;
    stored.lines = {storedLine(FreeHat, 21000061, QStringLiteral("2"), QStringLiteral("80")),
                    storedLine(CheapBag, BagV, QStringLiteral("1"), QStringLiteral("70")),
                    storedLine(Shirt, ShirtM, QStringLiteral("3"), QStringLiteral("0")),
                    storedLine(Shirt, ShirtL, QStringLiteral("3"), QStringLiteral("33.333")),
                    storedLine(Gone, 21000091, QStringLiteral("1"), QStringLiteral("1"))};
    store(DK::Wholesale, stored);
    store(DK::Purchase, stored);
    for (StockDocumentScreen *panel : {static_cast<StockDocumentScreen *>(&firstBuild<WholesalePanel>()),
                                       static_cast<StockDocumentScreen *>(&firstBuild<PurchasePanel>())}) {
        const GridModel &lines = panel->LineModel();
        ASSERT_EQ(lines.rows(), 5);
        // 库存数 数 吊牌价 折扣 价 金额
        EXPECT_EQ(texts(lines, 1, 10, 15), (QStringList{"", "2", "100", "0.8", "80", "160"}));
        // A tag price of 0 allows no division, so the discount falls back to 1.00 while the amount
        // still comes from the price. Above, 80 / 100 gives 0.8.
        EXPECT_EQ(texts(lines, 2, 10, 15), (QStringList{"1", "1", "0", "1.00", "70", "70"}));
        EXPECT_EQ(texts(lines, 3, 10, 15), (QStringList{"2", "3", "150", "0.00", "0", "0"}));
        // 33.333 / 150 = 0.2222 shows as 0.22, and 3 at 33.333 = 99.999 is rounded to 100. The
        // price itself keeps its three decimals.
        EXPECT_EQ(texts(lines, 4, 10, 15), (QStringList{"", "3", "150", "0.22", "33.333", "100"}));
        // The key survives although no name is found for it, so the document still points at its
        // party and the caption stays empty.
        EXPECT_EQ(panel->header().party.tag, QStringLiteral("30000009"));
        EXPECT_EQ(panel->header().party.caption, QString());
    }
}

// Odd figures restored together: every line's cells are those the line
// gets restored alone, where it shares no text with another line (zero and
// minus zero, rounding edges, digits past those shown, texts that are no
// number).
TEST_F(DocumentPanelTest, OddFiguresComeBackAsEachLineAloneGivesThem) {
    const QStringList odd = {"0",     "-0",     "0.0",   "3/5",   "-2",   "1e300", "-1e-300", "abc", "",
                             " 7",    "=1+2",   "0.005", "-0.005", "0.015", "2.675", "12345678901234567890",
                             "1.1",   "33.333", "1/0",   "-3/5"};
    const std::pair<std::int64_t, std::int64_t> variants[] = {
        {Shirt, ShirtM}, {Shirt, ShirtL}, {FreeHat, 21000061}, {CheapBag, BagV}};
    const auto restored = [](DK kind, const TempDocument &document) {
        // A new grid and a new header for each restore, so nothing is carried over from one call's
        // grid to the next. A difference between the two ways can then stem from lines influencing
        // each other inside one document.
        auto lines = std::make_unique<GridModel>();
        shape(*lines, kind);
        DocumentHeader header;
        RestorePanelDocument(kind, document, *lines, header);
        return lines;
    };
    // The row's texts after its number, and its Tags.
    const auto cells = [](const GridModel &lines, DK kind, int r) {
        // Starts after the number column, as a line restored alone is number 1 there and has
        // another number in the full document. The tags are added because they hold values the
        // texts do not show.
        QStringList out = texts(lines, r, LineGrid::ProductId, lines.cols() - 1);
        out << lines.tag(r, LineGrid::VariantKeyTag) << lines.tag(r, LineColumnsOf(kind).quantity);
        return out;
    };
    for (const DK kind : {DK::Wholesale, DK::Purchase, DK::StockIn, DK::StockOut, DK::StockTake}) {
        SCOPED_TRACE(static_cast<int>(kind));
        TempDocument document;
        document.shop = Here;
        std::size_t at = 0;
        for (const QString &first : odd)
            for (const QString &second : odd) {
                // The pairs of 20 by 20 texts make 400 lines a kind, and the four variants are
                // taken in turn, so neighbours differ. As 20 is a multiple of 4, a second text
                // stays with one variant while a first text meets the four.
                const auto &[product, variant] = variants[at++ % std::size(variants)];
                TempDocumentLine line = storedLine(product, variant, first, second);
                // A stock-take shows the counted figures, so these get the two texts as well;
                // otherwise its lines would have nothing odd in them.
                line.counted = second;
                line.countedTotal = first;
                line.groupMark = 1;
                document.lines << line;
            }
        std::vector<QStringList> alone;
        for (const TempDocumentLine &line : std::as_const(document.lines)) {
            TempDocument one = document;
            one.lines = {line};
            const auto lines = restored(kind, one);
            // Two rows mean that the line came back. A dropped line leaves just the heading and is
            // skipped, as it is also missing from the full restore, so row r there still belongs
            // to entry r - 1 here.
            if (lines->rows() == 2)
                alone.push_back(cells(*lines, kind, 1));
        }
        const auto together = restored(kind, document);
        ASSERT_EQ(together->rows() - 1, static_cast<int>(alone.size()));
        // More than 20 lines have to come back, or the comparison below could pass on next to
        // nothing.
        ASSERT_GT(alone.size(), odd.size());
        for (int r = 1; r < together->rows(); ++r)
            ASSERT_EQ(cells(*together, kind, r), alone[static_cast<std::size_t>(r - 1)]) << "row " << r;
    }
}

TEST_F(DocumentPanelTest, ARestoreLeavesAPanelWithLinesAndRunsOnlyOnTheFirstBuild) {
    registerPanel<WholesalePanel>();
    TempDocument stored;
    stored.remark = QStringLiteral(" 旧");
    stored.lines = {storedLine(Shirt, ShirtM, QStringLiteral("1"), QStringLiteral("10"))};
    store(DK::Wholesale, stored);
    auto &panel = static_cast<WholesalePanel &>(*host->screen(ScreenId::Wholesale));
    // Added before the first build, so the panel already holds work when the restore would run.
    // The stored line and the stored remark are then both left out: a document comes back whole or
    // not at all.
    addLine(panel.LineModel(), DK::Wholesale, OldCoat, OldCoatV);
    panel.build(*host, true);
    openShown(panel);
    EXPECT_EQ(panel.LineModel().rows(), 2);
    EXPECT_EQ(LineRow(panel.LineModel(), DK::Wholesale, 1).productKey(), OldCoat);
    EXPECT_EQ(panel.header().remark.caption, QString());

    // The grid is emptied, so lines can no longer be what keeps the stored document out; what is
    // left is the argument false of a rebuild.
    panel.LineModel().setRows(1);
    panel.build(*host, false);
    EXPECT_EQ(panel.LineModel().rows(), 1) << "a rebuild restores nothing";

    // Directly: nothing is taken from a document without lines either.
    DocumentHeader header;
    GridModel lines;
    shape(lines, DK::Wholesale);
    stored.lines.clear();
    // Without lines the document is turned down as a whole. The header keeps its defaults although
    // the stored one has a remark.
    EXPECT_FALSE(RestorePanelDocument(DK::Wholesale, stored, lines, header));
    EXPECT_EQ(header, DocumentHeader{});
}

TEST_F(DocumentPanelTest, HostileRemarksAndQuantitiesComeBackAsTheyWereStored) {
    registerPanel<StockInPanel>();
    // A line break, quotes, a tab and more than 10000 characters have to come through storing and
    // reading unchanged, the leading blank included.
    const QString remark = QStringLiteral(" 第一行\r\n'\";--\t") + QString(10000, u'长');
    TempDocument stored;
    stored.remark = remark;
    stored.s3 = QStringLiteral("采购数 = 5\n");
    // The quantity text is kept as it is, and what follows the slash becomes the tag even when it
    // is no number, here '5. For x the text stays too, but it is worth 0 in the amount.
    stored.lines = {storedLine(Shirt, ShirtM, QStringLiteral("1\n2/'5")), storedLine(Shirt, ShirtL, QStringLiteral("x"))};
    store(DK::StockIn, stored);
    auto &panel = firstBuild<StockInPanel>();
    EXPECT_EQ(panel.header().remark.caption, remark);
    EXPECT_EQ(panel.panel().button(P::Remark)->caption(), remark);
    EXPECT_EQ(panel.header().source.caption, QStringLiteral("采购数 = 5\n"));
    ASSERT_EQ(panel.LineModel().rows(), 3);
    EXPECT_EQ(panel.LineModel().text(1, 11), QStringLiteral("1\n2/'5"));
    EXPECT_EQ(panel.LineModel().tag(1, 11), QStringLiteral("'5"));
    EXPECT_EQ(panel.LineModel().text(2, 14), QStringLiteral("0")) << "a quantity that is no number counts 0";
}

TEST(RestoreKindTest, TriesTheTitlesInTheirOrderAgainstBoth) {
    // It does not matter which argument a title stands in. The purchase title is tried before the
    // stock-take's and the stock-in's before the wholesale's, so the first argument decides the
    // first case and the second argument the third.
    EXPECT_EQ(RestoreKindOf(ScreenTitle::PurchaseScreen, ScreenTitle::StockTakeScreen), DK::Purchase);
    EXPECT_EQ(RestoreKindOf(QString(), ScreenTitle::StockOutScreen), DK::StockOut);
    EXPECT_EQ(RestoreKindOf(ScreenTitle::WholesaleScreen, ScreenTitle::StockInScreen), DK::StockIn);
    EXPECT_EQ(RestoreKindOf(QString(), QStringLiteral("商品")), std::nullopt);
    EXPECT_EQ(RestoreKindOf(QString(), QString()), std::nullopt);
}

// ---- the header commands ----

// What the stand-in dialogs saw and answer.
struct DialogSeen {
    // SubMode as it stood while the dialog was open. The command empties it afterwards, so it
    // could not be read once the click has returned.
    QString subMode;
    QString screen;
    int calls = 0;
};

class HeaderCommandTest : public DocumentPanelTest {
protected:
    HeaderCommandTest() {
        SetCurrentScreen(QString());
        auto see = [this] {
            seen.subMode = SubMode;
            ++seen.calls;
        };
        DialogsEntry().Frmd = [this, see](const DatePickRequest &request) -> std::optional<QDate> {
            see();
            dateRequest = request;
            return dateAnswer;
        };
        DialogsEntry().Frm1 = [this, see](const ListPickRequest &request) -> std::optional<ListPick> {
            see();
            listRequest = request;
            return listAnswer;
        };
        DialogsEntry().Frm7 = [this, see](const PartyPickRequest &request) -> std::optional<PickedParty> {
            see();
            partyRequest = request;
            return partyAnswer;
        };
        DialogsEntry().Frmk_Remark = [this, see](const RemarkRequest &request) -> std::optional<QString> {
            see();
            remarkRequest = request;
            return remarkAnswer;
        };
    }

    // The panel, open on the shown window, with one line of the shirt, and
    // nothing stored yet.
    template <typename T> T &panelWithALine() {
        // The order matters: the panel is opened first, the line goes straight into the model,
        // then what the opening stored is deleted and its recorded calls are dropped. A stored
        // document or a reset of the search box found later comes from the command being tested.
        registerPanel<T>();
        T &panel = firstBuild<T>();
        addLine(panel.LineModel(), panel.facts().kind, Shirt, ShirtM);
        DeleteTempDocument(panel.facts().kind);
        recorder.calls.clear(); // the commands' calls only, not the opening's
        return panel;
    }
    // Lines stored by the command: none when it stored the header only.
    qsizetype storedLines(DK kind) const {
        // -1 means that nothing is stored and 0 that a header is stored without lines, so a test
        // can tell the two apart.
        const std::optional<TempDocument> stored = ReadTempDocument(kind);
        return stored ? stored->lines.size() : -1;
    }
    int resets() const {
        // The recorded text goes on with an argument after the name, so the calls are matched by
        // their beginning, the blank included.
        return static_cast<int>(
            std::count_if(recorder.calls.begin(), recorder.calls.end(),
                          [](const QString &call) { return call.startsWith(QStringLiteral("ResetSearchBox ")); }));
    }

    DialogSeen seen;
    DatePickRequest dateRequest;
    ListPickRequest listRequest;
    PartyPickRequest partyRequest;
    RemarkRequest remarkRequest;
    // An empty answer means that the dialog was closed without a choice. A default-made ListPick
    // is something else: it is a choice, the one that clears the field.
    std::optional<QDate> dateAnswer;
    std::optional<ListPick> listAnswer;
    std::optional<PickedParty> partyAnswer;
    std::optional<QString> remarkAnswer;
};

TEST_F(HeaderCommandTest, TheDateAsksUnderItsWordAndStoresHeaderAndLines) {
    auto &panel = panelWithALine<StockInPanel>();
    dateAnswer = QDate(2026, 12, 10);
    click(panel, P::Date);
    EXPECT_EQ(seen.subMode, DialogSubject::Date);
    // Empty again after the dialog, so the next command does not run under an old subject.
    EXPECT_EQ(SubMode, QString());
    EXPECT_EQ(dateRequest.target, DatePickTarget::Date);
    EXPECT_EQ(dateRequest.current, QDate(2026, 12, 16));
    EXPECT_EQ(panel.panel().button(P::Date)->caption(), QStringLiteral("2026-12-10"));
    EXPECT_EQ(panel.panel().button(P::Date)->foreColour(), DarkRedColour);
    EXPECT_EQ(storedLines(DK::StockIn), 1);
    EXPECT_EQ(ReadTempDocument(DK::StockIn)->date, QStringLiteral("2026-12-10"));
    EXPECT_EQ(resets(), 1);

    // Closed without a date: nothing changes, the document is stored anyway.
    DeleteTempDocument(DK::StockIn);
    dateAnswer.reset();
    click(panel, P::Date);
    EXPECT_EQ(panel.header().date.caption, QStringLiteral("2026-12-10"));
    EXPECT_EQ(storedLines(DK::StockIn), 1);
    // The search box is reset on the cancelled path as well, which brings the count to 2.
    EXPECT_EQ(resets(), 2);
}

TEST_F(HeaderCommandTest, TheRemarkIsStoredHeaderOnly) {
    auto &panel = panelWithALine<WholesalePanel>();
    click(panel, P::Remark); // shows the empty remark
    remarkAnswer = QStringLiteral(" 急件");
    click(panel, P::Remark);
    EXPECT_EQ(seen.subMode, DialogSubject::Remark);
    EXPECT_EQ(remarkRequest.kind, DK::Wholesale);
    EXPECT_EQ(panel.panel().button(P::Remark)->caption(), QStringLiteral(" 急件"));
    EXPECT_EQ(ReadTempDocument(DK::Wholesale)->remark, QStringLiteral(" 急件"));
    // The grid holds one line, so 0 shows that the header was stored without it.
    EXPECT_EQ(storedLines(DK::Wholesale), 0);
}

struct MethodCase {
    DK kind;
    ListPickKind request;
    // A reference that owns nothing, so a case has to name a constant that outlives the loop.
    const QString &subMode;
};

TEST_F(HeaderCommandTest, TheStockInAndStockOutMethodsAreStoredHeaderOnlyAndCanBeCleared) {
    for (const MethodCase c : {MethodCase{DK::StockIn, ListPickKind::StockInMethod, PickerKind::StockInMethod},
                               MethodCase{DK::StockOut, ListPickKind::StockOutMethod, PickerKind::StockOutMethod}}) {
        auto &panel = c.kind == DK::StockIn ? static_cast<StockDocumentScreen &>(panelWithALine<StockInPanel>())
                                            : static_cast<StockDocumentScreen &>(panelWithALine<StockOutPanel>());
        // Both kinds get the same answer. The command takes key and caption as the picker gives
        // them, so a stock-in shows the stock-out method here.
        listAnswer = ListPick{Transfer, QStringLiteral("调拨出库")};
        click(panel, P::Method);
        EXPECT_EQ(seen.subMode, c.subMode);
        EXPECT_EQ(listRequest.kind, c.request);
        EXPECT_EQ(panel.panel().button(P::Method)->tag(), NumberText(Transfer));
        EXPECT_EQ(panel.panel().button(P::Method)->caption(), QStringLiteral("调拨出库"));
        EXPECT_EQ(storedLines(c.kind), 0);
        EXPECT_EQ(panel.LineModel().rows(), 2);
        // Clearing is stored as key 0 with an empty caption; the tag then reads 0 and is not
        // empty.
        listAnswer = ListPick{};
        click(panel, P::Method);
        EXPECT_EQ(panel.header().method.tag, QStringLiteral("0"));
        EXPECT_EQ(panel.header().method.caption, QString());
    }
}

TEST_F(HeaderCommandTest, AStockTakeMethodStartsTheCountAnewInItsLayout) {
    auto &panel = panelWithALine<StockTakePanel>();
    listAnswer = ListPick{SingleRowKey, StockTakeDisplay::SingleRow};
    click(panel, P::Method);
    EXPECT_EQ(seen.subMode, PickerKind::StockTakeMethod);
    EXPECT_EQ(listRequest.kind, ListPickKind::StockTakeMethod);
    // The picker is told that there are lines, because a new method will throw them away.
    EXPECT_TRUE(listRequest.gridHoldsLines);
    EXPECT_EQ(panel.LineModel().rows(), 1);
    EXPECT_EQ(panel.LineModel().columnWidth(11), 0);
    EXPECT_EQ(panel.TotalsModel().columnWidth(11), 0);
    EXPECT_EQ(panel.TotalsModel().columnWidth(6), panel.LineModel().columnWidth(6));
    const std::optional<TempDocument> stored = ReadTempDocument(DK::StockTake);
    ASSERT_TRUE(stored);
    // The grid is emptied before the document is stored, so the new method is on record and the
    // old lines are not.
    EXPECT_EQ(stored->method, SingleRowKey);
    EXPECT_TRUE(stored->lines.isEmpty());

    // Left without a method: the lines stay, laid out and stored again.
    addLine(panel.LineModel(), DK::StockTake, Shirt, ShirtM);
    // Closing the picker takes the other path: nothing is emptied, and the document is stored with
    // its line and under the method chosen before.
    listAnswer.reset();
    click(panel, P::Method);
    EXPECT_TRUE(listRequest.gridHoldsLines);
    EXPECT_EQ(panel.LineModel().rows(), 2);
    EXPECT_EQ(storedLines(DK::StockTake), 1);
    EXPECT_EQ(panel.header().method.caption, StockTakeDisplay::SingleRow);
}

TEST_F(HeaderCommandTest, ThePartiesNeedTheirBrowseRight) {
    struct PartyCase {
        DK kind;
        const QString &right;
        const QString &subMode;
        PartyPick pick;
        const char *refusal;
        PartyList list;
        bool servedFirst;
        PartyAddButton addButton;
    };
    for (const PartyCase c : {PartyCase{DK::Wholesale, RightCustomersView, PartyPickKind::Customer, PartyPick::Customer,
                                        "||没有会员‘浏览’权。", PartyList::Members, true,
                                        PartyAddButton::Member},
                              PartyCase{DK::Purchase, RightSuppliersView, PartyPickKind::PickSupplier, PartyPick::Supplier,
                                        "||没有供货商‘浏览’权。", PartyList::Suppliers, false,
                                        PartyAddButton::Supplier}}) {
        auto &panel = c.kind == DK::Wholesale ? static_cast<StockDocumentScreen &>(panelWithALine<WholesalePanel>())
                                              : static_cast<StockDocumentScreen &>(panelWithALine<PurchasePanel>());
        partyAnswer = PickedParty{30000001, QStringLiteral("张三")};
        // Narrowed to the one browse right after the panel was opened with the full set, which
        // shows that the command asks for nothing more.
        rights = c.right;
        click(panel, P::Party);
        EXPECT_EQ(seen.subMode, c.subMode);
        EXPECT_EQ(partyRequest.kind, c.pick);
        EXPECT_EQ(partyRequest.list, c.list);
        EXPECT_EQ(partyRequest.servedFirst, c.servedFirst);
        EXPECT_EQ(partyRequest.addButton, c.addButton);
        EXPECT_TRUE(partyRequest.clears);
        EXPECT_FALSE(partyRequest.overMainWindow);
        EXPECT_EQ(panel.panel().button(P::Party)->caption(), QStringLiteral("张三"));
        EXPECT_EQ(ReadTempDocument(c.kind)->party, 30000001);
        EXPECT_EQ(storedLines(c.kind), 0);

        // Without it: the hint, no picker, nothing stored, the box reset.
        DeleteTempDocument(c.kind);
        rights.clear();
        seen = {};
        folder.clearMessages();
        const int before = resets();
        // This answer would clear the party if the picker were asked, so the caption kept below
        // shows that it was not.
        partyAnswer = PickedParty{};
        click(panel, P::Party);
        EXPECT_EQ(seen.calls, 0);
        ASSERT_EQ(folder.messages().size(), 1u);
        EXPECT_EQ(folder.messages()[0].first, QString::fromUtf8(c.refusal));
        EXPECT_EQ(folder.messages()[0].second, QStringLiteral("h"));
        EXPECT_EQ(panel.header().party.caption, QStringLiteral("张三"));
        EXPECT_EQ(storedLines(c.kind), -1);
        EXPECT_EQ(resets(), before + 1);
        // Given back before the loop opens the next kind's panel, which needs its view right.
        rights = ClerkRights;
    }
}

TEST_F(HeaderCommandTest, TheSourceDocumentStoresHeaderAndLinesAndItsClearLetsTheLinesGo) {
    auto &panel = panelWithALine<StockInPanel>();
    click(panel, P::Source); // left: the line stays, stored whole
    EXPECT_EQ(seen.subMode, DocumentPickKind::SourceDocument);
    EXPECT_EQ(listRequest.kind, ListPickKind::SourceDocument);
    EXPECT_EQ(storedLines(DK::StockIn), 1);
    // The totals are worked out on this path too: one line gives 1.
    EXPECT_EQ(panel.TotalsModel().text(0, 1), QStringLiteral("1"));
    listAnswer = ListPick{};
    click(panel, P::Source);
    // An empty choice drops the source document together with the lines; just the heading row is
    // left, and the header is stored alone.
    EXPECT_EQ(panel.LineModel().rows(), 1);
    EXPECT_EQ(storedLines(DK::StockIn), 0);
    EXPECT_EQ(SubMode, QString());
}

TEST_F(HeaderCommandTest, ARebuildKeepsAChosenDateAndTheMethod) {
    auto &panel = panelWithALine<StockTakePanel>();
    dateAnswer = QDate(2026, 12, 10);
    click(panel, P::Date);
    listAnswer = ListPick{SingleRowKey, StockTakeDisplay::SingleRow};
    click(panel, P::Method);
    // The change of method has emptied the grid, so the line is added after it. Otherwise the row
    // count at the end could not show that a rebuild keeps lines.
    addLine(panel.LineModel(), DK::StockTake, Shirt, ShirtM);
    SetFixedClock(QDateTime(QDate(2026, 12, 17), QTime(8, 0)));
    panel.build(*host, false);
    EXPECT_EQ(panel.panel().button(P::Date)->caption(), QStringLiteral("2026-12-10"));
    EXPECT_EQ(panel.panel().button(P::Date)->foreColour(), DarkRedColour);
    EXPECT_EQ(panel.panel().button(P::Method)->caption(), StockTakeDisplay::SingleRow);
    EXPECT_EQ(panel.LineModel().columnWidth(11), 0);
    EXPECT_EQ(panel.LineModel().rows(), 2);

    // A date that follows today moves to the new day.
    dateAnswer = QDate(2026, 12, 17);
    // The 17th is the day the clock shows, so picking it makes the date follow today again. That
    // is why the rebuild on the 18th moves it, while the 10th stayed where it was.
    click(panel, P::Date);
    SetFixedClock(QDateTime(QDate(2026, 12, 18), QTime(8, 0)));
    panel.build(*host, false);
    EXPECT_EQ(panel.panel().button(P::Date)->caption(), QStringLiteral("2026-12-18"));
}

TEST_F(DocumentPanelTest, AStockOutLaidOutWhileHiddenTakesThisShopAgain) {
    registerPanel<StockOutPanel>();
    TempDocument stored;
    stored.s0 = NumberText(There);
    stored.lines = {storedLine(Shirt, ShirtM, QStringLiteral("1"))};
    store(DK::StockOut, stored);
    registerPanel<PurchasePanel>();
    // Three builds with three outcomes. The first lays out and then restores, so the stored shop
    // wins. A rebuild while the panel shows leaves the shop alone. A rebuild while it is hidden
    // sets both shops back to this one.
    auto &panel = firstBuild<StockOutPanel>();
    ASSERT_EQ(panel.header().shop.key(), There) << "the restore follows the layout";
    panel.build(*host, false);
    EXPECT_EQ(panel.header().shop.key(), There) << "kept while it shows";
    firstBuild<PurchasePanel>(); // another screen opened: the stock-out hides
    EXPECT_FALSE(host->frame(QStringLiteral("FrmCK"))->isVisible());
    panel.build(*host, false);
    EXPECT_EQ(panel.header().shop.key(), Here);
    EXPECT_EQ(panel.header().secondShop.caption, QStringLiteral("南门店"));
}

TEST_F(DocumentPanelTest, ACountComesBackAsItWasAfterAnAllProductsPassAndARestart) {
    registerPanel<StockTakePanel>();
    auto &panel = firstBuild<StockTakePanel>();
    panel.butPD_AllCP_Click();
    ASSERT_GT(panel.LineModel().rows(), 1);
    // One piece counted on the shirt, stored as every count is.
    ASSERT_GT(panel.lineEntry().AddLineByBarcode(DK::StockTake, panel.LineModel(), Here, QStringLiteral("6901")), 0);
    // Line entry has changed the lines alone, so the totals are brought up to date and the
    // document is stored by these two calls.
    UpdateDocumentTotals(DK::StockTake, panel.LineModel(), panel.TotalsModel());
    SaveTempDocument(DK::StockTake, panel.header(), panel.LineModel(), false);
    // What the count shows: texts, the variant and result Tags, the
    // all-products colour.
    const auto look = [](const GridModel &lines) {
        // Row by row and cell by cell into one list, so a restore that gets the texts right but
        // loses a tag or a colour is still found.
        QStringList out;
        for (int r = 1; r < lines.rows(); ++r)
            for (int c = 1; c < lines.cols(); ++c) {
                out << lines.text(r, c);
                if (c == 7 || c == 12)
                    out << lines.tag(r, c);
                if (c >= 5 && c <= 8)
                    out << lines.foreColour(r, c).name();
            }
        return out;
    };
    // Copied out now, as the panel and its models go with the host below. The reference panel must
    // not be used after that.
    const QStringList before = look(panel.LineModel());
    const QString totals = panel.TotalsModel().text(0, 10) + u'/' + panel.TotalsModel().text(0, 12);

    // The program ends and starts again.
    host.reset();
    // The old registrations are dropped once the host with its screens is gone, so the new host
    // starts with none and the panel has to be registered again. What is carried over is the
    // stored document.
    UnregisterScreens();
    host = std::make_unique<TestScreenHost>();
    registerPanel<StockTakePanel>();
    auto &again = firstBuild<StockTakePanel>();
    EXPECT_EQ(look(again.LineModel()), before);
    EXPECT_EQ(again.TotalsModel().text(0, 10) + u'/' + again.TotalsModel().text(0, 12), totals);
}

} // namespace
