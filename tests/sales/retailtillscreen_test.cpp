/*
 * Runs the whole till screen on a test window: starting a sale, opening and rebuilding the screen,
 * scanning, choosing a member, the header buttons, the checkout and the settings. The sales
 * subsystem is the real one, while dialogs and other subsystems are recorders or lambdas that note
 * how they were called. The tests act through the sale header and the click handlers, then compare
 * the header, the button captions, the grid and the totals, which have to agree. Rights and the
 * clock are changed during a test to see what the screen reads afresh.
 */
#include "sales/retailtillscreen.h"

#include "caches/docnumbers.h"
#include "core/clock.h"
#include "core/linerow.h"
#include "core/rights.h"
#include "core/vocabulary.h"
#include "sales/retailcheckout.h"
#include "sales/retaillines.h"
#include "sales/retailpricing.h"
#include "sales/salesregistration.h"
#include "tests/sales/tillfixture.h"
#include "tests/support/entrypointrecorder.h"
#include "tests/support/programstate.h"
#include "tests/support/shownwindow.h"
#include "tests/support/testscreenhost.h"
#include "ui/commandbutton.h"
#include "ui/entrypoints/dialogs.h"
#include "ui/entrypoints/members.h"
#include "ui/entrypoints/sales.h"
#include "ui/gridview.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace {

using P = TillPart;
constexpr std::int64_t Clerk = 10000005;
constexpr std::int64_t Member = 11500001;
constexpr DocumentKind Till = DocumentKind::RetailSale;

// The till on a test window, the sales subsystem wired in, the others
// recorded; a clerk with the rights each test gives; a shop with two
// products and a member of the gold level (300 points, 500 deposit, 120
// gift money).
class RetailTillScreenTest : public TillFixture {
protected:
    RetailTillScreenTest() {
        product(12000001, QStringLiteral("衬衫"), 199);
        product(12000002, QStringLiteral("长裤"), 99, QStringLiteral("79"));
        member(Member, QStringLiteral("张三"), Gold, 300, 500, 120);
        // Comes after the products and the member are stored, and before the screen is built on
        // the caches.
        loadCaches();
        RegisterSales();
        DialogsEntry().Frmk_Remark.reset(); // answered by the recorder, not a modal dialog
        recorder.standIn();
        EditStartup().OperatorId = Clerk;
        EditStartup().OperatorName = QStringLiteral("李娜");
        // Reads the field on each request, so a test can change the clerk's rights between two
        // clicks.
        SetOperatorRightsReader([this](std::int64_t id) { return id == Clerk ? rights : QString(); });
        rights = RightRetailView;
        host = std::make_unique<TestScreenHost>();
        // The first build, which creates the till and starts its sale; the rebuild test passes
        // false.
        host->build(true, {BuildStep::FrmLS});
    }
    // A fatal assertion returns from its function, which GoogleTest does not allow in a
    // constructor, so showing the window waits until here.
    void SetUp() override { ASSERT_TRUE(ShowLaidOut(*host)); }
    ~RetailTillScreenTest() override {
        // The window goes first, while the fixture's members still exist. The checkout and the
        // mode words are global and are then cleared, because a test's checkout lambda refers to
        // that test's local variables.
        host.reset();
        SetRetailCheckout({});
        SetModeWords({});
    }

