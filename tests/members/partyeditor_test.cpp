/*
 * Checks the editor for members and suppliers in two layers. The first tests call the parts
 * directly: the context worked out from the calling screen, birthday keys, the input check, the
 * number check and the save with its cache entry and journal row. The later ones open the dialog
 * and run the same chain through its save button, where the input check comes first, then the
 * number check in a unit of its own, then the save. A failed save therefore leaves the party
 * unwritten but the number used.
 */
#include "members/frm3.h"
#include "members/partyeditor.h"

#include "core/modewords.h"
#include "moneyfixture.h"
#include "tests/dialogs/dialogsteps.h"
#include "tests/support/programstate.h"
#include "tests/support/shownwindow.h"
#include "ui/commandbutton.h"
#include "ui/entrypoints/members.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>

namespace {

using namespace memberfixture;

// A key of its own, so that the tests have a live supplier next to the members.
constexpr long long Supplier = 11000300;
constexpr long long OtherShop = 12000000;

class PartyEditorTest : public MoneyFixture {
protected:
    // The supplier is stored with a mobile number in LXRM, the column where members keep theirs,
    // so a search that ignores the kind of party would find it. Both caches are loaded after their
    // inserts because the editor and the save read names and keys from them.
    PartyEditorTest() {
        rights = QStringLiteral("151,158,161");
        sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,S1,PX,KD) VALUES (0,100,?,'本店',1,1)"), {Here});
        sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,S1,PX,KD) VALUES (0,100,?,'二店',2,1)"), {OtherShop});
        sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,S1,PX,KD) VALUES (0,124,11000070,'面料',1,1)"));
        Load_ZLK1Cache();
        sql(QStringLiteral("INSERT INTO ZLKH (TDX,KD,CS,K1,BAHA,MICE,LXRM,LXDH,BDTY) VALUES (0,5,2,?,'1100002','布行',"
                           "'13800000000','王经理',0)"),
            {Supplier});
        Load_ZLKHCache();
    }
    // Runs before the base destructor, so the editor is gone before the hooks it may use are
    // removed. The mode words are global and would otherwise reach the next test.
    ~PartyEditorTest() override {
        Unload_Frm3();
        SetModeWords(QString());
    }

    // The mobile has spaces around it to show that the stored one is trimmed. Level and shop are
    // given by name and must come out as the keys 11000062 and 12000000.
    static PartyForm member(const QString &name = QStringLiteral("李四")) {
        PartyForm f;
        f.number = QStringLiteral("1100007");
        f.name = name;
        f.mobile = QStringLiteral(" 13700001111 ");
        f.level = QStringLiteral("银卡");
        // Kind, month and day are list positions counted from 0, so this is 5 March and gives the
        // key 00305.
        f.birthday = BirthdayKeyOf(0, 2, 4);
        f.sex = 1;
        f.shop = QStringLiteral("二店");
        f.remark = QStringLiteral("常客");
        return f;
    }
    // No shop is set here, and the saved row then carries this shop's key, 11000000.
    static PartyForm supplier() {
        PartyForm f;
        f.supplier = true;
        f.number = QStringLiteral("1100003");
        f.name = QStringLiteral("纺织厂");
        f.level = QStringLiteral("面料");
        f.contact = QStringLiteral("赵 021-1234");
        f.address = QStringLiteral("上海");
        f.bank = QStringLiteral("6222");
        return f;
    }
    // An id of 0 means that a party is being added, any other that the party with this id is being
    // changed.
    static PartyContext contextOf(ScreenId screen, std::int64_t id = 0) {
        PartyEditorRequest r;
        r.screen = screen;
        r.id = id;
        return PartyContextOf(r);
    }
    static QString row(long long key) {
        // The dash tells NULL from an empty text: a new member has empty contact columns, while
        // the fixture's member has NULL there and must keep it. Columns without ifnull have to be
        // filled, or the whole text turns NULL.
        return QueryValue(QStringLiteral("SELECT CS||'|'||BAHA||'|'||MICE||'|'||ifnull(LXRM,'-')||'|'||KHXB||'|'||"
                                         "SHRI||'|'||FELE||'|'||CB||'|'||ifnull(LXDH,'-')||'|'||ifnull(DIZI,'-')||'|'||"
                                         "ifnull(YHZH,'-')||'|'||BDTY||'|'||BZXX||'|'||JIFE||'|'||CZHI||'|'||SOQU||'|'||MIMA "
                                         "FROM ZLKH WHERE K1=?"),
                          false, {key});
    }
    static QString members() {
        QStringList entries;
        // The cache counts from 1, so the last index is the count itself.
        for (int i = 1; i <= Members().count(); ++i) {
            const MemberCacheEntry &e = Members()[i];
            entries << QStringLiteral("%1:%2:%3:%4").arg(e.K1).arg(QString(e.MICE)).arg(e.CZHI).arg(QString(e.LXRM));
        }
        return entries.join(u',');
    }
    // Table rows, journal count and cached members together, so that a failed save cannot leave a
    // trace in one of the three unnoticed.
    static QString footprint() {
        return QueryValue(QStringLiteral("SELECT group_concat(ID||':'||K1||':'||MICE||':'||ifnull(LXRM,'')||':'||DT, ';') "
                                         "FROM ZLKH"),
                          false) +
               QStringLiteral("/%1/").arg(journalRows()) + members();
    }

    // The editor opened on the request as the lists and pickers open it,
    // the step run in it once it is shown and laid out; left open, it is
    // closed with 退出. Answers the party it saved.
    static std::optional<SavedParty> edit(const PartyEditorRequest &request, const std::function<void(Frm3 &)> &step) {
        // Has to be set up before the editor opens, since opening does not return until the dialog
        // is closed.
        auto answer = AnswerModal<Frm3>([step](Frm3 &editor) {
            step(editor);
            // A step that saved has already closed the editor. One that did not would leave the
            // modal dialog open and the test waiting.
            if (editor.isVisible())
                editor.CMD_End_Click();
        });
        const std::optional<SavedParty> saved = Open_Frm3(request);
        // Fails when the editor was not answered, in which case the checks inside the step did not
        // run and would seem to have passed.
        EXPECT_TRUE(answer.answered());
        return saved;
    }
    // A real click, which a hidden button would not take, so its visibility is required first.
    // Tests of the hidden button call its handler directly.
    static void clickSave(Frm3 &editor) {
        ASSERT_TRUE(editor.CMD_Save()->isVisible());
        QTest::mouseClick(editor.CMD_Save(), Qt::LeftButton);
    }
};

