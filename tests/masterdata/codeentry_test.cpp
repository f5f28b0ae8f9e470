/*
 * Works the entry dialog of the code tables as a user does and follows each entry from the boxes
 * to its ZLK1 row and back to the list. A test adds the codes it needs, reloads the code table,
 * chooses a type and opens the dialog through edit, whose step must end the dialog. What was saved
 * is read back with stored and compared with the list row; what was refused is shown by an
 * unchanged footprint and by the messages gathered in folder. Some checks are also called directly
 * with a filled form, without the dialog.
 */
#include "tests/support/programstate.h"
#include "core/journal.h"
#include "masterdata/entrylist.h"
#include "masterdata/frm4.h"
#include "tests/masterdata/masterdatafixture.h"
#include "ui/entrypoints/settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>

namespace {

class CodeEntryTest : public MasterDataFixture {
protected:
    void SetUp() override {
        MasterDataFixture::SetUp();
        SetCurrentScreen(ScreenTitle::CodeTablesScreen);
    }

    GridModel &list() { return screen().EntryList(); }

    // The dialog as 新增 or 修改 opens it on the chosen type; the step works
    // it as the user does once it is laid out, and ends it.
    void edit(const QString &mode, const std::function<void(Frm4 &)> &step) {
        // Set up before the dialog is shown, because ShowFrm4 returns after the step has ended it.
        // Without the check of answered() a dialog that never came up would pass unnoticed, its
        // step and the checks in it not run.
        auto answer = AnswerUntilClosed<Frm4>(step);
        ShowFrm4(Frm4Request::ForEntry(screen(), mode == RecordCommand::Add));
        EXPECT_TRUE(answer.answered());
    }

    // The stored columns of the entry in the list row.
    struct Stored {
        double n1 = 0; // an account's balance keeps its cents
        std::int64_t n2 = 0, ty = 0, px = 0;
        QString s1, t1, b1, py, bz;
    };
    // Reads the entry by its key. If there is not exactly one such row the result stays at its
    // defaults, so the comparison in the test fails instead of the read; the expected PX of 10000
    // catches this even for a kind whose other columns are 0 or empty.
    static Stored stored(std::int64_t key) {
        auto rs = OpenRecordset(QStringLiteral("SELECT * FROM ZLK1 WHERE K1=?"), 0, {whole(key)});
        Stored s;
        if (rs && rs->recordCount() == 1) {
            const auto text = [&rs](const char *c) { return FieldText(rs->value(QString::fromLatin1(c))); };
            const auto num = [&rs](const char *c) { return FieldWhole(rs->value(QString::fromLatin1(c))); };
            // N1 is read as a number with decimals and the other figures as whole numbers, in the
            // order in which Stored declares its members.
            s = {FieldNumber(rs->value(QStringLiteral("N1"))), num("N2"), num("TY"), num("PX"), text("S1"), text("T1"),
                 text("B1"), text("PY"), text("BZ")};
        }
        CloseDB();
        return s;
    }

    // Starts at the name, leaving out the columns before it, such as the row number and the key.
    QStringList listCells(int row) {
        QStringList cells;
        for (int c = EntryListColumn::Name; c < list().cols(); ++c)
            cells << list().text(row, c);
        return cells;
    }