    // Looked up at each call and valid only while the host exists.
    RetailTillScreen &till() { return *ScreenOf<RetailTillScreen>(ScreenId::RetailSale); }
    CommandButton &button(TillPart part) { return *till().button(part); }
    QString shown(TillPart part) { return till().label(part)->text(); }
    void open() {
        host->OpenScreen(ScreenId::RetailSale);
        // Positions and visibility are read after this, so the layout has to be finished.
        EXPECT_TRUE(WaitUntilLaidOut(*host));
    }
    void chooseMember(std::int64_t key) {
        // The header's key is the source: ShowRetailMember reads the member from it, and the
        // totals are updated last.
        till().SaleHeader().party.tag = NumberText(key);
        till().ShowRetailMember();
        till().UpdateRetailTotals();
    }
    // A product priced and written by the till, as a scan does.
    void scan(std::int64_t key) {
        const int index = Find_ZLCPIndex(key);
        RetailLineWrite line;
        line.productIndex = index;
        line.sizeKey = SizeM;
        line.colourKey = Red;
        line.tagPrice = QString::number(Products()[index].MRSJ);
        // The till's own pricing takes the member from the sale, unlike the free function that is
        // given a key. A test that wants member prices has to choose the member before scanning.
        line.prices = till().GetRetailPrice(index, line.tagPrice);
        line.stock = QStringLiteral("3");
        line.variantKey = QStringLiteral("13000001");
        till().AddLine_GridLS(till().LineModel(), line);
        // The totals are brought up to date after the line is in the grid, since they are summed
        // from its lines.
        till().UpdateRetailTotals();
    }
    // Makes the shown window the active one, so that focus moves.
    void activate() {
        // Qt gives keyboard focus only to a widget in the active window.
        QApplication::setActiveWindow(host.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    }

    // Comma-separated rights of the clerk, empty for none.
    QString rights;
    EntryPointRecorder recorder;
    // Held by pointer so that a test can remove the window early and work without a till.
    std::unique_ptr<TestScreenHost> host;
};

TEST_F(RetailTillScreenTest, TheFirstBuildStartsAnEmptySale) {
    const DocumentHeader &h = till().header();
    EXPECT_EQ(h.date.caption, "2026-12-16  星期三");
    EXPECT_TRUE(h.followsToday);
    EXPECT_EQ(button(P::Date).foreColour(), BlackColour);
    EXPECT_EQ(h.shop.tag, NumberText(Here));
    EXPECT_EQ(h.shop.caption, "南门店");
    EXPECT_EQ(h.number, NextDocNumber(QStringLiteral("XS")));
    EXPECT_TRUE(h.number.startsWith(QStringLiteral("11"))) << h.number.toStdString();
    // The number is shown twice, in the text box and on the button, and both must match the
    // header.
    EXPECT_EQ(till().frames().first()->findChild<QLineEdit *>(QStringLiteral("txtDH_LS"))->text(), h.number);
    EXPECT_EQ(button(P::Number).caption(), h.number);
    EXPECT_EQ(button(P::Date).caption(), h.date.caption);
    EXPECT_EQ(shown(P::Receivable), "0");
    EXPECT_EQ(shown(P::Received), "0");
    for (const TillPart part : {P::Employee, P::Member, P::Points, P::Deposit, P::Gift, P::Remark})
        EXPECT_EQ(button(part).caption(), "") << static_cast<int>(part);
    const GridModel &lines = till().LineModel();
    // Only the caption row.
    EXPECT_EQ(lines.rows(), 1);
    EXPECT_EQ(lines.cols(), 17);
    EXPECT_EQ(lines.text(0, 6), "款名");
    EXPECT_EQ(lines.rowHeight(0), 38);
    EXPECT_EQ(lines.columnDecimals(12), 2);
    // A build leaves the screen hidden; opening it shows it.
    EXPECT_FALSE(till().frames().first()->isVisible());
}

TEST_F(RetailTillScreenTest, ARebuildMovesControlsAndKeepsTheSale) {
    open();
    scan(12000001);
    chooseMember(Member);
    // A copy, not a reference, so the later comparison would notice a change.
    const DocumentHeader before = till().header();
    const QRect memberPlace = button(P::Member).geometry();
    // Moves to the next day, so a rebuild that started a new sale or refreshed the date would fail
    // the comparison.
    SetFixedClock(QDateTime(QDate(2026, 12, 17), QTime(8, 0)));
    host->resize(1300, 700);
    host->build(false, {BuildStep::FrmLS});
    ASSERT_TRUE(WaitUntilLaidOut(*host));
    EXPECT_EQ(till().header(), before);
    EXPECT_EQ(till().LineModel().rows(), 2);
    EXPECT_EQ(LineRow(till().LineModel(), Till, 1).styleName(), "衬衫");
    EXPECT_NE(button(P::Member).geometry(), memberPlace);
    // The model and the view each have a width and must follow the window together.
    EXPECT_EQ(till().LineModel().width(), 1300 - 8 + 2);
    EXPECT_EQ(till().gridView()->width(), 1300 - 8 + 2);
    EXPECT_TRUE(till().frames().first()->rect().contains(button(P::Member).geometry()));
}

TEST_F(RetailTillScreenTest, OpeningRefreshesTheDateAndTheNumberAndTakesTheOperator) {
    // Set after the build, so the new date can only come from opening the screen.
    SetFixedClock(QDateTime(QDate(2026, 12, 20), QTime(8, 0)));
    open();
    const DocumentHeader &h = till().header();
    EXPECT_EQ(h.date.caption, "2026-12-20  星期日");
    EXPECT_EQ(h.employee.tag, NumberText(Clerk));
    EXPECT_EQ(h.employee.caption, "李娜");
    EXPECT_EQ(button(P::Employee).caption(), "李娜");
    EXPECT_TRUE(recorder.calls.contains(QStringLiteral("ArrangeToolbar 商品销售")));
    EXPECT_TRUE(till().frames().first()->isVisible());

    // A date chosen by hand stays.
    till().SaleHeader().date = {QString(), QStringLiteral("2026-12-01  星期二")};
    // This flag decides it: while it is set, opening writes today's date, and without it the
    // stored date is kept.
    till().SaleHeader().followsToday = false;
    SetFixedClock(QDateTime(QDate(2026, 12, 21), QTime(8, 0)));
    open();
    EXPECT_EQ(till().header().date.caption, "2026-12-01  星期二");
    // Without the view right the till does not open.
    rights.clear();
    // Emptied, so that the last check sees only what this refused opening did.
    recorder.calls.clear();
    open();
    // The frame was visible before, so the refusal also takes the old view away.
    EXPECT_FALSE(till().frames().first()->isVisible());
    EXPECT_TRUE(recorder.calls.isEmpty());
}

TEST_F(RetailTillScreenTest, AScannedProductIsPricedForTheMemberAndShowsInTheTotals) {
    open();
    chooseMember(Member);
    EXPECT_EQ(button(P::Member).caption(), "张三 (金卡)");
    EXPECT_EQ(button(P::Points).caption(), "余额 300  可用 300");
    scan(12000001); // 199 x 0.85 = 169.15
    scan(12000002); // on special at 79
    const GridModel &lines = till().LineModel();
    ASSERT_EQ(lines.rows(), 3);
    EXPECT_EQ(ConstLineRow(lines, Till, 1).priceText(), "169");
    EXPECT_EQ(ConstLineRow(lines, Till, 1).memberPriceText(), "169");
    EXPECT_EQ(ConstLineRow(lines, Till, 2).priceText(), "79");
    // The special price 79 is used although the member would have a price of his own, 99 x 0.85 =
    // 84.15.
    EXPECT_EQ(ConstLineRow(lines, Till, 2).retailKind(), RetailLineKind::SpecialPrice);
    EXPECT_EQ(ConstLineRow(lines, Till, 2).numberText(), "2");
    // Receivable adds the tag prices, 199 + 99 = 298; received adds the prices charged, 169 + 79 =
    // 248.
    EXPECT_EQ(shown(P::Receivable), "298");
    EXPECT_EQ(shown(P::Received), "248");
    EXPECT_EQ(till().header().till.sale, "248");
}

TEST_F(RetailTillScreenTest, WithoutATillALineIsPricedForNoMember) {
    // The caches outlive the window, so looking up, pricing and writing a line still work.
    host.reset(); // no window: no till
    const int index = Find_ZLCPIndex(12000001);
    EXPECT_EQ(GetRetailPrice(index, QStringLiteral("199"), 0, Today()).price, "199");
    GridModel lines;
    // No screen has laid this grid out, so it gets the till's 17 columns by hand.
    lines.setCols(17);
    lines.setText(0, 6, QStringLiteral("款名"));
    RetailLineWrite line;
    line.productIndex = index;
    line.tagPrice = QStringLiteral("199");
    line.prices = {QStringLiteral("1.00"), QStringLiteral("199"), {}, {}};
    AddLine_GridLS(lines, line);
    EXPECT_EQ(ConstLineRow(lines, Till, 1).amountText(), "199");
}

TEST_F(RetailTillScreenTest, TheScanBoxKeepsTheFocus) {
    // Must come before the focus checks, which mean nothing in an inactive window.
    activate();
    open();
    QLineEdit *scanBox = till().scanBox();
    EXPECT_EQ(QApplication::focusWidget(), scanBox);
    scanBox->setText(QStringLiteral("6901"));
    // Put at the start, so the 4 checked below shows that returning focus moves the cursor behind
    // the text, ready for more typing.
    scanBox->setCursorPosition(0);
    till().gridView()->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), scanBox);
    EXPECT_EQ(scanBox->cursorPosition(), 4);
    // A click into the grid goes back too.
    button(P::Remark).setFocus();
    // Clicks the viewport, the inner widget that receives a grid's mouse events.
    QTest::mouseClick(till().gridView()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(QApplication::focusWidget(), scanBox);
    // The main window's maximise and restore give it back.
    button(P::Remark).setFocus();
    SalesEntry().Focus_txtSM_LS();
    EXPECT_EQ(QApplication::focusWidget(), scanBox);
    // Every header button ends in the scan box, emptied.
    scanBox->setText(QStringLiteral("abc"));
    for (const TillPart part : {P::Number, P::Employee, P::Member, P::Remark, P::Date}) {
        // Filled again for each button, since the one before has emptied it.
        scanBox->setText(QStringLiteral("abc"));
        QTest::mouseClick(&button(part), Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), scanBox) << static_cast<int>(part);
        EXPECT_EQ(scanBox->text(), "") << static_cast<int>(part);
    }
}