// The screen decides between member and supplier, and the number series follows from that. A list
// screen leaves the sub word empty and the other callers set one, while the id decides between ADD
// and UPD.
TEST_F(PartyEditorTest, TheContextOfEachCaller) {
    const struct {
        ScreenId screen;
        std::int64_t id;
        bool supplier, adding, list;
        QString sub, edit, series;
    } cases[] = {
        {ScreenId::Customers, 0, false, true, true, "", "ADD", "HY"},
        {ScreenId::Customers, 7, false, false, true, "", "UPD", "HY"},
        {ScreenId::Suppliers, 0, true, true, true, "", "ADD", "GH"},
        {ScreenId::RetailSale, 0, false, true, false, "AHY", "ADD", "HY"},
        {ScreenId::Wholesale, 0, false, true, false, "AHY", "ADD", "HY"},
        {ScreenId::Purchase, 0, true, true, false, "选供货商", "ADD", "GH"},
        {ScreenId::Products, 0, true, true, false, "供货商", "ADD", "GH"},
    };
    for (const auto &c : cases) {
        const PartyContext p = contextOf(c.screen, c.id);
        SCOPED_TRACE(ScreenTitleOf(c.screen).toStdString());
        EXPECT_EQ(p.supplier, c.supplier);
        EXPECT_EQ(p.adding, c.adding);
        EXPECT_EQ(p.listScreen, c.list);
        // A word left unset and an empty word look the same here. The last check of the test asks
        // for the unset state explicitly.
        EXPECT_EQ(p.words.sub.value_or(QString()), c.sub);
        EXPECT_EQ(p.words.edit.value_or(QString()), c.edit);
        EXPECT_EQ(p.series, c.series);
        EXPECT_EQ(p.words.screen, ScreenTitleOf(c.screen));
    }
    // The product editor's own ADD or UPD stays.
    SetEditMode(RecordCommand::Update);
    EXPECT_FALSE(contextOf(ScreenId::Products).words.edit.has_value());
}