    // Relies on a new entry being added at the end of the list. Read it after the save and before
    // anything sorts or refills the list differently.
    std::int64_t lastListedKey() { return ValWhole(list().text(list().rows() - 1, EntryListColumn::Key)); }
};

// One new entry of each kind: what the boxes hold, the columns stored and
// the list row written after the save (columns 5 to the last).
struct KindCase {
    const char *name; // for the test's name
    QString caption;
    std::function<void(Frm4 &)> fill;
    // A negative n1 or n2 is no stored value but a code type with its sign turned: the test puts
    // the key of a known entry of that type in its place, since keys are not known when the table
    // is built. A case can therefore not expect a negative amount here.
    double n1;
    std::int64_t n2;
    QString s1, t1, b1;
    // May be shorter than the row; the columns beyond it are not compared with the case.
    QStringList listed;
};

class CodeEntryKindTest : public CodeEntryTest, public ::testing::WithParamInterface<KindCase> {};

// Lets GoogleTest print the case by its name instead of dumping the bytes of the struct.
void PrintTo(const KindCase &c, std::ostream *os) { *os << c.name; }

TEST_P(CodeEntryKindTest, ANewEntryStoresTheColumnsOfItsKindAndJoinsTheList) {
    const KindCase &c = GetParam();
    // The size group and the major class are what the 规格 and 商品小类 cases pick in their combo box.
    // They must be loaded before the dialog is opened, or there is nothing to pick.
    addCode(CodeType::SizeGroup, QStringLiteral("上装"));
    addCode(CodeType::MajorClass, QStringLiteral("男装"));
    Codes().load();
    choose(c.caption);
    const int rowsBefore = list().rows();
    edit(RecordCommand::Add, [&](Frm4 &dialog) {
        ASSERT_TRUE(dialog.IsEntryFace());
        EXPECT_TRUE(AllControlsReachable(dialog));
        c.fill(dialog);
        ClickButton(dialog, QStringLiteral("保存"));
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << folder.messages().size();
    });

    // Stops the test here if no row was added, as the last row would then be an older entry and
    // the checks below would judge the wrong one.
    ASSERT_EQ(list().rows(), rowsBefore + 1);
    const std::int64_t key = lastListedKey();
    const Stored s = stored(key);
    std::int64_t n2 = c.n2;
    // For the account, n2 = -PaymentMethod becomes the key of 现金 among the payment methods; for
    // the size, -SizeGroup becomes the key of 上装. The minor class does the same below with n1 =
    // -MajorClass and 男装.
    if (n2 < 0) // the key of the entry named in the case
        n2 = Find_ZLK1Key(-n2, c.caption == QStringLiteral("账户登记") ? QStringLiteral("现金") : QStringLiteral("上装"));
    double n1 = c.n1;
    if (n1 < 0)
        n1 = static_cast<double>(Find_ZLK1Key(static_cast<std::int64_t>(-n1), QStringLiteral("男装")));
    EXPECT_EQ(s.n1, n1);
    EXPECT_EQ(s.n2, n2);
    EXPECT_EQ(s.s1, c.s1);
    EXPECT_EQ(s.t1, c.t1);
    EXPECT_EQ(s.b1, c.b1);
    EXPECT_EQ(s.px, 10000);
    EXPECT_EQ(s.ty, 0);
    EXPECT_EQ(listCells(list().rows() - 1).mid(0, c.listed.size()), c.listed);
    // Row 0 is the header, so the number of the last row equals the count of rows less one.
    EXPECT_EQ(list().text(list().rows() - 1, EntryListColumn::Number), QString::number(list().rows() - 1));
    // The row shows what a refill shows.
    const QStringList written = listCells(list().rows() - 1);
    // The save writes the new row itself, while this fills the list anew from the codes. Both ways
    // must give the same cells, or the row would change its look at the next refill.
    screen().Fill_Grid5();
    EXPECT_EQ(listCells(list().rows() - 1), written);
}

void setText(QLineEdit *box, const char *text) { Retype(box, QString::fromUtf8(text)); }
// A text that is not offered gives index -1, which leaves the combo box without a choice; the case
// then fails on the stored key.
void choice(QComboBox *combo, const char *text) { combo->setCurrentIndex(combo->findText(QString::fromUtf8(text))); }
// Clicks just when the box is ticked, since a click on a clear box would tick it. The click goes
// through the mouse, so the box has to be reachable first.
void untick(QCheckBox *box) {
    ASSERT_TRUE(Reachable(box));
    if (box->isChecked())
        QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_FALSE(box->isChecked());
}

const KindCase kKindCases[] = {
    {"Plain", QStringLiteral("品    牌"), [](Frm4 &d) { setText(d.Text1(), "  阿迪 "); }, 0, 0,
     QStringLiteral("阿迪"), {}, {}, {QStringLiteral("阿迪"), QString(), QStringLiteral("0")}},
    {"Shift", QStringLiteral("排    班"),
     [](Frm4 &d) {
         setText(d.Text1(), "早班");
         // Just the start is typed: 8 and 5 are stored as 08:05, with leading zeros. The end 21:30
         // comes from what a new entry holds in the boxes left alone.
         setText(d.Text16(), "8");
         setText(d.Text17(), "5");
     },
     0, 0, QStringLiteral("早班"), QStringLiteral("08:05"), QStringLiteral("21:30"),
     {QStringLiteral("早班"), QStringLiteral("08:05  -  21:30")}},
    {"MemberLevel", QStringLiteral("会员等级"),
     [](Frm4 &d) {
         setText(d.Text1(), "银卡");
         // The sign is dropped and two decimals are written, so -0.9 is stored as 0.90. The
         // multiplier 1.00 is the one a new entry starts with.
         setText(d.Text21(), "-0.9");
     },
     0, 0, QStringLiteral("银卡"), QStringLiteral("0.90"), QStringLiteral("1.00"),
     {QStringLiteral("银卡"), QStringLiteral("0.90"), QStringLiteral("1.00")}},
    {"MemberLevelWithoutDiscount", QStringLiteral("会员等级"),
     [](Frm4 &d) {
         setText(d.Text1(), "普通");
         // A blank discount is stored as an empty text and not as 0.00, which would read as a
         // price of nothing.
         setText(d.Text21(), " ");
     },
     0, 0, QStringLiteral("普通"), {}, QStringLiteral("1.00"), {QStringLiteral("普通"), QString()}},
    {"Account", QStringLiteral("账户登记"),
     [](Frm4 &d) {
         setText(d.Text1(), "备用金");
         // The cents must survive in N1, while N2 takes the key of the payment method picked
         // below.
         setText(d.Text7(), "13.55");
         choice(d.Combo3(), "现金");
     },
     13.55, -CodeType::PaymentMethod, QStringLiteral("备用金"), QStringLiteral("0"), {},
     {QStringLiteral("备用金"), QStringLiteral("13.55"), QStringLiteral("现金")}},
    {"AccountBelowZero", QStringLiteral("账户登记"),
     [](Frm4 &d) {
         setText(d.Text1(), "透支");
         // A balance below zero is stored as 0, unlike the discount and the price band, which lose
         // their sign and keep the figure. With no payment method picked N2 stays 0.
         setText(d.Text7(), "-50");
     },
     0, 0, QStringLiteral("透支"), QStringLiteral("0"), {}, {QStringLiteral("透支"), QStringLiteral("0"), QString()}},
    {"PaymentKind", QStringLiteral("支付分类"),
     [](Frm4 &d) {
         setText(d.Text1(), "微信");
         // The tick is stored in N2: 0 here, 1 in the next case, which leaves the box as a new
         // entry has it. The rate is not touched and keeps its text 1.000.
         untick(d.Check1());
     },
     0, 0, QStringLiteral("微信"), QStringLiteral("1.000"), {},
     {QStringLiteral("微信"), QStringLiteral("1.000"), QStringLiteral("0")}},
    {"PaymentKindWithoutRate", QStringLiteral("支付分类"),
     [](Frm4 &d) {
         setText(d.Text1(), "支付宝");
         // A rate of 0 is replaced by 1, stored as the text 1 and not as 1.000.
         setText(d.Text14(), "0");
     },
     0, 1, QStringLiteral("支付宝"), QStringLiteral("1"), {},
     {QStringLiteral("支付宝"), QStringLiteral("1"), QStringLiteral("1")}},
    {"PriceBand", QStringLiteral("价格分段"),
     [](Frm4 &d) {
         // The name box holds the lower bound of the band. It is trimmed into S1 and also stored
         // as the number N1 = 100, the upper bound -200 loses its sign in N2, and the list joins
         // the two as 100 - 200.
         setText(d.Text1(), " 100 ");
         setText(d.Text21(), "-200");
     },
     100, 200, QStringLiteral("100"), {}, {}, {QStringLiteral("100 - 200"), QString(), QStringLiteral("0")}},
    {"RemarkPreset", QStringLiteral("备注信息"),
     [](Frm4 &d) {
         setText(d.Text1(), "月底");
         // The category is stored as its number, 5 for 批发, and the list turns it back into the
         // word.
         choice(d.Combo3(), "批发");
     },
     0, 5, QStringLiteral("月底"), {}, {}, {QStringLiteral("月底"), QStringLiteral("批发")}},
    {"RemarkPresetWithoutCategory", QStringLiteral("备注信息"), [](Frm4 &d) { setText(d.Text1(), "其它"); }, 0, 0,
     QStringLiteral("其它"), {}, {}, {QStringLiteral("其它"), QString()}},
    {"MinorClass", QStringLiteral("商品小类"),
     [](Frm4 &d) {
         // The parent's key goes into N1 here, but into N2 for the size below.
         setText(d.Text1(), "衬衫");
         choice(d.Combo3(), "男装");
     },
     -CodeType::MajorClass, 0, QStringLiteral("衬衫"), {}, {}, {QStringLiteral("衬衫"), QStringLiteral("男装")}},
    {"Size", QStringLiteral("规格"),
     [](Frm4 &d) {
         setText(d.Text1(), "XL");
         choice(d.Combo3(), "上装");
     },
     0, -CodeType::SizeGroup, QStringLiteral("XL"), {}, {}, {QStringLiteral("XL"), QStringLiteral("上装")}},
};

// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Kinds, CodeEntryKindTest, ::testing::ValuesIn(kKindCases),
                         [](const ::testing::TestParamInfo<KindCase> &info) { return std::string(info.param.name); });

