/*
 * Exercises the party picker over a small set of cached members and suppliers, first through its
 * own methods and then through the form Frm7. A PartyPickRequest fixes which list is shown,
 * whether parties served today lead it and which add button is offered. Init_Frm7 builds the
 * opening grid from the served line and the cache, Search replaces it with the matches, and
 * CMD_Ok_Click, CMD_Server_Click or addParty produce the answer. The startup values, the cache and
 * the kept search text outlive a single picker, so the fixture sets them up for each test, and
 * rows added later need another Members().load().
 */
#include "caches/membercache.h"
#include "core/startupvalues.h"
#include "core/todaymembersfile.h"
#include "dialogs/frm7.h"
#include "dialogs/partypicker.h"
#include "core/rights.h"
#include "tests/dialogs/dialogsteps.h"
#include "tests/support/cachefixture.h"
#include "tests/support/entrypointrecorder.h"
#include "ui/entrypoints/members.h"
#include "ui/keptsearchtext.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr std::int64_t Shop = 11000000;
// The day is handed to Init_Frm7 and TodayPartyKeys as an argument, so the results do not depend
// on the clock of the machine running the tests.
const QDate Today16(2026, 12, 16);

// This shop's members 001 to 004 (003 stopped), a member of another shop,
// a removed member and two suppliers, loaded in number order.
class PartyPickerTest : public CacheFixture {
protected:
    PartyPickerTest() : CacheFixture({QStringLiteral("ZLKH")}) {
        EditStartup().ThisShopId = Shop;
        KeptSearchText().clear();
        add(30000101, 1, QStringLiteral("001"), QStringLiteral("张三"), QStringLiteral("13800000001"));
        add(30000102, 1, QStringLiteral("002"), QStringLiteral("李四"), QStringLiteral("13800000002"));
        add(30000103, 1, QStringLiteral("003"), QStringLiteral("王停"), QString(), Shop, 1);
        add(30000104, 1, QStringLiteral("004"), QStringLiteral("赵六"), QStringLiteral("13800000001X"));
        add(30000105, 1, QStringLiteral("005"), QStringLiteral("外店"), QString(), 12000000);
        add(30000106, 1, QStringLiteral("006"), QStringLiteral("已删"));
        add(30000201, 2, QStringLiteral("G01"), QStringLiteral("甲厂"), QStringLiteral("13900000000"));
        add(30000202, 2, QStringLiteral("G02"), QStringLiteral("乙厂"));
        Members().load();
        // The removal has to follow the load, as it needs the position of the entry in the filled
        // cache. A later Members().load() reads the table again, so tests that reload should not
        // count on this member being gone.
        Members().remove(30000106, Find_ZLKHIndex(30000106));
    }
    // The kept text is shared by the whole program. It is cleared before and after each test, so
    // that a text left by the magnifier cannot turn up in another one.
    ~PartyPickerTest() override { KeptSearchText().clear(); }

    // The key goes into both KD and K1. The one `mobile` argument lands in a column chosen by
    // kind, LXRM for a member (1) and LXDH for a supplier (2), and the other column stays empty,
    // so a search that finds the number shows that the right column is read.
    static void add(std::int64_t key, std::int64_t kind, const QString &number, const QString &name,
                    const QString &mobile = {}, std::int64_t shop = Shop, std::int64_t stopped = 0) {
        sql(QStringLiteral("INSERT INTO ZLKH (TDX,BR,DT,TM,VE,OP,CB,KD,CS,K1,BAHA,MICE,LXRM,LXDH,BDTY,JIFE,CZHI,SOQU) "
                           "VALUES (0,1,'2026-01-01','08:00:00',100,1,?,?,?,?,?,?,?,?,?,0,0,0)"),
            {SqlValue(static_cast<long long>(shop)), SqlValue(static_cast<long long>(key)),
             SqlValue(static_cast<long long>(kind)), SqlValue(static_cast<long long>(key)), number, name,
             kind == 1 ? mobile : QString(), kind == 2 ? mobile : QString(), SqlValue(static_cast<long long>(stopped))});
    }

    // The day and each key are followed by a separator, so the line also ends with one. Without
    // keys it is just the day and its separator.
    static QString served(const QString &day, const QStringList &keys) {
        QString line = day + TodayMembersSeparator;
        for (const QString &k : keys)
            line += k + TodayMembersSeparator;
        return line;
    }