// A key is one digit for the kind and two each for month and day, counted from 1. Positions 0, 2,
// 4 give 00305, and 11230 reads back as kind 1, month position 11 and day position 29. A blank or
// a position outside the lists gives an empty key, not a partly filled one.
TEST_F(PartyEditorTest, BirthdayListsKeysAndListTexts) {
    EXPECT_EQ(BirthdayMonths(0).size(), 12);
    EXPECT_EQ(BirthdayDays(0).size(), 31);
    EXPECT_EQ(BirthdayDays(1).size(), 30);
    // Position 20 is the 21st day, since the list starts at 0.
    EXPECT_EQ(BirthdayDays(1).at(20), "廿一");
    EXPECT_TRUE(BirthdayMonths(2).isEmpty());
    EXPECT_EQ(BirthdayKeyOf(0, 2, 4), "00305");
    EXPECT_EQ(BirthdayKeyOf(1, 0, 0), "10101");
    EXPECT_EQ(BirthdayKeyOf(0, 2, -1), "");  // the day left blank
    EXPECT_EQ(BirthdayKeyOf(0, 2, 31), "");  // the blank item after the days
    EXPECT_EQ(BirthdayKeyOf(2, 0, 0), "");
    EXPECT_EQ(BirthdayListText(0, 2, 4), "03-05");
    EXPECT_EQ(BirthdayListText(1, 0, 0), "正初一");
    const std::optional<BirthdayChoice> lunar = ParseBirthdayKey(QStringLiteral("11230"));
    ASSERT_TRUE(lunar.has_value());
    EXPECT_EQ(lunar->kind, 1);
    EXPECT_EQ(lunar->month, 11);
    EXPECT_EQ(lunar->day, 29);
    // In turn: nothing at all, one character too few, a letter, a kind that does not exist and a
    // space between the digits.
    for (const char *bad : {"", "0035", "x0305", "20305", "003 5"})
        EXPECT_FALSE(ParseBirthdayKey(QString::fromUtf8(bad)).has_value()) << bad;
    // A key of the right form is still parsed when its month is not in the list. The position is
    // then -1, which selects nothing in a combo box.
    EXPECT_EQ(ParseBirthdayKey(QStringLiteral("01340"))->month, -1); // month 13 is not in the list
}

TEST_F(PartyEditorTest, TheMobileNoticeNamesALiveMemberOnly) {
    // The typed number is compared without the spaces around it and shown in groups of 3, 4 and 4
    // digits.
    EXPECT_EQ(MobileNotice(QStringLiteral(" 13912345678 ")).value_or(QString()), "手机号码已存在: 张三  139-1234-5678");
    EXPECT_FALSE(MobileNotice(QStringLiteral("1391234567")).has_value());
    EXPECT_FALSE(MobileNotice(QStringLiteral("13800000000")).has_value()); // a supplier's
    EXPECT_FALSE(MobileNotice(QStringLiteral("  ")).has_value());
}

