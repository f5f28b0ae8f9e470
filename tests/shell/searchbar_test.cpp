/*
 * Tests the search bar as plain functions that choose its picture and plan its layout, and then as
 * a box in the main window. There a side-bar click opens a probe screen; a change of text reaches
 * it as searchTextChanged and Return as searchEntered, and the answer it gives decides what stays
 * in the box. The last test covers the answers and the message of EnterCodeWithoutLines.
 */
#include "shell/searchbar.h"

#include "core/messagebox.h"
#include "tests/support/screenfixture.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace SearchBarPicture;

TEST(SearchModePictureTest, ListsShowTheSearchPictureOthersFollowOptionAndMode) {
    struct Case {
        SearchBarUse use;
        bool scanning;
        int mode;
        int picture;
    };
    // For Scan, modes 0 and 1 with the option on and off make four pairs, and each has its own
    // picture. Mode 0 gives SearchWhileScanning with the option on but plain Search with it off,
    // the same picture a List shows.
    const Case cases[] = {
        {SearchBarUse::List, true, 1, Search},   {SearchBarUse::List, false, 1, Search},
        {SearchBarUse::Scan, true, 1, Scan},     {SearchBarUse::Scan, true, 0, SearchWhileScanning},
        {SearchBarUse::Scan, false, 1, ScanOff}, {SearchBarUse::Scan, false, 0, Search},
        {SearchBarUse::Scan, true, 7, Scan}, // any mode but 0 counts as scanning
    };
    for (const Case &c : cases)
        EXPECT_EQ(SearchModePicture(c.use, c.scanning, c.mode), c.picture)
            << static_cast<int>(c.use) << c.scanning << c.mode;
}

TEST(PlanSearchBarTest, ScanningScreensStartInScanModeOnlyWhileScanningIsOn) {
    // Mode "0" does not fit while scanning is on, so the plan changes it to "1". The width goes
    // with the toggle: 3870 when it is shown, 3420 when it is not.
    const SearchBarSetup scanning = PlanSearchBar(SearchBarUse::Scan, false, true, QStringLiteral("0"), std::nullopt);
    EXPECT_EQ(scanning.mode, QStringLiteral("1"));
    EXPECT_EQ(scanning.width, 3870);
    EXPECT_EQ(scanning.toggleShown, true);
    EXPECT_EQ(scanning.left, 60);
    EXPECT_TRUE(scanning.applyMode);
    EXPECT_TRUE(scanning.show);

    // The reverse case: a mode "1" left from scanning goes back to "0" once the option is off.
    const SearchBarSetup plain = PlanSearchBar(SearchBarUse::Scan, false, false, QStringLiteral("1"), std::nullopt);
    EXPECT_EQ(plain.mode, QStringLiteral("0"));
    EXPECT_EQ(plain.width, 3420);
    EXPECT_EQ(plain.toggleShown, false);

    // A mode that already fits stays.
    EXPECT_FALSE(PlanSearchBar(SearchBarUse::Scan, false, true, QStringLiteral("1"), std::nullopt).mode);
}