TEST_F(CodeEntryTest, TheShiftBoxesAreCheckedInTheirOrder) {
    struct Case {
        const char *startHour, *startMinute, *endHour, *endMinute;
        // The number of the box that fails first, 0 for none. The checks run start hour, end hour,
        // start minute, end minute, so the numbers do not follow the order of the fields above.
        int failing;
        QString message;
    };
    // In the second case both the start minute 60 and the end hour 24 are wrong, and the answer is
    // 2 because the hours come before the minutes. In the last case 3e1 is refused although it
    // could be read as 30.
    const Case cases[] = {
        {"24", "0", "25", "60", 1, ShiftHourWrongText}, {"8", "60", "24", "0", 2, ShiftHourWrongText},
        {"8", "60", "23", "-1", 3, ShiftMinuteWrongText}, {"0", "59", "23", "60", 4, ShiftMinuteWrongText},
        {"", "", "23", "59", 0, QString()}, // blank boxes are 0
        {"x", "", "23", "59", 1, ShiftHourWrongText},
        {"8", "3e1", "23", "59", 3, ShiftMinuteWrongText},
    };
    choose(QStringLiteral("排    班"));
    for (const Case &c : cases) {
        CodeEntryForm form = NewEntryForm(CodeEntryKind::Shift);
        // The name is filled in so that the check gets past it to the time boxes.
        form.name = QStringLiteral("班");
        form.startHour = QString::fromUtf8(c.startHour);
        form.startMinute = QString::fromUtf8(c.startMinute);
        form.endHour = QString::fromUtf8(c.endHour);
        form.endMinute = QString::fromUtf8(c.endMinute);
        // Messages pile up in folder; without this a passing case would find those of the case
        // before.
        folder.clearMessages();
        EXPECT_EQ(Check_ZLK1Entry(CodeEntryKind::Shift, form), c.failing) << c.startHour << c.endMinute;
        if (c.failing > 0)
            EXPECT_EQ(folder.messages().back(), std::make_pair(c.message, QStringLiteral("h")));
        else
            EXPECT_TRUE(folder.messages().empty());
    }
    // Another kind never looks at the boxes.
    CodeEntryForm form;
    form.startHour = QStringLiteral("99");
    EXPECT_EQ(Check_ShiftTimes(CodeEntryKind::Plain, form), 0);

    // Through the dialog: nothing written, the dialog open with the box to
    // correct focused.
    const Footprint before = footprint();
    edit(RecordCommand::Add, [&](Frm4 &dialog) {
        Retype(dialog.Text1(), QStringLiteral("夜班"));
        // Text20 is the end hour, the second box in the order of the checks.
        Retype(dialog.Text20(), QStringLiteral("24"));
        ClickButton(dialog, QStringLiteral("保存"));
        EXPECT_EQ(footprint(), before);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.Text20()->hasFocus()) << "the failing box, to correct";
        // A refused save leaves the dialog open, so the step has to close it itself or edit would
        // not come back.
        ClickButton(dialog, QStringLiteral("退出"));
    });
    EXPECT_EQ(footprint(), before);
}