// The check answers the first box to correct, or None. A missing name in a quick add is refused
// without a message, so the answer and not the message decides whether the save goes on.
TEST_F(PartyEditorTest, BadInputIsRefusedWithAHintNamingTheBox) {
    const PartyContext list = contextOf(ScreenId::Customers);
    const PartyContext quick = contextOf(ScreenId::RetailSale);
    const PartyContext suppliers = contextOf(ScreenId::Suppliers);
    // Works on a copy, so a case differs from a good form in the one box it changes.
    const auto with = [](PartyForm f, auto change) {
        change(f);
        return f;
    };
    const struct {
        const char *what;
        // A reference to one of the three contexts above, which live as long as the table does.
        const PartyContext &context;
        PartyForm form;
        PartyBox box;
        QString hint;
    } cases[] = {
        {"empty name on the list", list, member(QStringLiteral("  ")), PartyBox::Name, MemberNameMissingText},
        {"empty name in a quick add", quick, member(QString()), PartyBox::Name, ""},
        {"empty supplier name", suppliers, with(supplier(), [](PartyForm &f) { f.name.clear(); }), PartyBox::Name,
         SupplierNameMissingText},
        {"a mobile with letters", list, with(member(), [](PartyForm &f) { f.mobile = QStringLiteral("139abc"); }),
         PartyBox::Mobile, "||‘手机’"},
        {"a mobile with a line break", list,
         with(member(), [](PartyForm &f) { f.mobile = QStringLiteral("139\n1234"); }), PartyBox::Mobile, "||‘手机’"},
        {"a name with a control character", list, member(QStringLiteral("李\x01四")), PartyBox::Name, "||‘姓名’"},
        {"a contact with a line break", suppliers,
         with(supplier(), [](PartyForm &f) { f.contact = QStringLiteral("a\nb"); }), PartyBox::Contact, "||‘联系信息’"},
        {"an address with a tab", suppliers, with(supplier(), [](PartyForm &f) { f.address = QStringLiteral("a\tb"); }),
         PartyBox::Address, "||‘地址’"},
        {"a plain member", list, with(member(), [](PartyForm &f) { f.mobile = QStringLiteral("+86 139-1234"); }),
         PartyBox::None, ""},
        {"a plain supplier", suppliers, supplier(), PartyBox::None, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The number of messages is checked for each case, so those of the case before must go.
        folder.clearMessages();
        EXPECT_EQ(CheckPartyForm(c.context, c.form), c.box);
        if (c.hint.isEmpty()) {
            EXPECT_TRUE(folder.messages().empty());
        } else {
            ASSERT_EQ(folder.messages().size(), 1u);
            EXPECT_TRUE(folder.messageTexts()[0].startsWith(c.hint)) << folder.messageTexts()[0].toStdString();
        }
    }
}

// The check answers a free number and moves the series past it. The cases run on the same data, so
// each number is the next one of its series.
TEST_F(PartyEditorTest, TheNumberCheckStepsTheMemberOrSupplierSeriesOnly) {
    const struct {
        ScreenId screen;
        const char *number;
        const char *series;
    } cases[] = {
        {ScreenId::Wholesale, "1100007", "HY"},
        {ScreenId::Purchase, "1100003", "GH"},
        {ScreenId::RetailSale, "1100008", "HY"},
        {ScreenId::Products, "1100004", "GH"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.series);
        const QString number = QString::fromUtf8(c.number);
        EXPECT_EQ(Check_BAHA(contextOf(c.screen), number), number);
        // The counter takes the whole number plus one: 1100007 leaves 1100008, although the series
        // was seeded with 7.
        EXPECT_EQ(counter(c.series), ValWhole(number) + 1);
    }
    EXPECT_EQ(counter("XS"), XsCounter);
    EXPECT_EQ(counter("PF"), 5);
    EXPECT_EQ(counter("CG"), 9);

    // The shown number and the one after it are taken (a stopped member
    // counts): the member gets the next free one.
    sql(QStringLiteral("INSERT INTO ZLKH (TDX,CS,K1,BAHA,MICE,BDTY) VALUES (0,1,11000401,'1100020','甲',1)"));
    sql(QStringLiteral("INSERT INTO ZLKH (TDX,CS,K1,BAHA,MICE,BDTY) VALUES (0,1,11000402,'1100021','乙',0)"));
    // 1100020 and 1100021 are taken, so 1100022 is given out and the counter goes to 1100023, past
    // the number in use and not merely one step on.
    EXPECT_EQ(Check_BAHA(contextOf(ScreenId::Customers), QStringLiteral("1100020")), "1100022");
    EXPECT_EQ(counter("HY"), 1100023);
    // A supplier may share a member's number.
    EXPECT_EQ(Check_BAHA(contextOf(ScreenId::Suppliers), QStringLiteral("1100020")), "1100020");
    // A changed party keeps its number and steps nothing.
    const QString before = counters();
    // The number is taken by another member, yet it comes back as it is, because a party that
    // already exists is not given a new one.
    EXPECT_EQ(Check_BAHA(contextOf(ScreenId::Customers, 5), QStringLiteral("1100021")), "1100021");
    EXPECT_EQ(counters(), before);
}

// A quick add stores the same row as the list does, and the answer holds what the calling list
// needs to show it. Two cases use 1100007: the save stores the number it is given, and finding a
// free one is the number check's work.
TEST_F(PartyEditorTest, SavingANewPartyInEachContextAnswersItsListRow) {
    const struct {
        ScreenId screen;
        PartyForm form;
        QString stored;
    } cases[] = {
        {ScreenId::Customers, member(),
         "1|1100007|李四|13700001111|1|00305|11000062|12000000||||0|常客|0.0|0.0|0.0|"},
        {ScreenId::RetailSale, member(QStringLiteral("王五")),
         "1|1100007|王五|13700001111|1|00305|11000062|12000000||||0|常客|0.0|0.0|0.0|"},
        {ScreenId::Suppliers, supplier(),
         "2|1100003|纺织厂||0||11000070|11000000|赵 021-1234|上海|6222|0||0.0|0.0|0.0|"},
        {ScreenId::Purchase, supplier(),
         "2|1100003|纺织厂||0||11000070|11000000|赵 021-1234|上海|6222|0||0.0|0.0|0.0|"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(ScreenTitleOf(c.screen).toStdString());
        const int journal = journalRows();
        const int cached = Members().count();
        PartyListValues shown;
        // The birthday text is made by the caller and passed through to the list cell, while the
        // row stores the key.
        shown.birthdayText = QStringLiteral("03-05");
        const SaveResult<SavedParty> saved = Save_ZLKH(contextOf(c.screen), 0, c.form, shown);
        ASSERT_EQ(saved.outcome, SaveOutcome::Saved);
        EXPECT_EQ(row(saved.value.key), c.stored);
        EXPECT_EQ(saved.value.name, c.form.name);
        // The new party goes to the end of the cache, so the indexes of the members before it stay
        // valid.
        EXPECT_EQ(saved.value.cacheIndex, cached + 1);
        EXPECT_EQ(Members()[saved.value.cacheIndex].K1, saved.value.key);
        EXPECT_EQ(journalRows(), journal + 1);
        // The first cell is empty, then come id, cache index, key, number, name and level. A
        // member goes on with mobile, birthday and three balance cells that are empty for a new
        // one, a supplier with contact and address.
        const QString head = QStringLiteral("|%1|%2|%3|%4|%5|%6")
                                 .arg(saved.value.id)
                                 .arg(saved.value.cacheIndex)
                                 .arg(saved.value.key)
                                 .arg(c.form.number, c.form.name, c.form.level);
        const QString tail = c.form.supplier ? QStringLiteral("|赵 021-1234|上海") : QStringLiteral("|13700001111|03-05|||");
        EXPECT_EQ(saved.value.cells.join(u'|'), head + tail);
    }
}

// The form carries no balances, so 120, 250.6 and 50 must survive the change. The contact is
// filled although members have none, and the stored column must still be NULL afterwards.
TEST_F(PartyEditorTest, AChangedPartyKeepsItsBalancesKeyAndTheOtherKindsTexts) {
    const int index = Find_ZLKHIndex(Member);
    const std::int64_t id = Members()[index].ID;
    PartyForm f = member(QStringLiteral("张三丰"));
    f.number = QStringLiteral("11000100");
    f.birthday.clear(); // a birthday not chosen keeps the stored one
    f.contact = QStringLiteral("不写");
    const SaveResult<SavedParty> saved = Save_ZLKH(contextOf(ScreenId::Customers, id), id, f, {});
    ASSERT_EQ(saved.outcome, SaveOutcome::Saved);
    EXPECT_EQ(saved.value.key, Member);
    EXPECT_EQ(saved.value.cacheIndex, index);
    EXPECT_EQ(row(Member), "1|11000100|张三丰|13700001111|1|00315|11000062|12000000|-|-|-|0|常客|120.0|250.6|50.0|");
    EXPECT_EQ(Members()[index].MICE, "张三丰");

    // Saved again without a change: nothing written, no journal row.
    const int journal = journalRows();
    const QString stored = row(Member);
    // The outcome is Unchanged and not Saved, so the caller can tell that there was nothing to
    // write.
    EXPECT_EQ(Save_ZLKH(contextOf(ScreenId::Customers, id), id, f, {}).outcome, SaveOutcome::Unchanged);
    EXPECT_EQ(journalRows(), journal);
    EXPECT_EQ(row(Member), stored);
    EXPECT_TRUE(folder.messages().empty());

    // A row that is gone is a failure, not a new row.
    folder.clearMessages();
    // No party has this id. Nothing is inserted in its place, and the save reports a failure.
    EXPECT_TRUE(Save_ZLKH(contextOf(ScreenId::Customers, 999), 999, f, {}).rolledBack());
    EXPECT_EQ(folder.messageTexts(), QStringList{PartySaveFailedText});
}

// The save is tried with its first write failing, then its second, and so on until one goes
// through. The number check comes before the counters are read, because what it used up is not
// part of what the save must undo.
TEST_F(PartyEditorTest, AFailureAtEveryWriteOfTheSaveLeavesNothingButTheNumber) {
    for (const ScreenId screen : {ScreenId::Customers, ScreenId::Wholesale, ScreenId::Suppliers}) {
        SCOPED_TRACE(ScreenTitleOf(screen).toStdString());
        const PartyContext context = contextOf(screen);
        PartyForm f = context.supplier ? supplier() : member();
        int n = 1;
        // The limit ends the loop if the save never gets through.
        for (; n < 40; ++n) {
            SCOPED_TRACE(n);
            // The number of a failed round was taken by no party, so the check gives the same one
            // again. In the second round of screens 1100007 belongs to the member just saved, and
            // the check moves on.
            f.number = Check_BAHA(context, f.number); // its own unit, before the save
            const QString numbers = counters();
            const QString before = footprint();
            folder.clearMessages();
            FailNthWrite(n);
            const SaveResult<SavedParty> saved = Save_ZLKH(context, 0, f, {});
            FailNthWrite(0);
            if (saved.saved())
                break;
            EXPECT_TRUE(saved.rolledBack());
            EXPECT_EQ(footprint(), before);
            EXPECT_EQ(counters(), numbers); // the number stepped before stays used
            EXPECT_EQ(folder.messageTexts(), QStringList{PartySaveFailedText});
        }
        // At least two writes were failed before the save went through, so the loop did test
        // something.
        EXPECT_GT(n, 2);
    }
}

// ---- the dialog ----

TEST_F(PartyEditorTest, TheEditorPreparesSavesAndKeepsWhatWasTypedOnARefusal) {
    // A quick add from the till: first a refused save that must leave everything typed in place,
    // then a corrected one in the same dialog.
    PartyEditorRequest request;
    request.screen = ScreenId::RetailSale;
    const std::optional<SavedParty> saved = edit(request, [](Frm3 &editor) {
        EXPECT_EQ(editor.Text10()->text(), "1100007");
        EXPECT_TRUE(editor.Frame1()->isVisible());
        EXPECT_TRUE(editor.Combo1()->isEnabled()); // right 158
        EXPECT_EQ(QApplication::focusWidget(), editor.Text11()) << "the name is typed first";

        editor.Text11()->setText(QStringLiteral("赵六"));
        // Typed key by key, as the notice about an existing mobile is to appear during typing. It
        // is a notice and does not stop the save.
        QTest::keyClicks(editor.Text2(), QStringLiteral("13912345678"));
        EXPECT_EQ(editor.Label2()->text(), "手机号码已存在: 张三  139-1234-5678");
        EXPECT_TRUE(editor.Label2()->isVisible());
        editor.Text2()->setText(QStringLiteral("139x"));
        clickSave(editor);
        EXPECT_TRUE(editor.isVisible());
        EXPECT_FALSE(editor.saved().has_value());
        EXPECT_EQ(editor.Text2()->text(), "139x");
        EXPECT_EQ(QApplication::focusWidget(), editor.Text2()) << "back to the box refused";
        EXPECT_EQ(counter("HY"), HyCounter); // refused before the number check

        editor.Text2()->setText(QStringLiteral("13600000000"));
        // An index set in code does not count as a choice by the user, so the handler is called by
        // hand. It comes before month and day are chosen, because their lists depend on the kind.
        editor.Combo3()->setCurrentIndex(1);
        editor.Combo3_Click();
        editor.Combo4()->setCurrentIndex(0);
        editor.Combo5()->setCurrentIndex(0);
        clickSave(editor);
        EXPECT_FALSE(editor.isVisible());
    });
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->name, "赵六");
    // Level and sex were not chosen and are stored as 0. The first month and first day of the
    // second kind give 10101.
    EXPECT_EQ(row(saved->key), "1|1100007|赵六|13600000000|0|10101|0|11000000||||0||0.0|0.0|0.0|");
    EXPECT_EQ(saved->cells.at(8), "正初一");
    EXPECT_EQ(counter("HY"), 1100008);
}

// The level and the class lists show a seeded name of four characters
// whole (the demonstration shop's 钻石会员).
TEST_F(PartyEditorTest, BothLayoutsShowTheirBoxesWhole) {
    sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,S1,PX,KD) VALUES (0,123,11000072,'钻石会员',1,1)"));
    sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,S1,PX,KD) VALUES (0,124,11000074,'针织面料',2,1)"));
    Load_ZLK1Cache();
    // The two screens open the two layouts of the same dialog, with the level list in one and the
    // class list in the other.
    for (const ScreenId screen : {ScreenId::Customers, ScreenId::Suppliers}) {
        PartyEditorRequest request;
        request.screen = screen;
        edit(request, [](Frm3 &editor) {
            SCOPED_TRACE(editor.windowTitle().toStdString());
            // The lists are recognised by the long name they hold, so the test does not depend on
            // which combo box has which role.
            for (QComboBox *list : editor.findChildren<QComboBox *>())
                if (const int longest = list->findText(QStringLiteral("钻石会员")); longest >= 0)
                    list->setCurrentIndex(longest);
                else if (const int fabric = list->findText(QStringLiteral("针织面料")); fabric >= 0)
                    list->setCurrentIndex(fabric);
            EXPECT_TRUE(AllControlsWhole(editor));
        });
    }
}