TEST(PlanSearchBarTest, OtherUsesByKind) {
    // With the second argument true, the plan sets the place and the toolbar colour but leaves the
    // width and the applying of the mode alone, although use, option and mode are those of the
    // test above.
    const SearchBarSetup first = PlanSearchBar(SearchBarUse::Scan, true, true, QStringLiteral("0"), std::nullopt);
    EXPECT_EQ(first.left, 60);
    EXPECT_EQ(first.top, 75);
    EXPECT_TRUE(first.toolbarColour);
    EXPECT_FALSE(first.width);
    EXPECT_FALSE(first.applyMode);

    // At the entry grid the left edge has to come from the caller. Without one the plan is to
    // stop; with 900 the box is placed there and shown.
    EXPECT_TRUE(PlanSearchBar(SearchBarUse::AtEntryGrid, false, true, QString(), std::nullopt).stop);
    const SearchBarSetup codes = PlanSearchBar(SearchBarUse::AtEntryGrid, false, true, QString(), 900);
    EXPECT_EQ(codes.left, 900);
    EXPECT_EQ(codes.width, 3330);
    EXPECT_TRUE(codes.show && codes.plainPicture);

    const SearchBarSetup members = PlanSearchBar(SearchBarUse::List, false, true, QStringLiteral("1"), std::nullopt);
    EXPECT_EQ(members.width, 3330);
    EXPECT_EQ(members.toggleShown, false);
    EXPECT_TRUE(members.applyMode);
    EXPECT_FALSE(members.show); // the opener shows it
    // An unset mode means no change, which is not the same as mode "0". The list still asks for
    // the current mode to be applied.
    EXPECT_FALSE(members.mode);

    const SearchBarSetup history = PlanSearchBar(SearchBarUse::Report, false, true, QString(), std::nullopt);
    EXPECT_TRUE(history.show && history.plainPicture);
    EXPECT_EQ(history.width, 3330);

    const SearchBarSetup other = PlanSearchBar(SearchBarUse::None, false, true, QString(), std::nullopt);
    EXPECT_FALSE(other.stop || other.show || other.applyMode || other.left || other.width);
}

// A list that records what its search bar tells it.
class SearchProbe : public Screen {
public:
    // The log is held by reference, so a test can read and clear it while the screen is open.
    SearchProbe(ScreenHost &host, QStringList &heard) : Screen(ScreenId::Customers), m_heard(heard) {
        m_frame = host.NewScreenFrame(QStringLiteral("FrmKH"));
    }
    QList<QFrame *> frames() const override { return {m_frame}; }
    SearchBarUse searchBarUse() const override { return SearchBarUse::List; }
    // The plan for a List does not ask to show the bar, so the screen says here that the bar
    // appears with its frames.
    bool searchBarShownWithFrames() const override { return true; }
    void searchTextChanged(const QString &text, SearchMode mode) override {
        m_heard << QStringLiteral("changed %1 %2").arg(text).arg(mode == SearchMode::Scan ? "scan" : "search");
    }
    SearchEnter searchEntered(const QString &text, SearchMode) override {
        // The box has to be looked at during the call, because it is enabled again by the time the
        // key press returns to the test.
        m_heard << QStringLiteral("entered ") + text + (TextSR()->isEnabled() ? QString() : QStringLiteral(" (box disabled)"));
        return answer;
    }
    // What searchEntered returns next; a test changes it on the open screen between key presses.
    SearchEnter answer = SearchEnter::NotFound;

private:
    QFrame *m_frame = nullptr;
    QStringList &m_heard;
};

class SearchBarWindowTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        RegisterScreen(ScreenId::Customers, 0,
                       [this](ScreenHost &host) { return std::make_unique<SearchProbe>(host, heard); });
    }
    QStringList heard;
};

TEST_F(SearchBarWindowTest, TheBoxTellsTheOpenScreenItsTextAndItsEnter) {
    options.setChecked(OptionCheck::BarcodeScanning, true);
    ASSERT_TRUE(buildAndShow());
    ASSERT_TRUE(clickSideBar(SideBarIndex::Customers));
    Init_FrmSR(); // the list's search mode filters once, with an empty box
    heard.clear();
    TextSR()->setText(QStringLiteral("张'\n"));
    QTest::keyClick(TextSR(), Qt::Key_Return);
    // The quote and the line break arrive unchanged in both calls. The mode is search although the
    // scanning option is on, because this screen is a List.
    EXPECT_EQ(heard, (QStringList{QStringLiteral("changed 张'\n search"), QStringLiteral("entered 张'\n (box disabled)")}));

    // While input is blocked the screen hears nothing.
    heard.clear();
    {
        // The block lasts until the closing brace and so covers both the new text and the Return.
        const InputBlock block;
        TextSR()->setText(QStringLiteral("李"));
        QTest::keyClick(TextSR(), Qt::Key_Return);
    }
    // Read after the block has ended, so it also shows that the blocked input is not delivered
    // late.
    EXPECT_TRUE(heard.isEmpty());
}