TEST_F(RetailTillScreenTest, TheDateButtonWritesThePickedDateAndItsColour) {
    open();
    std::vector<QString> asked;
    // Left empty, the dialog counts as closed without a date.
    std::optional<QDate> answer;
    DialogsEntry().Frmd = [&](const DatePickRequest &request) {
        EXPECT_EQ(request.target, DatePickTarget::Date); // never held to this month
        // Notes the mode words and the proposed date as they stand while the dialog is open;
        // afterwards the sub-mode is empty again.
        asked.push_back(SubMode + u' ' + CurrentScreen + u' ' + request.current.toString(Qt::ISODate));
        return answer;
    };
    // A marker that has to survive the clicks.
    SetEditMode(QStringLiteral("x"));
    till().butLS_DT_Click(); // closed without a date
    EXPECT_EQ(till().header().date.caption, "2026-12-16  星期三");
    answer = QDate(2026, 12, 13);
    till().butLS_DT_Click();
    EXPECT_EQ(till().header().date.caption, "2026-12-13  星期日");
    EXPECT_FALSE(till().header().followsToday);
    EXPECT_EQ(button(P::Date).foreColour(), DarkRedColour);
    answer = QDate(2026, 12, 16);
    till().butLS_DT_Click();
    // Picking today's date makes the sale follow the calendar again, and the button turns black.
    EXPECT_TRUE(till().header().followsToday);
    EXPECT_EQ(button(P::Date).foreColour(), BlackColour);
    // The first two requests propose the 16th, as the first dialog changed nothing; the third
    // proposes the 13th picked in the second.
    EXPECT_EQ(asked, (std::vector<QString>{"日期 商品销售 2026-12-16", "日期 商品销售 2026-12-16",
                                           "日期 商品销售 2026-12-13"}));
    EXPECT_EQ(SubMode, "");
    EXPECT_EQ(EditMode, "x"); // the till sets no mode word of its own
}