    // The names listed, a "*" after those in blue.
    static QStringList names(const PartyPicker &picker) {
        QStringList out;
        for (int r = 1; r < picker.Grid1().rows(); ++r)
            out << picker.Grid1().text(r, 6) + (picker.Grid1().foreColour(r, 6) == BlueColour ? "*" : "");
        return out;
    }
};

// A request listing `list`, nobody served first and no 新增 button.
PartyPickRequest req(std::optional<ScreenId> screen, PartyPick kind, PartyList list, std::int64_t shown = 0) {
    // Without a screen there is no editor request either, which is how a caller that cannot open
    // the editor is described.
    PartyPickRequest request{screen ? std::optional(PartyEditorRequest{*screen}) : std::nullopt, kind, shown};
    request.list = list;
    return request;
}

// The requests of the wholesale and purchase panels, the till and the
// product editor.
PartyPickRequest wholesale() {
    PartyPickRequest request = req(ScreenId::Wholesale, PartyPick::Customer, PartyList::Members);
    request.servedFirst = true;
    request.addButton = PartyAddButton::Member;
    return request;
}
PartyPickRequest till(std::int64_t shown = 0) {
    PartyPickRequest request = req(ScreenId::RetailSale, PartyPick::Customer, PartyList::Members, shown);
    request.servedFirst = true;
    request.addButton = PartyAddButton::Member;
    request.overMainWindow = true;
    return request;
}
PartyPickRequest purchase() {
    PartyPickRequest request = req(ScreenId::Purchase, PartyPick::Supplier, PartyList::Suppliers);
    request.addButton = PartyAddButton::Supplier;
    return request;
}
PartyPickRequest productEditor() {
    PartyPickRequest request = req(ScreenId::Products, PartyPick::Supplier, PartyList::Suppliers);
    request.addButton = PartyAddButton::Supplier;
    return request;
}
// A caller's list asked for another kind, which it does not clear.
PartyPickRequest otherKind(PartyPickRequest request, PartyPick kind) {
    request.kind = kind;
    request.clears = false;
    return request;
}

// The line is read from its end: 30000106 was removed, "abc" is no key and 30000999 is not cached,
// so 外店 comes first, then 张三 by its later mention, 王停 and 李四; the first mention of 张三 is then a
// repeat. The stopped member and the one of another shop appear here because they were served,
// though the ordinary list leaves them out. 赵六, not served, follows in the ordinary colour.
TEST_F(PartyPickerTest, TodaysPartiesLeadOnceInBlueNewestFirst) {
    // One party twice (a wholesale and the till), a stopped member, another
    // shop's, a key no longer cached and a text that is no key.
    const QString line = served(QStringLiteral("2026-12-16"),
                                {"30000101", "30000102", "30000103", "30000101", "30000105", "30000999", "abc", "30000106"});
    PartyPicker picker(wholesale());
    picker.Init_Frm7(line, Today16);
    EXPECT_EQ(names(picker), (QStringList{"外店*", "张三*", "王停*", "李四*", "赵六"}));
    EXPECT_EQ(picker.todayRows(), 4);
    EXPECT_EQ(picker.Grid1().text(1, 1), "1");
    EXPECT_EQ(picker.Grid1().text(2, 4), "30000101");
    EXPECT_EQ(picker.Grid1().text(2, 7), "138 0000 0001"); // the mobile number grouped

    struct Case {
        const char *name;
        PartyPickRequest request;
        QString line;
        QStringList listed;
    };
    // The ordinary list runs from the newest down, without stopped parties, those of another shop
    // or removed ones, hence 赵六, 李四, 张三. A line of another day counts as no line, and a line of
    // today is ignored when the request does not ask for served parties first.
    const Case cases[] = {
        {"a file of yesterday", till(), served(QStringLiteral("2026-12-15"), {"30000102"}),
         {"赵六", "李四", "张三"}},
        {"no file", till(), QString(), {"赵六", "李四", "张三"}},
        {"only where parties are served", req(ScreenId::WholesaleHistory, PartyPick::Member, PartyList::Members),
         served(QStringLiteral("2026-12-16"), {"30000102"}), {"赵六", "李四", "张三"}},
        {"suppliers", purchase(), QString(), {"乙厂", "甲厂"}},
        {"the product editor's supplier", productEditor(), QString(), {"乙厂", "甲厂"}},
        {"settlement members", req(ScreenId::Receivables, PartyPick::Member, PartyList::Members), QString(),
         {"赵六", "李四", "张三"}},
        {"settlement suppliers", req(ScreenId::Receivables, PartyPick::Supplier, PartyList::Suppliers), QString(),
         {"乙厂", "甲厂"}},
        {"no list on another screen", req(ScreenId::Stock, PartyPick::Member, PartyList::None), QString(), {}},
        {"no list without a screen", req(std::nullopt, PartyPick::Member, PartyList::None), QString(), {}},
    };
    for (const Case &c : cases) {
        PartyPicker p(c.request);
        p.Init_Frm7(c.line, Today16);
        EXPECT_EQ(names(p), c.listed) << c.name;
    }
}