TEST_F(PartyEditorTest, AFailedSaveKeepsTheEditorWithWhatWasTypedAndTheNumberUsed) {
    PartyEditorRequest request;
    request.screen = ScreenId::Suppliers;
    // The failure is set off inside the open dialog, so that the second click works on the very
    // same editor and texts.
    const std::optional<SavedParty> saved = edit(request, [this](Frm3 &editor) {
        EXPECT_TRUE(editor.Frame2()->isVisible());
        EXPECT_FALSE(editor.Frame1()->isVisible());
        EXPECT_FALSE(editor.Text2()->isVisible()) << "a supplier has no mobile box";
        EXPECT_EQ(editor.Text10()->text(), "1100003");
        editor.Text11()->setText(QStringLiteral("纺织厂"));
        editor.Text14()->setText(QStringLiteral("赵"));
        const QString before = footprint();
        FailNthWrite(3); // the number check's step and commit go through, the save's first write fails
        clickSave(editor);
        FailNthWrite(0);
        EXPECT_TRUE(editor.isVisible());
        EXPECT_FALSE(editor.saved().has_value());
        EXPECT_EQ(folder.messageTexts(), QStringList{PartySaveFailedText});
        // The counter is not in the footprint, so this comparison holds although the number was
        // used up.
        EXPECT_EQ(footprint(), before);
        EXPECT_EQ(editor.Text11()->text(), "纺织厂");
        EXPECT_EQ(editor.Text14()->text(), "赵");
        EXPECT_EQ(counter("GH"), 1100004); // used up
        clickSave(editor);
        EXPECT_FALSE(editor.isVisible());
        // The number no party took is checked again and kept; the series
        // stays past it.
        EXPECT_EQ(editor.Text10()->text(), "1100003");
    });
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(counter("GH"), 1100004);
    // The class and the address were left blank, so their cells are there but empty.
    EXPECT_EQ(saved->cells.join(u'|'),
              QStringLiteral("|%1|%2|%3|1100003|纺织厂||赵|").arg(saved->id).arg(saved->cacheIndex).arg(saved->key));
}