TEST_F(RetailTillScreenTest, TheMemberMoneyButtonsNeedAMemberAndTheirRights) {
    open();
    std::vector<QString> opened;
    // Stands in for the member dialog and notes the screen title, the mode as a number and the
    // member's key.
    MembersEntry().Frma = [&](const MemberMoneyRequest &request) {
        opened.push_back(CurrentScreen + u' ' + QString::number(static_cast<int>(request.mode)) + u' ' +
                         QString::number(request.memberKey));
        EXPECT_TRUE(static_cast<bool>(request.checkout)) << "a recharge or withdrawal is paid through the till's checkout";
        // The dialog gives the member 50 more points.
        sql(QStringLiteral("UPDATE ZLKH SET JIFE=JIFE+50 WHERE K1=?"), {Member});
        // The balances are shown from the member cache, so the changed row has to be read into it.
        Refresh_ZLKHCache(Member);
        return SaveResult<>(SaveOutcome::Saved);
    };
    till().butLS_JF_Click();
    till().butLS_ZS_Click();
    EXPECT_EQ(folder.messageTexts(), (QStringList{"||请 先 选 择 会 员", "||请 先 选 择 会 员"}));
    EXPECT_TRUE(opened.empty());

    chooseMember(Member);
    till().butLS_JF_Click(); // without 30F: nothing
    button(P::Gift).click();
    EXPECT_TRUE(opened.empty());
    // Still the two messages from before: a missing right is refused silently, a missing member
    // with a message.
    EXPECT_EQ(folder.messages().size(), 2u);

    // Any one of these three rights is enough to open the recharge dialog.
    for (const QString &right : {RightMemberBalanceEdit, RightMemberWithdraw, RightMemberRecharge}) {
        rights = RightRetailView + u',' + right;
        till().butLS_ZS_Click();
    }
    rights = RightRetailView + QStringLiteral(",") + RightMemberPointsEdit;
    till().butLS_JF_Click();
    const QString key = QString::number(Member);
    EXPECT_EQ(opened, (std::vector<QString>{"会员充值 0 " + key, "会员充值 0 " + key, "会员充值 0 " + key,
                                            "积分修改 1 " + key}));
    EXPECT_EQ(CurrentScreen, ScreenTitle::RetailSaleScreen);
    // Each saved operation shows the member's balances again.
    EXPECT_EQ(till().header().till.points.tag, "500");
    // Four saved dialogs at 50 points each: 300 + 4 x 50 = 500.
    EXPECT_EQ(button(P::Points).caption(), "余额 500  可用 500");
}