// A missing file reads as an empty text and is no error. Of an existing file just the first line
// counts, without its line end, so whatever follows it cannot be taken for keys.
TEST_F(PartyPickerTest, TheServedPartiesFileIsReadAsUtf8AndMayBeMissing) {
    EXPECT_EQ(Read_TodayMembersFile(), "");
    QFile file(QDir(Startup().AppPath).filePath(TodayMembersFileName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(served(QStringLiteral("2026-12-16"), {"30000101"}).toUtf8() + "\r\nsecond line\r\n");
    file.close();
    EXPECT_EQ(Read_TodayMembersFile(), served(QStringLiteral("2026-12-16"), {"30000101"}));
    EXPECT_EQ(TodayPartyKeys(Read_TodayMembersFile(), Today16), std::vector<std::int64_t>{30000101});
}

// Searching drops the served section: 张三 was served today, yet an empty text lists that member
// last and not in blue. Row 1 becomes active when something is found, and 0 means nothing is
// chosen.
TEST_F(PartyPickerTest, TheSearchListsTheKindWithoutTodaysSection) {
    struct Case {
        PartyPick kind;
        const char *text;
        QStringList listed;
        int active;
    };
    // The text is looked for in the fields joined by blanks, such as "001 张三", which is why " 李"
    // with its leading blank matches the one between number and name. Trimming the typed text
    // would hide that. 赵六 is found for 13800000001 because 13800000001X contains it and the walk
    // reaches that member before the exact match of 张三.
    const Case cases[] = {
        {PartyPick::Customer, "", {"赵六", "李四", "张三"}, 1},
        {PartyPick::Customer, "138", {"赵六", "李四", "张三"}, 1},
        {PartyPick::Customer, "李", {"李四"}, 1},
        {PartyPick::Customer, "13800000001", {"赵六", "张三"}, 1}, // 赵六's text only holds it
        {PartyPick::Customer, "001 张三", {"张三"}, 1},         // across the fields, blank and all
        {PartyPick::Customer, " 李", {"李四"}, 1},              // not trimmed
        {PartyPick::Customer, "无", {}, 0},
        {PartyPick::Customer, "外店", {}, 0},                   // another shop's
        {PartyPick::Customer, "王停", {}, 0},                   // stopped
        {PartyPick::Supplier, "13900000000", {"甲厂"}, 1},
        {PartyPick::Supplier, "g0", {"乙厂", "甲厂"}, 1},       // lower case finds upper case
    };
    for (const Case &c : cases) {
        PartyPicker picker(c.kind == PartyPick::Supplier ? purchase() : wholesale());
        picker.Init_Frm7(served(QStringLiteral("2026-12-16"), {"30000101"}), Today16);
        picker.Search(QString::fromUtf8(c.text));
        EXPECT_EQ(names(picker), c.listed) << c.text;
        EXPECT_EQ(picker.Grid1().activeRow(), c.active) << c.text;
    }
}

TEST_F(PartyPickerTest, AFullMobileNumberStopsTheSearchAtItsMember) {
    // The walk goes from the newest down: 周八 only holds the number, 孙七's
    // is the number and ends the walk before 吴零, who holds it too.
    add(30000100, 1, QStringLiteral("000"), QStringLiteral("吴零"), QStringLiteral("913800000009"));
    add(30000107, 1, QStringLiteral("007"), QStringLiteral("孙七"), QStringLiteral("13800000009"));
    add(30000108, 1, QStringLiteral("008"), QStringLiteral("周八"), QStringLiteral("013800000009"));
    // The fixture has already loaded the cache, so the three rows added above are not in it until
    // this second load.
    Members().load();
    PartyPicker picker(till());
    picker.Init_Frm7(QString(), Today16);
    picker.Search(QStringLiteral("13800000009"));
    EXPECT_EQ(names(picker), (QStringList{"周八", "孙七"}));
    // The shorter text is part of all three numbers, 913800000009 included, so 吴零 now appears.
    // That shows the walk ended early before because of the full number and not because 吴零 fails
    // to match.
    picker.Search(QStringLiteral("3800000009")); // ten characters: no stop
    EXPECT_EQ(names(picker), (QStringList{"周八", "孙七", "吴零"}));
}

// Each keystroke is checked against a second picker that had nothing to narrow, so any shortcut
// taken while typing must give the same result as a full walk.
TEST_F(PartyPickerTest, TypingOnListsWhatAFreshSearchLists) {
    // Typing on narrows the list in place; each keystroke must leave the
    // grid as a search over the whole cache gives it: the same rows in the
    // same order, numbered from 1, none blue, the same row chosen.
    add(30000100, 1, QStringLiteral("000"), QStringLiteral("钱零"), QStringLiteral("138000000021")); // the oldest
    add(30000102, 1, QStringLiteral("007"), QStringLiteral("李四二")); // a second party of 李四's key
    Members().load();
    // The table is written first and the cache entry refreshed from it, as a save elsewhere in the
    // program would do while the picker is open.
    const auto renameZhao = [] {
        sql(QStringLiteral("UPDATE ZLKH SET MICE='张六' WHERE K1=30000104"));
        Refresh_ZLKHCache(30000104);
    };
    struct Case {
        const char *name;
        PartyPickRequest request;
        QStringList served;
        QStringList typed;
        // The default of -1 never equals a keystroke position, which starts at 0, so such a case
        // runs without a rename.
        int renameBefore = -1; // 赵六 becomes 张六 before this keystroke
    };
    // The first case is the hardest to narrow. 13800000002 is the full number of 李四 and ends the
    // walk there, so 钱零, the oldest, is not listed although 138000000021 contains the text. One
    // more digit must bring 钱零 in, so a list cut short by a full number cannot serve as the base
    // for the next one. The opening list also holds 王停 and 外店, served today, whom no search may
    // list.
    const Case cases[] = {
        {"today's rows out of turn, a full mobile number and back",
         wholesale(), {"30000101", "30000103", "30000105", "30000104"},
         {"1", "13", "138", "1380", "13800000002", "138000000021", "1380", "", "李"}},
        {"the newest party served leads in turn", till(), {"30000104"}, {"0", "00", "004"}},
        {"a served key held by two parties", wholesale(), {"30000102"}, {"李", "李四"}},
        {"a party written between two keystrokes", wholesale(), {}, {"张", "张六"}, 1},
        {"blanks across the fields", till(), {}, {"00", "00 ", "002 李"}},
        {"suppliers", purchase(), {}, {"g", "G0", "G01", "G0"}},
    };
    for (const Case &c : cases) {
        PartyPicker picker(c.request);
        picker.Init_Frm7(served(QStringLiteral("2026-12-16"), c.served), Today16);
        for (int k = 0; k < c.typed.size(); ++k) {
            // The rename falls between "张" and "张六". The rows listed for "张" do not include 赵六, so
            // narrowing them alone would miss the party that has just become 张六.
            if (k == c.renameBefore)
                renameZhao();
            const QString &typed = c.typed[k];
            picker.Search(typed);
            // The search over the whole cache: a list emptied first, so
            // that nothing is narrowed.
            PartyPicker fresh(c.request);
            fresh.Init_Frm7(QString(), Today16);
            fresh.Search(QStringLiteral("\u0001"));
            // The header alone is left. If some party did match the control character, the next
            // search could narrow that list and the comparison would prove nothing, so the test
            // stops here.
            ASSERT_EQ(fresh.Grid1().rows(), 1);
            fresh.Search(typed);
            EXPECT_EQ(picker.Grid1().describe(), fresh.Grid1().describe()) << c.name << ": " << typed.toStdString();
            EXPECT_EQ(picker.Grid1().activeRow(), fresh.Grid1().activeRow()) << c.name << ": " << typed.toStdString();
            // The count has to go back to 0 with the section itself, or matches at the top would
            // still pass for parties served today.
            EXPECT_EQ(picker.todayRows(), 0);
        }
    }
    // The renamed party is listed by its new name at the next opening.
    PartyPicker picker(wholesale());
    picker.Init_Frm7(QString(), Today16);
    EXPECT_TRUE(names(picker).contains("张六"));
    EXPECT_FALSE(names(picker).contains("赵六"));
}

// Three members are listed, so Down goes 1, 2, 3 and back to 1, and Up from 1 goes to 3. The
// header, row 0, is never reached by wrapping.
TEST_F(PartyPickerTest, UpAndDownWrapRound) {
    PartyPicker picker(wholesale());
    picker.Init_Frm7(QString(), Today16);
    picker.moveSelection(-1); // none chosen: Up keeps it so
    EXPECT_EQ(picker.Grid1().activeRow(), 0);
    for (const auto &[step, row] : {std::pair{1, 1}, {1, 2}, {1, 3}, {1, 1}, {-1, 3}}) {
        picker.moveSelection(step);
        EXPECT_EQ(picker.Grid1().activeRow(), row);
    }
}

// Two kinds of emptiness are kept apart: an empty PickedParty tells the caller to clear its party,
// while no value tells it to change nothing. OK closes the picker even for a caller that gets no
// answer.
TEST_F(PartyPickerTest, TheAnswersFollowTheCaller) {
    struct Case {
        const char *name;
        PartyPickRequest request;
        bool answers;
        bool clears;
    };
    const Case cases[] = {
        {"wholesale", wholesale(), true, true},
        {"wholesale, another kind", otherKind(wholesale(), PartyPick::Member), true, false},
        {"purchase", purchase(), true, true},
        {"purchase, another kind", otherKind(purchase(), PartyPick::Member), true, false},
        {"till", till(), true, true},
        {"member history", req(ScreenId::MemberPurchaseHistory, PartyPick::Member, PartyList::Members), true, true},
        {"wholesale history", req(ScreenId::WholesaleHistory, PartyPick::Member, PartyList::Members), true, true},
        {"purchase history", req(ScreenId::PurchaseHistory, PartyPick::Supplier, PartyList::Suppliers), true, true},
        {"settlement member", req(ScreenId::Receivables, PartyPick::Member, PartyList::Members), true, true},
        {"settlement supplier", req(ScreenId::Receivables, PartyPick::Supplier, PartyList::Suppliers), true, true},
        {"settlement, another kind", req(ScreenId::Receivables, PartyPick::Customer, PartyList::None), false, false},
        {"product editor", productEditor(), true, true},
        {"product editor, another kind", req(ScreenId::Products, PartyPick::Member, PartyList::None), false, false},
        {"another screen", req(ScreenId::Stock, PartyPick::Member, PartyList::None), false, false},
    };
    for (const Case &c : cases) {
        PartyPicker picker(c.request);
        picker.Init_Frm7(QString(), Today16);
        // Some of these requests open with no list at all. The search fills the grid by kind even
        // then, so every case has a row 1 to choose.
        picker.Search(QString()); // a list of the kind, row 1 chosen
        const std::int64_t key = picker.Grid1().text(1, 4).toLongLong();
        bool closes = false;
        const std::optional<PickedParty> pick = picker.CMD_Ok_Click(&closes);
        EXPECT_TRUE(closes) << c.name;
        EXPECT_EQ(pick.has_value(), c.answers) << c.name;
        if (pick) {
            EXPECT_EQ(pick->key, key) << c.name;
            EXPECT_EQ(pick->name, picker.Grid1().text(1, 6)) << c.name;
        }
        EXPECT_EQ(picker.CMD_Server_Click(), c.clears ? std::optional(PickedParty{}) : std::nullopt) << c.name;
    }
    EXPECT_TRUE(folder.messageTexts().isEmpty());

    PartyPicker empty(wholesale());
    empty.Init_Frm7(QString(), Today16); // nothing chosen
    // Set to the opposite of what is expected, so that the check below passes only if the call
    // really wrote to it.
    bool closes = true;
    EXPECT_FALSE(empty.CMD_Ok_Click(&closes).has_value());
    EXPECT_FALSE(closes);
    EXPECT_EQ(folder.messageTexts(), QStringList{PartyPicker::NoRowText});
}

// The argument says whether the operator holds the right, and the request must offer the same
// button as well. The member history offers none, so the right alone does not bring it up, and an
// offer of members does not show the supplier button.
TEST_F(PartyPickerTest, TheAddButtonsNeedTheCallersOfferAndTheRight) {
    EXPECT_TRUE(PartyPicker(wholesale()).addMemberShown(true));
    EXPECT_TRUE(PartyPicker(till()).addMemberShown(true));
    EXPECT_FALSE(PartyPicker(till()).addMemberShown(false));
    const PartyPickRequest history = req(ScreenId::MemberPurchaseHistory, PartyPick::Member, PartyList::Members);
    EXPECT_FALSE(PartyPicker(history).addMemberShown(true));
    EXPECT_TRUE(PartyPicker(purchase()).addSupplierShown(true));
    EXPECT_TRUE(PartyPicker(productEditor()).addSupplierShown(true));
    EXPECT_FALSE(PartyPicker(productEditor()).addSupplierShown(false));
    EXPECT_FALSE(PartyPicker(wholesale()).addSupplierShown(true));
}

TEST_F(PartyPickerTest, AQuickAddAnswersThePartyTheEditorSaved) {
    EntryPointRecorder cleanUp; // the editor's stand-in goes afterwards
    std::vector<PartyEditorRequest> asked;
    std::optional<SavedParty> saved = SavedParty{30000300, QStringLiteral("新客"), 9, 12, {}};
    MembersEntry().Open_Frm3 = [&](const PartyEditorRequest &request) {
        asked.push_back(request);
        return saved;
    };
    constexpr std::int64_t Clerk = 10000077;
    EditStartup().OperatorId = Clerk;
    // Also captured by reference: assigning a new text changes the rights of the clerk at once, as
    // if they were altered while a picker is open.
    QString rights = QStringLiteral("151,161");
    SetOperatorRightsReader([&rights](std::int64_t id) { return id == Clerk ? rights : QString(); });

    PartyPickRequest tillWithoutAdd = till();
    // The flag does not block the quick add. It travels on to the editor, which is then asked with
    // canSave false.
    tillWithoutAdd.toolbarAdds = false;
    EXPECT_EQ(PartyPicker(tillWithoutAdd).addParty(false), (PickedParty{30000300, QStringLiteral("新客")}));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].screen, ScreenId::RetailSale);
    EXPECT_FALSE(asked[0].supplier);
    EXPECT_EQ(asked[0].id, 0);
    EXPECT_FALSE(asked[0].canSave);
    EXPECT_FALSE(PartyPicker(tillWithoutAdd).addParty(true).has_value()); // no 新增供货 at the till

    EXPECT_TRUE(PartyPicker(purchase()).addParty(true).has_value());
    EXPECT_TRUE(asked.back().supplier);
    saved.reset(); // the editor saved nothing: no answer, the picker stays
    EXPECT_FALSE(PartyPicker(wholesale()).addParty(false).has_value());
    // Both refusals give no value, so the number of calls tells them apart: above, the editor was
    // opened and saved nothing; below, without 151, it must not be opened at all.
    const std::size_t opened = asked.size();
    rights = QStringLiteral("161"); // the right gone since the picker opened
    EXPECT_FALSE(PartyPicker(wholesale()).addParty(false).has_value());
    EXPECT_EQ(asked.size(), opened);

    // With 151 back, the missing add button in the member history can only come from the request,
    // not from a lacking right.
    rights = QStringLiteral("151");
    auto history = AnswerUntilClosed<Frm7>([](Frm7 &dialog) {
        EXPECT_FALSE(dialog.CMD_ADD()->isVisible());
        QTest::mouseClick(dialog.CMD_End(), Qt::LeftButton);
    });
    EXPECT_FALSE(
        Frm7::Open_Frm7(req(ScreenId::MemberPurchaseHistory, PartyPick::Member, PartyList::Members)).has_value());
    EXPECT_TRUE(history.answered());
    saved = SavedParty{30000301, QStringLiteral("又一客"), 10, 13, {}};
    // The request is built beforehand because the variable declared next has the same name as the
    // function and hides it for the rest of the test.
    const PartyPickRequest wholesaleRequest = wholesale();
    auto wholesale = AnswerUntilClosed<Frm7>([](Frm7 &dialog) {
        EXPECT_TRUE(Reachable(dialog.CMD_ADD()));
        EXPECT_TRUE(AllControlsWhole(dialog));
        EXPECT_FALSE(dialog.ButtonGH()->isVisible());
        QTest::mouseClick(dialog.CMD_ADD(), Qt::LeftButton);
        // The saved party accepts the dialog by itself. No row is chosen and OK is not clicked,
        // yet Open_Frm7 returns the new party.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    EXPECT_EQ(Frm7::Open_Frm7(wholesaleRequest), (PickedParty{30000301, QStringLiteral("又一客")}));
    EXPECT_TRUE(wholesale.answered());
}

// Clearing stores an empty answer but leaves the form open, so a later choice replaces it. Delete
// empties the box and lists the three members again with row 1 chosen; Down then moves to row 2,
// which is 李四, and that is what the caller gets in place of the 张三 it passed in.
TEST_F(PartyPickerTest, TheFormSearchesAsTypedAndAnswersItsLastChoice) {
    auto customers = AnswerUntilClosed<Frm7>([](Frm7 &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "选择会员");
        EXPECT_TRUE(dialog.TxtSearch()->hasFocus());
        for (QWidget *control : std::initializer_list<QWidget *>{dialog.TxtSearch(), dialog.ImgSearch(), dialog.CMD_Ok(),
                                                                  dialog.CMD_Server(), dialog.CMD_End()})
            EXPECT_TRUE(Reachable(control));
        EXPECT_TRUE(AllControlsWhole(dialog));
        EXPECT_TRUE(ColumnsFit(*dialog.Grid1View()));
        TypeText(dialog.TxtSearch(), QStringLiteral("李"));
        // The header and 李四; row counts in this test include the header row.
        EXPECT_EQ(dialog.picker().Grid1().rows(), 2);
        QTest::mouseClick(dialog.CMD_Server(), Qt::LeftButton); // cleared, still open
        EXPECT_EQ(dialog.answer(), PickedParty{});
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClick(dialog.TxtSearch(), Qt::Key_Delete);
        EXPECT_EQ(dialog.TxtSearch()->text(), "");
        EXPECT_EQ(dialog.picker().Grid1().rows(), 4);
        QTest::keyClick(dialog.TxtSearch(), Qt::Key_Down);
        EXPECT_EQ(dialog.picker().Grid1().activeRow(), 2);
        QTest::mouseClick(dialog.CMD_Ok(), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    EXPECT_EQ(Frm7::Open_Frm7(till(30000101)),
              (PickedParty{30000102, QStringLiteral("李四")}));
    EXPECT_TRUE(customers.answered());

    // The magnifier keeps a typed text and pastes it into an empty box.
    auto suppliers = AnswerUntilClosed<Frm7>([](Frm7 &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "选供货商");
        EXPECT_TRUE(AllControlsWhole(dialog));
        TypeText(dialog.TxtSearch(), QStringLiteral(" 甲 "));
        QTest::mouseClick(dialog.ImgSearch(), Qt::LeftButton);
        EXPECT_EQ(KeptSearchText(), "甲");
        // Selecting the text and pressing Backspace empties the box as a user editing it would,
        // without the Delete key used above. The kept text must survive this, as the next click
        // pastes it.
        QTest::keyClick(dialog.TxtSearch(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(dialog.TxtSearch(), Qt::Key_Backspace);
        EXPECT_EQ(dialog.TxtSearch()->text(), "");
        QTest::mouseClick(dialog.ImgSearch(), Qt::LeftButton);
        EXPECT_EQ(dialog.TxtSearch()->text(), "甲");
        // The pasted text is searched like a typed one, leaving the header and 甲厂. Since the kept
        // text was trimmed, 甲 comes back without the blanks typed around it.
        EXPECT_EQ(dialog.picker().Grid1().rows(), 2);
        QTest::mouseClick(dialog.CMD_End(), Qt::LeftButton);
    });
    EXPECT_FALSE(Frm7::Open_Frm7(purchase()).has_value());
    EXPECT_TRUE(suppliers.answered());
}

} // namespace
