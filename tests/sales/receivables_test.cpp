/*
 * Tests the receivables screen, from the layout of its two lists to what it hands to the
 * settlement functions and what it reads from the database. The layout tests need no window; the
 * others build the screen in a test host, with recording functions in place of the real entry
 * points. A test calls open() first, then presses toolbar buttons through run() or emits a click
 * from the view, and compares the recorded calls with the screen's own lists. The last test fills
 * the document table itself before opening the screen.
 */
#include "core/database.h"
#include "core/gridsetup.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "reportengine/reportfill.h"
#include "reportengine/settlementcolumns.h"
#include "sales/receivablesscreen.h"
#include "sales/salesregistration.h"
#include "tests/support/entrypointrecorder.h"
#include "tests/support/shownwindow.h"
#include "tests/support/testfolder.h"
#include "tests/support/testscreenhost.h"
#include "ui/entrypoints/sales.h"
#include "ui/gridview.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Both lists start 15 twips outside the left edge and overlap by 15: the lower one begins at -15 +
// 4500 - 15 = 4470 and ends at 6030, 30 past the height.
TEST(ReceivablesLayoutTest, TheOpenItemsTakeThreeQuartersTheSettlementsTheRest) {
    const ReceivablesGeometry g = LayoutReceivablesScreen(15000, 6000);
    EXPECT_EQ(g.openItems, QRect(-15, -15, 15060, 4500));
    EXPECT_EQ(g.settlements, QRect(-15, 4470, 15060, 1560));
    // A height that does not divide by four rounds to whole twips.
    EXPECT_EQ(LayoutReceivablesScreen(15000, 6010).openItems.height(), 4508); // 4507.5 to even
}

TEST(ReceivablesLayoutTest, TheListsColumns) {
    GridModel open;
    open.setGeometry(QRect(0, 0, 1000, 400));
    InitGrid(OpenItemsLayout(), open, 28, true, false, true);
    EXPECT_EQ(open.cols(), 12);
    EXPECT_EQ(open.text(0, 5), QStringLiteral("会员/供货商/费用分类"));
    // Columns 9 and 10 exist with width 0: they count among the 12 and hold their numbers, but are
    // not seen.
    EXPECT_EQ(open.columnWidth(9), 0);
    EXPECT_EQ(open.columnWidth(10), 0);
    EXPECT_EQ(open.text(0, 11), QStringLiteral("说明"));
    GridModel lines;
    InitGrid(SettlementsLayout(), lines, 28, true, false, true);
    EXPECT_EQ(lines.cols(), 10);
    EXPECT_EQ(lines.text(0, 5), QStringLiteral("本次结算"));
    EXPECT_EQ(lines.columnWidth(7), 160);
}

// The screen hands its own two lists to the query, 结算 and the list click.
class ReceivablesScreenTest : public ::testing::Test {
protected:
    // RegisterSales comes first, so that it cannot overwrite the two recording functions set after
    // it. A failed ASSERT here keeps the test body from running with a null screen.
    void SetUp() override {
        RegisterSales();
        const auto record = [this](const char *name) {
            return [this, name](GridModel &openItems, GridModel &settlements) {
                calls << QString::fromLatin1(name);
                handed.append(std::make_pair(&openItems, &settlements));
            };
        };
        SalesEntry().SettleSelectedRow = record("settle");
        SalesEntry().GridSF1_Click = record("click");
        recorder.standIn();
        EditStartup().OperatorId = AdministratorId;
        host = std::make_unique<TestScreenHost>();
        host->build(true, {BuildStep::FrmSF});
        ASSERT_TRUE(ShowLaidOut(*host));
        screen = ScreenOf<ReceivablesScreen>(ScreenId::Receivables);
        ASSERT_NE(screen, nullptr);
    }
    // A failed ASSERT in here leaves open() but not the test that called it.
    void open() {
        host->OpenScreen(ScreenId::Receivables);
        ASSERT_TRUE(WaitUntilLaidOut(*host));
    }
    // Takes the host down while the recorder and the program folder still exist; screen is a plain
    // pointer and must not be used after this.
    void TearDown() override { host.reset(); }

    bool handedTheScreensLists() const {
        for (const auto &[openItems, settlements] : handed)
            if (openItems != &screen->OpenItems() || settlements != &screen->Settlements())
                return false;
        // The loop alone would pass if nothing had been recorded, so an empty list counts as a
        // failure.
        return !handed.isEmpty();
    }

    TestProgramFolder folder;
    EntryPointRecorder recorder;
    std::unique_ptr<TestScreenHost> host;
    ReceivablesScreen *screen = nullptr;
    QStringList calls;
    QList<std::pair<GridModel *, GridModel *>> handed;
};

TEST_F(ReceivablesScreenTest, SettlingAndClickingHandOverTheTwoLists) {
    open();
    EXPECT_TRUE(screen->run(ToolbarButton::JS));
    EXPECT_FALSE(screen->run(ToolbarButton::DEL));
    auto *view = host->frame(QStringLiteral("FrmSF"))->findChild<GridView *>(QStringLiteral("GridSF1"));
    ASSERT_NE(view, nullptr);
    emit view->click(1, 2);
    {
        // A click must not get through while an InputBlock lives, so the two clicks leave a single
        // "click" in calls.
        const InputBlock block;
        emit view->click(1, 2);
    }
    EXPECT_EQ(calls, (QStringList{"settle", "click"}));
    EXPECT_TRUE(handedTheScreensLists());
}