TEST_F(RetailTillScreenTest, AMemberMoneyDialogThatSavedNothingLeavesTheBalances) {
    open();
    chooseMember(Member);
    rights = RightRetailView + QStringLiteral(",") + RightMemberPointsEdit;
    MembersEntry().Frma = [](const MemberMoneyRequest &) {
        // Changes the row and the cache but reports a rollback. The 300 that stays shows that the
        // outcome decides whether the balances are read again.
        sql(QStringLiteral("UPDATE ZLKH SET JIFE=1 WHERE K1=?"), {Member});
        Refresh_ZLKHCache(Member);
        return SaveResult<>(SaveOutcome::RolledBack);
    };
    till().butLS_JF_Click();
    EXPECT_EQ(till().header().till.points.tag, "300");
}

TEST_F(RetailTillScreenTest, TheCheckoutGateRefusesInOrderOrOpensTheCheckout) {
    open();
    QStringList checkouts;
    // Notes the edit mode while the checkout runs, since it is cleared again on return.
    SetRetailCheckout([&] { checkouts << EditMode + u' ' + CurrentScreen; });
    till().scanBox()->setText(QStringLiteral("x"));
    till().OpenCheckout();
    EXPECT_EQ(folder.messages().back(), (std::pair<QString, QString>("||没 有 商 品，不 能 结 算。", "h")));
    EXPECT_TRUE(checkouts.isEmpty());
    EXPECT_EQ(till().scanBox()->text(), "");

    scan(12000001);
    chooseMember(Member);
    // Set by hand, so the sale counts as short of points without a points line.
    till().SaleHeader().till.pointsShort = true;
    till().OpenCheckout();
    EXPECT_EQ(folder.messages().back().first, "||积 分 余 额 不 够，不 能 结 算。");
    // With this option a shortfall no longer stops the checkout.
    options.setChecked(OptionCheck::PointsShortfallTopUp, true);
    till().OpenCheckout();
    EXPECT_EQ(checkouts, QStringList{"结算 商品销售"});
    EXPECT_EQ(EditMode, "");
}

TEST_F(RetailTillScreenTest, TheSettingsPageLaysTheGridAndTheMoneyButtonsOutAgain) {
    open();
    scan(12000001);
    GridModel &lines = till().LineModel();
    EXPECT_EQ(lines.columnWidth(5), 0);
    options.setChecked(OptionCheck::RetailShowStyleNo, true);
    // The settings page calls this after a change. It lays the columns out anew but must leave the
    // lines of the running sale in place.
    SalesEntry().Init_GridLS();
    EXPECT_GT(lines.columnWidth(5), 0);
    EXPECT_EQ(lines.rows(), 2); // the lines stay
    // The style number was written while its column had no width, so it is there once the column
    // appears.
    EXPECT_EQ(ConstLineRow(lines, Till, 1).styleNo(), "A-1");
    EXPECT_TRUE(lines.redraw());

    EXPECT_TRUE(button(P::Deposit).isVisible());
    // Kept from before the change: with the deposit button hidden, the gift button moves up beside
    // the points button.
    const int giftTop = button(P::Gift).y();
    options.setChecked(OptionCheck::GiftIntoDeposit, true);
    SalesEntry().Arrange_FrmLS_MemberMoney();
    ASSERT_TRUE(WaitUntilLaidOut(*host));
    EXPECT_FALSE(button(P::Deposit).isVisible());
    EXPECT_LT(button(P::Gift).y(), giftTop);
    EXPECT_EQ(button(P::Gift).y(), button(P::Points).y());
}

TEST_F(RetailTillScreenTest, TheTillsToolbarCommandsEndInTheScanBox) {
    open();
    // The sale is empty, yet each command reports itself handled and clears the scan box.
    for (const ToolbarButton b : {ToolbarButton::JS, ToolbarButton::SS, ToolbarButton::ZJ, ToolbarButton::ZK,
                                  ToolbarButton::SL, ToolbarButton::DEL, ToolbarButton::UPD, ToolbarButton::ADD}) {
        till().scanBox()->setText(QStringLiteral("5"));
        EXPECT_TRUE(till().run(b));
        EXPECT_EQ(till().scanBox()->text(), "");
    }
    // False tells the caller that this button is not one of the till's commands.
    EXPECT_FALSE(till().run(ToolbarButton::OK));
}

} // namespace