TEST_F(CodeEntryTest, ABlankNameIsRefused) {
    choose(QStringLiteral("品    牌"));
    const Footprint before = footprint();
    edit(RecordCommand::Add, [&](Frm4 &dialog) {
        // Blanks alone count as no name.
        Retype(dialog.Text1(), QStringLiteral("   "));
        ClickButton(dialog, QStringLiteral("保存"));
        EXPECT_EQ(footprint(), before);
        ASSERT_FALSE(folder.messages().empty());
        EXPECT_EQ(folder.messages().back(), std::make_pair(EntryNameMissingText, QStringLiteral("h")));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.Text1()->hasFocus());
        ClickButton(dialog, QStringLiteral("退出"));
    });
}

// The entry list shows the name and the remark, and the employee lists and
// the clock show names of entries (a post, a shift): a control character
// pasted into either is refused with the box's caption, the box focused.
// A remark keeps its own line breaks.
TEST_F(CodeEntryTest, AControlCharacterInTheNameOrRemarkIsRefused) {
    // The caption in the message is that of the box for the chosen type: the name box is called 名称
    // for most rows here but 规格 for a size.
    const struct {
        const char *type;
        bool remark;
        QString pasted;
        QString caption; // empty: saved
    } cases[] = {
        {"品    牌", false, QStringLiteral("耐\t克"), QStringLiteral("名称")},
        {"规格", false, QStringLiteral("X\x1bL"), QStringLiteral("规格")},
        {"排    班", false, QStringLiteral("早\n班"), QStringLiteral("名称")},
        {"品    牌", true, QStringLiteral("进口\t品牌"), QStringLiteral("备注")},
        {"品    牌", true, QStringLiteral("第一行\n第二行"), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pasted.toStdString());
        choose(QString::fromUtf8(c.type));
        const Footprint before = footprint();
        folder.clearMessages();
        edit(RecordCommand::Add, [&](Frm4 &dialog) {
            // A remark is tested with a valid name, otherwise the save would be refused for the
            // missing name.
            if (c.remark)
                Retype(dialog.Text1(), QStringLiteral("备注样"));
            QWidget *box = c.remark ? static_cast<QWidget *>(dialog.TxtBZ()) : dialog.Text1();
            QApplication::clipboard()->setText(c.pasted);
            // A plain text edit takes mouse clicks on its viewport but keys on the widget itself,
            // hence the two targets.
            QTest::mouseClick(c.remark ? dialog.TxtBZ()->viewport() : box, Qt::LeftButton);
            // Selects what is in the box so that the paste replaces it.
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            ClickButton(dialog, QStringLiteral("保存"));
            // This save goes through and closes the dialog, so there is nothing left to correct or
            // to leave.
            if (c.caption.isEmpty())
                return;
            EXPECT_EQ(folder.messageTexts(), QStringList{QStringLiteral("||‘%1’不能有控制字符。").arg(c.caption)});
            EXPECT_EQ(footprint(), before);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(box->hasFocus()) << "the box to correct";
            ClickButton(dialog, QStringLiteral("退出"));
        });
        if (c.caption.isEmpty()) {
            EXPECT_TRUE(folder.messages().empty());
            // The line break must arrive in BZ unchanged.
            EXPECT_EQ(stored(lastListedKey()).bz, c.pasted);
        }
    }
}