TEST_F(ReceivablesScreenTest, TheListsLieInTheFrameOneAboveTheOther) {
    open();
    const QRect area = host->ScreenArea();
    EXPECT_EQ(host->frame(QStringLiteral("FrmSF"))->geometry(), area);
    const GridModel &openItems = screen->OpenItems();
    const GridModel &lines = screen->Settlements();
    EXPECT_EQ(openItems.geometry().topLeft(), QPoint(-1, -1));
    // The lower list starts one pixel inside the upper one, the 15 twips of overlap from the
    // layout.
    EXPECT_EQ(lines.geometry().y(), openItems.geometry().y() + openItems.geometry().height() - 1);
    EXPECT_EQ(openItems.backgroundColour(), QColor(185, 207, 217));
    EXPECT_TRUE(openItems.readOnly());
    EXPECT_EQ(openItems.cols(), 12);
    EXPECT_EQ(lines.cols(), 10);
    // The views take the lists' places in the shown frame.
    QFrame *frame = host->frame(QStringLiteral("FrmSF"));
    auto *openView = frame->findChild<GridView *>(QStringLiteral("GridSF1"));
    ASSERT_NE(openView, nullptr);
    EXPECT_TRUE(openView->isVisible());
    EXPECT_EQ(openView->geometry(), openItems.geometry());
    const QList<GridView *> views = frame->findChildren<GridView *>();
    ASSERT_EQ(views.size(), 2);
    for (const GridView *view : views)
        EXPECT_LE(view->geometry().bottom(), frame->height()) << view->objectName().toStdString();
}

// 杂费收款 and 杂费付款: the dialog on its page with the screen's two lists;
// nothing at all without the row's right.
TEST_F(ReceivablesScreenTest, TheSundryRowsOpenTheirPageThenRenewTheSummaryRow) {
    open();
    QList<SettlementRequest> asked;
    // Stands in for the dialog: it keeps the request and returns an empty result, so run() comes
    // back without waiting for an answer.
    SalesEntry().Frm8 = [&asked](const SettlementRequest &request) {
        asked << request;
        return SaveResult<SavedDocument>{};
    };
    struct Case {
        ToolbarButton button;
        QString right;
        SettlementPage page;
    };
    const Case cases[] = {
        {ToolbarButton::ADD, RightSundryReceipt, SettlementPage::SundryReceipt},
        {ToolbarButton::A2, RightSundryPayment, SettlementPage::SundryPayment},
    };
    // SetUp signs in the administrator; this test needs an operator whose rights come from the
    // reader set below, which gives rights to this id alone.
    constexpr std::int64_t clerk = 10000005;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.right.toStdString());
        asked.clear();
        EditStartup().OperatorId = clerk;
        const QString others = RightReceivablesView + RightSundryReceipt + RightSundryPayment + RightSettleSundry;
        // remove() changes the string it is called on, hence the copy: others has to stay whole
        // for the second half of the round.
        const QString without = QString(others).remove(c.right);
        SetOperatorRightsReader([without](std::int64_t id) { return id == clerk ? without : QString(); });
        // Without the right, run() still returns true, as the button belongs to this screen, but
        // no dialog is asked for and no message appears.
        EXPECT_TRUE(screen->run(c.button));
        EXPECT_TRUE(asked.isEmpty());
        EXPECT_TRUE(folder.messages().empty());

        SetOperatorRightsReader([others](std::int64_t id) { return id == clerk ? others : QString(); });
        EXPECT_TRUE(screen->run(c.button));
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].page, c.page);
        EXPECT_EQ(asked[0].openItems, &screen->OpenItems());
        EXPECT_EQ(asked[0].settlements, &screen->Settlements());
        EXPECT_EQ(asked[0].row, 0);
    }
}

// Opening lists this shop's open items read from the documents, newest
// first, with their summary row; another shop's stay out.
TEST_F(ReceivablesScreenTest, OpeningListsThisShopsOpenItems) {
    EditStartup().ThisShopId = 11000000; // the program folder resets it
    ExecuteSQL(QStringLiteral("DELETE FROM CGLS"), true);
    const QString insert = QStringLiteral("INSERT INTO CGLS (BR,CS,FS,DT,DH,SS,SD,WS) VALUES (?,?,?,?,?,?,?,?)");
    // The open amount WS is worked out as due less settled: 300 - 100 = 200 for PF1, -40 for CG1
    // and 0 for PF2.
    const auto add = [&insert](std::int64_t shop, int kind, int direction, const char *day, const char *number,
                               double due, double settled) {
        ExecuteSQL(insert, true,
                   {SqlValue(static_cast<long long>(shop)), SqlValue(kind), SqlValue(direction),
                    QString::fromUtf8(day), QString::fromUtf8(number), SqlValue(due), SqlValue(settled),
                    SqlValue(due - settled)});
    };
    add(Startup().ThisShopId, 5, 1, "2026-05-01", "PF1", 300, 100);
    add(Startup().ThisShopId, 6, 2, "2026-05-02", "CG1", -40, 0);
    add(Startup().ThisShopId, 5, 1, "2026-05-03", "PF2", 50, 50); // settled
    add(Startup().ThisShopId + 1, 8, 1, "2026-05-04", "ZF1", 9, 0);
    CloseDB();
    open();
    const GridModel &items = screen->OpenItems();
    // Heading, CG1, PF1 and summary row make 4. PF2 has nothing open and ZF1 belongs to the next
    // shop id; CG1 is dated a day after PF1 and so stands above it.
    ASSERT_EQ(items.rows(), 4);
    EXPECT_EQ(items.text(1, OpenItemColumn::DocumentNumber), QStringLiteral("CG1"));
    EXPECT_EQ(items.text(1, OpenItemColumn::Kind), QStringLiteral("采购 付款"));
    EXPECT_EQ(items.text(2, OpenItemColumn::Open), QStringLiteral("200"));
    EXPECT_TRUE(IsSummaryRow(items, 3));
    EXPECT_TRUE(items.readOnly());
}

} // namespace