TEST_F(SearchBarWindowTest, EnterEmptiesTheBoxOrSelectsTheCodeByWhatTheScreenDid) {
    options.setChecked(OptionCheck::BarcodeScanning, true);
    ASSERT_TRUE(buildAndShow());
    ASSERT_TRUE(clickSideBar(SideBarIndex::Customers));
    SearchProbe *probe = ScreenOf<SearchProbe>(ScreenId::Customers);
    // The loop writes through this pointer, so the test has to stop here if the screen was not
    // found.
    ASSERT_NE(probe, nullptr);
    struct Case {
        SearchEnter answer;
        QString left;    // in the box afterwards
        bool selected;   // the whole text selected
    };
    // Done empties the box. NotFound keeps the code and selects it, so the next code typed
    // replaces it. Ignored leaves the text as it was.
    const Case cases[] = {
        {SearchEnter::Done, QString(), false},
        {SearchEnter::NotFound, QStringLiteral("6901"), true},
        {SearchEnter::Ignored, QStringLiteral("6901"), false},
    };
    for (const Case &c : cases) {
        probe->answer = c.answer;
        TextSR()->setText(QStringLiteral("6901"));
        // Clears any selection left from the NotFound case, so a selection found below was made by
        // this Return.
        TextSR()->deselect();
        heard.clear();
        QTest::keyClick(TextSR(), Qt::Key_Return);
        EXPECT_EQ(heard, QStringList{QStringLiteral("entered 6901 (box disabled)")});
        EXPECT_EQ(TextSR()->text(), c.left) << static_cast<int>(c.answer);
        EXPECT_EQ(TextSR()->hasSelectedText(), c.selected) << static_cast<int>(c.answer);
        EXPECT_TRUE(TextSR()->isEnabled());
    }
    // The screen keeps what the box shows, also after it is emptied by code.
    TextSR()->setText(QStringLiteral("abc"));
    EXPECT_EQ(probe->searchText(), QStringLiteral("abc"));
    ResetSearchBox();
    EXPECT_EQ(probe->searchText(), QString());
}

TEST_F(SearchBarWindowTest, EnterDoesNothingWithoutBarcodeScanning) {
    options.setChecked(OptionCheck::BarcodeScanning, false);
    ASSERT_TRUE(buildAndShow());
    ASSERT_TRUE(clickSideBar(SideBarIndex::Customers));
    TextSR()->setText(QStringLiteral("6901"));
    // Cleared after the text is set, so the empty list below concerns the Return alone.
    heard.clear();
    QTest::keyClick(TextSR(), Qt::Key_Return);
    EXPECT_TRUE(heard.isEmpty());
    EXPECT_EQ(TextSR()->text(), QStringLiteral("6901"));
}

TEST(EnterCodeWithoutLinesTest, AnEmptyCodeIsHintedAtAnyOtherIsNotFound) {
    QStringList shown;
    SetMessagePresenter([&shown](const QString &text, const QString &type) {
        shown << text + u' ' + type;
        return 1;
    });
    // The empty code counts as done once the hint is shown. The other code gives NotFound without
    // a message, so two calls leave one entry in the list.
    EXPECT_EQ(EnterCodeWithoutLines(QString()), SearchEnter::Done);
    EXPECT_EQ(EnterCodeWithoutLines(QStringLiteral("6901")), SearchEnter::NotFound);
    // The presenter refers to the local list, so it is removed before the test returns.
    SetMessagePresenter({});
    EXPECT_EQ(shown, QStringList{QStringLiteral("||商品没有找到 h")});
}

} // namespace