// The same member is opened four ways: without the right to add, with it, with a wrong cache
// index, and with an id that no longer exists.
TEST_F(PartyEditorTest, TheEditorLoadsAListRowsPartyAndSavesOnlyUnderTheAddRight) {
    const int index = Find_ZLKHIndex(Member);
    PartyEditorRequest request;
    request.screen = ScreenId::Customers;
    request.id = Members()[index].ID;
    request.cacheIndex = index;
    rights = QStringLiteral("152"); // may change, may not add: 保存 hidden and refused
    request.canSave = false;
    const std::optional<SavedParty> refused = edit(request, [](Frm3 &editor) {
        EXPECT_EQ(editor.Text10()->text(), "11000100");
        EXPECT_EQ(editor.Text11()->text(), "张三");
        // The deposit is shown with its cents, not rounded as in the captions of the till.
        EXPECT_EQ(editor.Text3()->text(), "250.6");
        EXPECT_EQ(editor.Combo1()->currentText(), "普通");
        EXPECT_FALSE(editor.Combo1()->isEnabled());
        EXPECT_EQ(editor.Combo3()->currentIndex(), 0);
        EXPECT_EQ(editor.Combo4()->currentText(), "03");
        EXPECT_EQ(editor.Combo5()->currentText(), "15");
        // The member's own mobile is in the box, and it must not be reported as already existing.
        EXPECT_FALSE(editor.Label2()->isVisible());
        EXPECT_FALSE(editor.CMD_Save()->isVisible());
        editor.Text11()->setText(QStringLiteral("张三丰"));
        editor.CMD_Save_Click(); // every route checks the right
        EXPECT_TRUE(editor.isVisible());
        EXPECT_FALSE(editor.saved().has_value());
    });
    EXPECT_FALSE(refused.has_value());
    // The cache is checked as well, since the refused name was typed into the editor and must go
    // no further.
    EXPECT_EQ(Members()[index].MICE, "张三");

    rights = QStringLiteral("151,152");
    request.canSave = true;
    const std::optional<SavedParty> saved = edit(request, [](Frm3 &editor) {
        editor.Text11()->setText(QStringLiteral("张三丰"));
        clickSave(editor);
        EXPECT_FALSE(editor.isVisible());
    });
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(Members()[index].MICE, "张三丰");
    // A changed member's answer fills the last three cells with points, deposit and gift money,
    // which are empty for a new one.
    EXPECT_EQ(saved->cells.join(u'|'),
              QStringLiteral("|%1|%2|%3|11000100|张三丰|普通|13912345678|03-15|120|250.6|50")
                  .arg(request.id)
                  .arg(index)
                  .arg(Member));

    // A stale cache index finds the party by its ID; a party that is gone
    // is never saved over with empty boxes.
    request.cacheIndex = index + 1;
    edit(request, [](Frm3 &editor) { EXPECT_EQ(editor.Text11()->text(), "张三丰"); });
    // With no party to load, the boxes stay empty. The save button is hidden and its handler
    // refuses too, even though the request itself allows saving.
    request.id = 999;
    const std::optional<SavedParty> gone = edit(request, [](Frm3 &editor) {
        EXPECT_FALSE(editor.CMD_Save()->isVisible());
        editor.Text11()->setText(QStringLiteral("空"));
        editor.CMD_Save_Click();
        EXPECT_FALSE(editor.saved().has_value());
    });
    EXPECT_FALSE(gone.has_value());
}

} // namespace