// An existing entry opens with its stored values in the boxes.
TEST_F(CodeEntryTest, AnEntryOpensWithItsStoredValues) {
    // The last argument stops the class, so the combo box of the minor class below does not offer
    // it.
    const std::int64_t major = addCode(CodeType::MajorClass, QStringLiteral("童装"), 0, 0, {}, {}, 1);
    addCode(CodeType::MinorClass, QStringLiteral("T恤"), major);
    addCode(CodeType::ShiftType, QStringLiteral("早班"), 0, 0, QStringLiteral("09:05"), QStringLiteral("18:00"));
    addCode(CodeType::PriceBand, QStringLiteral("便宜"), 100, 199);
    addCode(CodeType::MemberLevel, QStringLiteral("金卡"), 0, 0, QStringLiteral("0.85"), QStringLiteral("2.00"));
    // 99999 stands for a payment method that is not among the codes.
    addCode(CodeType::Account, QStringLiteral("旧账户"), 30.25, 99999, QStringLiteral("0"));
    addCode(CodeType::RemarkPreset, QStringLiteral("调价"), 0, 5);
    addCode(CodeType::RemarkPreset, QStringLiteral("无类"), 0, 0);
    Codes().load();

    // The type chosen, its entry clicked, 修改 opened on it: the step reads
    // the boxes.
    const auto openFirst = [this](const QString &caption, int row, const std::function<void(Frm4 &)> &look) {
        choose(caption);
        // 修改 works on the row clicked in the list, so the click has to come before the dialog is
        // opened.
        ClickCell(view(*screen().Frame(), list()), row, EntryListColumn::Name);
        edit(RecordCommand::Update, [&look](Frm4 &dialog) {
            look(dialog);
            ClickButton(dialog, QStringLiteral("退出"));
        });
    };
    openFirst(QStringLiteral("商品小类"), 1, [](Frm4 &minor) {
        EXPECT_EQ(minor.Combo3()->currentIndex(), -1); // its major class is stopped
    });
    openFirst(QStringLiteral("排    班"), 2, [](Frm4 &shift) {
        // The stored 09:05 is split at the colon and loses its leading zeros: 9 and 5, and 18:00
        // gives 18 and 0.
        EXPECT_EQ((QStringList{shift.Text16()->text(), shift.Text17()->text(), shift.Text20()->text(),
                               shift.Text19()->text()}),
                  (QStringList{"9", "5", "18", "0"}));
        for (QLineEdit *box : {shift.Text1(), shift.Text16(), shift.Text17(), shift.Text20(), shift.Text19()})
            EXPECT_TRUE(Reachable(box));
    });
    openFirst(QStringLiteral("价格分段"), 1, [](Frm4 &band) {
        // The box shows the lower bound from N1 and not the stored name 便宜.
        EXPECT_EQ(band.Text1()->text(), QStringLiteral("100"));
        EXPECT_EQ(band.Text21()->text(), QStringLiteral("199"));
        EXPECT_TRUE(Reachable(band.Text21()));
    });
    openFirst(QStringLiteral("会员等级"), 1, [](Frm4 &level) {
        EXPECT_EQ(level.Text21()->text(), QStringLiteral("0.85"));
        EXPECT_EQ(level.Text22()->text(), QStringLiteral("2.00"));
        EXPECT_TRUE(Reachable(level.Text21()));
        // The multiplier is loaded although its box is hidden, so its value can be checked but not
        // reached by the user.
        EXPECT_FALSE(level.Text22()->isVisible());
    });
    openFirst(QStringLiteral("账户登记"), 2, [](Frm4 &account) {
        EXPECT_EQ(account.Text7()->text(), QStringLiteral("30.25"));
        // An unknown payment method falls on the blank last item, whereas the minor class above is
        // left with no item at all.
        EXPECT_EQ(account.Combo3()->currentIndex(), account.Combo3()->count() - 1); // the blank item
        EXPECT_TRUE(Reachable(account.Text7()));
        EXPECT_TRUE(Reachable(account.Combo3()));
    });
    openFirst(QStringLiteral("备注信息"), 1, [](Frm4 &preset) {
        EXPECT_EQ(preset.Combo3()->currentText(), QStringLiteral("批发"));
    });
    openFirst(QStringLiteral("备注信息"), 2, [](Frm4 &blank) {
        // Category 0 is the blank last item.
        EXPECT_EQ(blank.Combo3()->currentIndex(), blank.Combo3()->count() - 1);
    });
}

// A built-in entry keeps its name; a new entry always has an open name box.
TEST_F(CodeEntryTest, ABuiltInEntryOpensWithItsNameLocked) {
    // The 1 in N1 is what makes this entry a built-in one.
    addCode(CodeType::StockInMethod, QStringLiteral("盘盈入库"), 1);
    Codes().load();
    choose(QStringLiteral("入库方式"));
    const int fixed = list().rows() - 1;
    ASSERT_EQ(list().foreColour(fixed, EntryListColumn::Name), BlueColour);
    ClickCell(view(*screen().Frame(), list()), fixed, EntryListColumn::Name);
    edit(RecordCommand::Update, [](Frm4 &change) {
        EXPECT_TRUE(change.Text1()->isReadOnly());
        // Just the name is locked; this combo box can still be changed.
        EXPECT_TRUE(Reachable(change.Combo2()));
        EXPECT_TRUE(change.Combo2()->isEnabled());
        // Typing into the locked box must leave the name as it was.
        TypeText(change.Text1(), QStringLiteral("改"));
        EXPECT_EQ(change.Text1()->text(), QStringLiteral("盘盈入库"));
        ClickButton(change, QStringLiteral("退出"));
    });
    // The built-in entry is still the chosen row here, and its lock must not carry over to a new
    // entry.
    edit(RecordCommand::Add, [](Frm4 &add) {
        EXPECT_FALSE(add.Text1()->isReadOnly());
        EXPECT_TRUE(add.Text1()->text().isEmpty());
        EXPECT_TRUE(add.Text1()->hasFocus());
        ClickButton(add, QStringLiteral("退出"));
    });
}

// The entries a new database is built with that the checkout and the stock
// screens rely on are fixed: drawn blue, their deletion refused with the
// hint and their name locked, for a clerk holding every right of the
// screen. The seeded account is not.
TEST_F(CodeEntryTest, TheSeededPaymentAndStockMethodsAreFixed) {
    logInClerk(QStringLiteral("120,121,122,123,12P"));
    const struct {
        const char *caption;
        std::vector<const char *> names;
        bool fixed;
    } types[] = {
        {"支付分类", {"现金", "银行卡", "存款"}, true},
        {"入库方式", {"采购入库", "退货入库", "调拨入库"}, true},
        {"出库方式", {"销售出库", "调拨到店", "调拨出库", "退货出库"}, true},
        {"账户登记", {"现金账户"}, false},
    };
    for (const auto &type : types) {
        choose(QString::fromUtf8(type.caption));
        for (const char *name : type.names) {
            SCOPED_TRACE(name);
            // Starts below the header and looks the entry up by name, so the test does not depend
            // on the order of the seeded entries.
            int row = 1;
            while (row < list().rows() && list().text(row, EntryListColumn::Name) != QString::fromUtf8(name))
                ++row;
            ASSERT_LT(row, list().rows()) << "not listed";
            EXPECT_EQ(list().foreColour(row, EntryListColumn::Name) == BlueColour, type.fixed);
            ClickCell(view(*screen().Frame(), list()), row, EntryListColumn::Name);
            edit(RecordCommand::Update, [&](Frm4 &change) {
                EXPECT_EQ(change.Text1()->isReadOnly(), type.fixed);
                ClickButton(change, QStringLiteral("退出"));
            });
            // The account is not protected, so the refusal checked below does not apply to it.
            if (!type.fixed)
                continue;
            const Footprint before = footprint();
            const int rows = list().rows();
            folder.clearMessages();
            screen().run(ToolbarButton::DEL);
            // Compares the whole list of messages, so a second hint or a question before it would
            // fail too.
            EXPECT_EQ(folder.messages(),
                      (std::vector<std::pair<QString, QString>>{{QStringLiteral("||此 行 记 录 不 能 删 除"), "h"}}));
            EXPECT_EQ(list().rows(), rows);
            EXPECT_EQ(footprint(), before);
        }
    }
}

TEST_F(CodeEntryTest, SavingAnEntryUnchangedWritesNothingAndCloses) {
    choose(QStringLiteral("入库方式"));
    GridView &entries = view(*screen().Frame(), list());
    ClickCell(entries, 1, EntryListColumn::Name);
    // Stored with its own search code first, so that only a change of data counts.
    edit(RecordCommand::Update, [](Frm4 &first) {
        ClickButton(first, QStringLiteral("保存"));
        EXPECT_EQ(first.result(), QDialog::Accepted);
    });
    ClickCell(entries, 1, EntryListColumn::Name);
    // Taken after the first save, which may itself write the search code.
    const Footprint before = footprint();
    edit(RecordCommand::Update, [](Frm4 &dialog) {
        ClickButton(dialog, QStringLiteral("保存"));
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    EXPECT_EQ(footprint(), before);
    EXPECT_TRUE(folder.messages().empty());
}

TEST_F(CodeEntryTest, APostKeepsItsRightsAndAChangedEntryKeepsItsPlace) {
    const std::int64_t post = addCode(CodeType::Post, QStringLiteral("店长"), 0, 0, QStringLiteral("110,120"));
    // A second post, so that a changed entry moved to the end would show.
    addCode(CodeType::Post, QStringLiteral("店员"));
    Codes().load();
    choose(QStringLiteral("职    位"));
    ClickCell(view(*screen().Frame(), list()), 1, EntryListColumn::Name);
    edit(RecordCommand::Update, [](Frm4 &dialog) {
        Retype(dialog.Text1(), QStringLiteral("店经理"));
        dialog.Combo2()->setCurrentIndex(1);
        ClickButton(dialog, QStringLiteral("保存"));
    });
    const Stored s = stored(post);
    EXPECT_EQ(s.s1, QStringLiteral("店经理"));
    // The rights of a post are kept in T1. Saving a new name must not overwrite them with the
    // empty T1 of a form that does not show them.
    EXPECT_EQ(s.t1, QStringLiteral("110,120"));
    EXPECT_EQ(s.ty, 1);
    EXPECT_EQ(s.px, 10000);
    // The header and the two posts: the change rewrote its row and added none.
    EXPECT_EQ(list().rows(), 3);
    EXPECT_EQ(list().text(1, EntryListColumn::Name), QStringLiteral("店经理"));
    EXPECT_EQ(list().text(1, EntryListColumn::Number), QStringLiteral("1"));
    // The code table in memory must follow the save as well, without a new load.
    EXPECT_EQ(Codes()[Find_ZLK1Index(CodeType::Post, post)].S1, QStringLiteral("店经理"));
}

TEST_F(CodeEntryTest, ASavedMemberLevelRefreshesTheSettingsPageWithTheTypeShown) {
    int refreshes = 0;
    // Starts empty, so a call that passes no type can be told from one that passes the member
    // level.
    std::optional<std::int64_t> typeSeen;
    SettingsEntry().HuiYuanDengJi = [&refreshes, &typeSeen](std::optional<std::int64_t> type) {
        ++refreshes;
        typeSeen = type;
    };
    choose(QStringLiteral("会员等级"));
    edit(RecordCommand::Add, [](Frm4 &dialog) {
        Retype(dialog.Text1(), QStringLiteral("钻石"));
        ClickButton(dialog, QStringLiteral("保存"));
    });
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(typeSeen, std::optional<std::int64_t>(CodeType::MemberLevel));

    choose(QStringLiteral("品    牌"));
    edit(RecordCommand::Add, [](Frm4 &brand) {
        Retype(brand.Text1(), QStringLiteral("牌子"));
        ClickButton(brand, QStringLiteral("保存"));
    });
    // Still 1 from the member level: saving a brand does not call the settings page.
    EXPECT_EQ(refreshes, 1);
}

// The number boxes take digits, one sign and one point within the amounts'
// range; anything else gives a hint and nothing is saved.
TEST_F(CodeEntryTest, NumberBoxesRefuseWhatIsNoNumberOrTooLarge) {
    struct Case {
        CodeEntryKind kind;
        // A pointer to the form's member, so one table can put its text into a different box in
        // each case.
        QString CodeEntryForm::*box;
        const char *typed;
        int failing;
        bool tooLarge;
    };
    // 1e300 is refused for its exponent as no number, not for its size. 123456789 and
    // -99999999.999 are well formed but out of range, so they get the other hint. Blanks around
    // -0.85 and an empty balance pass.
    const Case cases[] = {
        {CodeEntryKind::MemberLevel, &CodeEntryForm::amount, "1e300", EntryBox::Amount, false},
        {CodeEntryKind::MemberLevel, &CodeEntryForm::multiplier, "inf", EntryBox::Multiplier, false},
        {CodeEntryKind::PriceBand, &CodeEntryForm::name, "9e99", EntryBox::Name, false},
        {CodeEntryKind::PriceBand, &CodeEntryForm::amount, "123456789", EntryBox::Amount, true},
        {CodeEntryKind::Account, &CodeEntryForm::balance, "-99999999.999", EntryBox::Balance, true},
        {CodeEntryKind::Account, &CodeEntryForm::balance, "1.2.3", EntryBox::Balance, false},
        {CodeEntryKind::PaymentKind, &CodeEntryForm::rate, "nan", EntryBox::Rate, false},
        {CodeEntryKind::MemberLevel, &CodeEntryForm::amount, " -0.85 ", 0, false},
        {CodeEntryKind::Account, &CodeEntryForm::balance, "", 0, false},
        {CodeEntryKind::Plain, &CodeEntryForm::amount, "abc", 0, false}, // no number box
    };
    for (const Case &c : cases) {
        CodeEntryForm form = NewEntryForm(c.kind);
        // 100 serves as a name and, for the price band, as a valid lower bound. The case's own
        // text is put in afterwards, so it can replace the name too.
        form.name = QStringLiteral("100");
        form.*c.box = QString::fromUtf8(c.typed);
        folder.clearMessages();
        EXPECT_EQ(Check_ZLK1Entry(c.kind, form), c.failing) << c.typed;
        if (c.failing == 0) {
            EXPECT_TRUE(folder.messages().empty()) << c.typed;
            continue;
        }
        ASSERT_EQ(folder.messages().size(), 1u) << c.typed;
        EXPECT_EQ(folder.messages().back().first, c.tooLarge ? NumberOutOfRangeHint(AmountBox) : NotANumberHint)
            << c.typed;
    }

    choose(QStringLiteral("会员等级"));
    const Footprint before = footprint();
    edit(RecordCommand::Add, [&](Frm4 &dialog) {
        Retype(dialog.Text1(), QStringLiteral("钻石"));
        Retype(dialog.Text21(), QStringLiteral("1e300"));
        ClickButton(dialog, QStringLiteral("保存"));
        EXPECT_EQ(footprint(), before);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.Text21()->text(), QStringLiteral("1e300")); // kept for correcting
        EXPECT_TRUE(dialog.Text21()->hasFocus());
        ClickButton(dialog, QStringLiteral("退出"));
    });
    EXPECT_EQ(footprint(), before);
}

TEST_F(CodeEntryTest, PolyphonesChosenForTheNameGoIntoItsSearchCode) {
    choose(QStringLiteral("品    牌"));
    const auto save = [this](const QString &name, int answer) {
        edit(RecordCommand::Add, [&](Frm4 &dialog) {
            Retype(dialog.Text1(), name);
            // Set before the save, because the question about the reading is asked while saving.
            folder.setAnswer(answer); // 是: zhang, 否: chang
            ClickButton(dialog, QStringLiteral("保存"));
        });
        return stored(lastListedKey()).py;
    };
    // The search code is the initials, a blank and the full spelling. Answer 0 reads 长 as CHANG,
    // giving CC CHANGCHENG; answer 1 reads it as ZHANG, which changes both parts, as in ZJ
    // ZHANGJIANG.
    EXPECT_EQ(save(QStringLiteral("长城"), 0), QStringLiteral("CC CHANGCHENG"));
    EXPECT_EQ(save(QStringLiteral("长江"), 1), QStringLiteral("ZJ ZHANGJIANG"));
}

} // namespace
