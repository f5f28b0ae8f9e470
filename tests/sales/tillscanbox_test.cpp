/*
 * Enters text, keys, toolbar commands and button clicks into a till and compares the sale's lines,
 * its header, its labels and the recorded calls with literal expected values. Dispatch, checkout
 * counting, rights and number ranges run as parameterised tables, each with a PrintTo for its
 * cases; behaviour that builds up over several entries is written out as single tests. Dialog
 * answers, stock check results, rights and options are values a test sets before the entry that
 * uses them, so the order of statements matters. Many expectations depend on the line selected at
 * that moment, which scans, marks and arrow keys all move.
 */
#include "tests/sales/tillscanfixture.h"

#include "caches/membercache.h"
#include "sales/retaillookups.h"
#include "ui/entrypoints/dialogs.h"

#include <QApplication>
#include <QTest>

// The till driven from its scan box and its toolbar: each entry reaches
// its command, the commands check their rights on both routes, two empty
// Enters reach the checkout gate, and nothing typed stops the till.

namespace {

using TB = ToolbarButton;

// ---- each row of the scan box reaches its command ----

enum class Probe { Line1, Layout, Employee, Member, Remark, Received, Picker, Dialogs, Scanned, Box };

// One entry and the one thing to read afterwards: the probe picks the part of the till that is
// compared with the expected text. The same entry may appear twice with different probes, as +250
// does for the line and for the received amount.
struct DispatchCase {
    const char16_t *typed;
    Probe probe;
    const char *expected;
    bool onLine = true; // line 1 selected; otherwise nothing
};

void PrintTo(const DispatchCase &c, std::ostream *out) {
    *out << '"' << QString::fromUtf16(c.typed).toStdString() << '"' << (c.onLine ? "" : " on no line");
}

class ScanBoxRowTest : public TillScanFixture, public ::testing::WithParamInterface<DispatchCase> {
protected:
    // Turns the chosen part of the till into one string so that a single comparison serves every
    // row of the table. A new Probe value needs its own case here, otherwise it reads as empty
    // text.
    QString probe(Probe p) {
        switch (p) {
        case Probe::Line1: return figures(1);
        case Probe::Layout: return layout();
        case Probe::Employee: return header().employee.caption;
        case Probe::Member: return header().party.caption;
        case Probe::Remark: return header().remark.caption;
        case Probe::Received: return header().till.received;
        case Probe::Picker: return picked.join(u',');
        case Probe::Dialogs: return dialogs.join(u',');
        // Ringing up the two products already logged two codes, so those are skipped and only what
        // the entry under test scanned is left.
        case Probe::Scanned: return scanned.mid(2).join(u',');
        case Probe::Box: return box().text() + (box().hasSelectedText() ? QStringLiteral(" (selected)") : QString());
        }
        // Reached only for a value outside the enumerators, as every one of them returns from the
        // switch.
        return {};
    }
};

// A sale of the shirt (199) and the trousers on special (79), the shirt
// selected; the member's mobile is 13800138000, employee 123 is in
// service and 124 has left.
TEST_P(ScanBoxRowTest, TheEntryReachesItsCommand) {
    const DispatchCase &c = GetParam();
    ringUpTwo();
    // Row 0 is the caption row, so selecting it leaves no line for a number to apply to.
    if (!c.onLine)
        select(0);
    enter(QString::fromUtf16(c.typed));
    EXPECT_EQ(probe(c.probe), c.expected);
}

// Numbers are told apart by how they are typed, not only by value: 5 is a quantity, while 005 is a
// price of 5. The rate follows from the price and the other way round, both rounded: 0.85 of 199
// is 169.15, giving 169; half is 99.5, giving 100; 150 of 199 is 0.754, giving 0.75; 5 of 199 is
// 0.025, giving 0.03. Codes reach the lookup trimmed and in upper case, but the box keeps the text
// as typed.
INSTANTIATE_TEST_SUITE_P(
    Rows, ScanBoxRowTest,
    ::testing::Values(
        DispatchCase{u"+", Probe::Picker, "新增"}, DispatchCase{u"*", Probe::Picker, "修改"},
        DispatchCase{u"-", Probe::Layout, "长裤!"}, DispatchCase{u"//", Probe::Dialogs, "Frm6 员工"},
        DispatchCase{u"/*", Probe::Dialogs, "Frm7 客户"}, DispatchCase{u"/-", Probe::Dialogs, "Frmk_Remark 备注 "},
        DispatchCase{u"++", Probe::Layout, "长裤! | 衬衫*"}, DispatchCase{u"+-", Probe::Layout, "长裤! | 衬衫~"},
        DispatchCase{u"--", Probe::Box, "--"}, DispatchCase{u"/123", Probe::Employee, "王芳"},
        DispatchCase{u"/124", Probe::Employee, "赵六"}, DispatchCase{u"/125", Probe::Employee, "李娜"},
        DispatchCase{u"13800138000", Probe::Member, "张三 (金卡)"},
        DispatchCase{u" /13800138000 ", Probe::Member, "张三 (金卡)", false},
        DispatchCase{u"13800138001", Probe::Member, ""}, DispatchCase{u"/Vip 顾客", Probe::Remark, "Vip 顾客"},
        // 298 received less the special price's 79 is 171 of 199: 0.86.
        DispatchCase{u"+250", Probe::Line1, "1 0.86 171 171"}, DispatchCase{u"+250", Probe::Received, "250"},
        // Half of 298 is 149: 70 of 199 beside the special price, 0.35.
        DispatchCase{u"+0.5", Probe::Line1, "1 0.35 70 70"}, DispatchCase{u"5", Probe::Line1, "5 1.00 199 995"},
        DispatchCase{u"-1", Probe::Line1, "-1 1.00 199 -199"}, DispatchCase{u"0.85", Probe::Line1, "1 0.85 169 169"},
        DispatchCase{u".5", Probe::Line1, "1 0.50 100 100"}, DispatchCase{u"150", Probe::Line1, "1 0.75 150 150"},
        DispatchCase{u"005", Probe::Line1, "1 0.03 5 5"},
        // On no line a number is a code; so is anything no row takes.
        DispatchCase{u"5", Probe::Scanned, "5", false}, DispatchCase{u"1.5", Probe::Scanned, "1.5"},
        DispatchCase{u" ab12 ", Probe::Scanned, "AB12"}, DispatchCase{u"//x", Probe::Scanned, "//X"},
        DispatchCase{u"6901000000011", Probe::Layout, "衬衫 长裤! 衬衫"},
        // A code nothing carries stays in the box, selected for the next try.
        DispatchCase{u"ab12", Probe::Box, "ab12 (selected)"}, DispatchCase{u"ab12", Probe::Line1, "1 1.00 199 199"}));

// With the option off the code is not even looked up: the log still holds just the two scans from
// ringing up, and the box is emptied instead of keeping the code for another try.
TEST_F(TillScanFixture, WithoutScanningACodeIsDroppedAndTheTotalsStay) {
    ringUpTwo();
    options.setChecked(OptionCheck::BarcodeScanning, false);
    enter(ShirtCode);
    EXPECT_EQ(layout(), "衬衫 长裤!");
    EXPECT_EQ(scanned.size(), 2);
    EXPECT_EQ(box().text(), "");
    EXPECT_EQ(header().till.receivable, "298");
}

// The bare 2 works only because the scan before it selected the new line. Received adds up the
// charged amounts: 398 for two shirts and 3 times 79, or 237, for the trousers, makes 635.
TEST_F(TillScanFixture, AScannedLineIsSelectedAndTheTotalsFollowEveryEntry) {
    enter(ShirtCode);
    EXPECT_EQ(header().till.receivable, "199");
    enter(QStringLiteral("2"));
    EXPECT_EQ(header().till.receivable, "398");
    EXPECT_EQ(header().till.received, "398");
    enter(TrousersCode);
    EXPECT_EQ(lines().activeRow(), 2);
    enter(QStringLiteral("3")); // the trousers, now selected
    EXPECT_EQ(figures(2), "3 0.70 79 237");
    EXPECT_EQ(header().till.received, "635");
    EXPECT_EQ(box().text(), "");
    EXPECT_EQ(EditMode, "");
}

// ---- the checkout gate ----

struct GateCase {
    // Ends up in the test output through PrintTo, so it should say what the sequence shows.
    const char *name;
    const char16_t *entries; // each entered in turn, ";" between them
    bool withLine;
    int checkouts;
    const char *message; // the last message, "" for none
};

void PrintTo(const GateCase &c, std::ostream *out) { *out << c.name; }

class ScanBoxGateTest : public TillScanFixture, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ScanBoxGateTest, TwoEmptyEntersInARowSettle) {
    const GateCase &c = GetParam();
    if (c.withLine)
        enter(ShirtCode);
    // Splitting keeps empty parts, so n semicolons alone make n + 1 empty Enters: an empty string
    // is one Enter, one semicolon two, three semicolons four.
    for (const QString &entry : QString::fromUtf16(c.entries).split(u';'))
        enter(entry);
    EXPECT_EQ(checkouts, c.checkouts);
    EXPECT_EQ(folder.messages().empty() ? QString() : folder.messages().back().first, c.message);
    // Each settlement must have checked the stock of this shop exactly once. Cases that never
    // settle are left out, so they say nothing about stock checks.
    if (c.checkouts > 0) {
        EXPECT_EQ(stockChecks, QList<std::int64_t>(c.checkouts, Here));
    }
}

// The count starts again after each settlement, so three Enters settle once and leave one pending,
// while four settle twice. Any other entry in between, even an unknown code or a refused command,
// also breaks the pair. Without goods the pair still completes, but ends in the message.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ScanBoxGateTest,
    ::testing::Values(GateCase{"two", u";", true, 1, ""}, GateCase{"one", u"", true, 0, ""},
                      GateCase{"blanks are empty", u"  ;   ", true, 1, ""},
                      GateCase{"three count one again", u";;", true, 1, ""},
                      GateCase{"four settle twice", u";;;", true, 2, ""},
                      GateCase{"a quantity between", u";5;", true, 0, ""},
                      GateCase{"an unknown code between", u";ab12;", true, 0, ""},
                      GateCase{"a refused command between", u";--;", true, 0, ""},
                      GateCase{"after a scan", u"6901000000028;;", true, 1, ""},
                      GateCase{"no goods", u";", false, 0, "||没 有 商 品，不 能 结 算。"}));

// After the arrow the next empty Enter counts as the first again, so no checkout follows although
// two were entered in all.
TEST_F(TillScanFixture, AnArrowBetweenEmptyEntersStartsTheCountAgain) {
    enter(ShirtCode);
    enter(QString());
    EXPECT_EQ(till().emptyEntryCount(), 1);
    QTest::keyClick(&box(), Qt::Key_Up);
    EXPECT_EQ(till().emptyEntryCount(), 0);
    enter(QString());
    EXPECT_EQ(checkouts, 0);
}

// Both routes run one settle: the stock column rewritten for the sale's
// shop, the stock records checked, then the gate.
TEST_F(TillScanFixture, SettlingChecksTheStockRecordsOfTheSalesShopFirst) {
    enter(ShirtCode);
    // A wrong figure is planted so that the 4 read after settling can only come from the column
    // being rewritten.
    line(1).setStockText(QStringLiteral("99"));
    // Leftover text shows that settling from the toolbar does not read the box as an entry and
    // leaves it empty.
    box().setText(QStringLiteral("x"));
    EXPECT_TRUE(till().run(TB::JS));
    EXPECT_EQ(checkouts, 1);
    EXPECT_EQ(line(1).stockText(), "4");
    EXPECT_EQ(box().text(), "");

    // A failing check shows its message and the gate stays shut.
    stockCheckFails = true;
    enter(QString());
    enter(QString());
    EXPECT_TRUE(till().run(TB::JS));
    EXPECT_EQ(checkouts, 1);
    // One message from the pair of Enters and one from the toolbar. The count is back at 0 even
    // though the check failed, so another try from the box needs two fresh Enters.
    EXPECT_EQ(folder.messageTexts(), (QStringList{"||没有库存信息", "||没有库存信息"}));
    EXPECT_EQ(till().emptyEntryCount(), 0);

    // A shop key that is no shop: the stock of this shop, the key as it is
    // for the check.
    stockCheckFails = false;
    // Earlier settlements logged this shop's key; clearing the log leaves only the check made with
    // the unknown key to compare.
    stockChecks.clear();
    till().SaleHeader().shop.tag = QStringLiteral("11000099");
    line(1).setStockText(QStringLiteral("99"));
    till().run(TB::JS);
    EXPECT_EQ(line(1).stockText(), "4");
    EXPECT_EQ(stockChecks, QList<std::int64_t>{11000099});
    EXPECT_EQ(checkouts, 2);
}

// The stock check is skipped when there is nothing to sell, so the only message is the one about
// missing goods.
TEST_F(TillScanFixture, SettlingWithoutLinesGoesStraightToTheGate) {
    till().run(TB::JS);
    EXPECT_EQ(folder.messageTexts(), QStringList{"||没 有 商 品，不 能 结 算。"});
    EXPECT_TRUE(stockChecks.isEmpty());
    EXPECT_EQ(checkouts, 0);
}

// ---- rights: each command checks its own on both routes ----

struct RightCase {
    // The typed text must change the sale when the right is held, since the test ends by requiring
    // that; otherwise an entry that does nothing would pass as refused.
    const char *name;
    const char16_t *typed;
    TB button;
    const char16_t *right;
};

void PrintTo(const RightCase &c, std::ostream *out) { *out << c.name; }

class CommandRightTest : public TillScanFixture, public ::testing::WithParamInterface<RightCase> {
protected:
    // The clerk holds every till right but that one.
    void withoutTheRight() {
        // The list is split and rejoined so that one whole code is removed and the others stay as
        // they were.
        QStringList held = AllRights.split(u',');
        held.removeAll(QString::fromUtf16(GetParam().right));
        rights = held.join(u',');
    }
};

// A refusal is silent: no message appears and the box is emptied, unlike a value out of range,
// which stays in the box with a message. The last step repeats the entry with all rights, which
// proves that the missing right was what stopped it.
TEST_P(CommandRightTest, WithoutItsRightNothingChangesOnEitherRoute) {
    const RightCase &c = GetParam();
    ringUpTwo();
    const QString typed = QString::fromUtf16(c.typed);
    const QString before = sale();
    withoutTheRight();
    enter(typed);
    EXPECT_EQ(sale(), before) << "scan box";
    EXPECT_EQ(box().text(), "");
    // The text has to be put back, because the refused entry from the box has just cleared it.
    box().setText(typed);
    EXPECT_TRUE(till().run(c.button));
    EXPECT_EQ(sale(), before) << "toolbar";
    EXPECT_EQ(box().text(), "");
    EXPECT_TRUE(folder.messages().empty());
    // With it, the same entry changes the sale.
    rights = AllRights;
    enter(typed);
    EXPECT_NE(sale(), before);
}

// Rate, price and both forms of the received amount share one right, as each changes what is
// charged. Quantity and adding, changing or deleting lines share the other.
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandRightTest,
    ::testing::Values(RightCase{"quantity", u"5", TB::SL, u"30A"}, RightCase{"discount", u"0.85", TB::ZK, u"305"},
                      RightCase{"price", u"150", TB::ZJ, u"305"}, RightCase{"received", u"+250", TB::SS, u"305"},
                      RightCase{"received share", u"+0.5", TB::SS, u"305"},
                      RightCase{"delete", u"-", TB::DEL, u"30A"}, RightCase{"modify", u"*", TB::UPD, u"30A"},
                      RightCase{"add through the picker", u"+", TB::ADD, u"30A"}));

TEST_F(TillScanFixture, SettlingNeedsItsRightOnBothRoutes) {
    enter(ShirtCode);
    // Lines may still be changed with these rights, so only settling is refused. It stops before
    // the stock check, and the two Enters are still used up, leaving the count at 0.
    rights = QStringLiteral("300,305,30A");
    enter(QString());
    enter(QString());
    EXPECT_EQ(till().emptyEntryCount(), 0);
    EXPECT_TRUE(till().run(TB::JS));
    EXPECT_EQ(checkouts, 0);
    EXPECT_TRUE(stockChecks.isEmpty());
    EXPECT_TRUE(folder.messages().empty());
}

// The picker stays closed without the line right. With it, the request carries the scan command
// and points at the till's own lines, so whatever the picker writes lands in the sale.
TEST_F(TillScanFixture, TheScanPickerAddsLinesUnderTheLineRight) {
    rights = QStringLiteral("300");
    EXPECT_TRUE(till().run(TB::PX));
    EXPECT_TRUE(picked.isEmpty());
    rights = AllRights;
    till().run(TB::PX);
    EXPECT_EQ(picked, QStringList{LineCommand::Scan});
    EXPECT_EQ(pickedInto, &lines());
}

// The picker's lines reach the totals on each of its routes.
TEST_F(TillScanFixture, ThePickerWritesIntoTheTillsLinesAndTheTotalsFollow) {
    // Stands in for the picker by writing a shirt line itself while the dialog is open. It returns
    // no pick at all, so the totals can be right only if the till recomputes them after the dialog
    // whatever the answer.
    DialogsEntry().Open_Frm5 = [this](const ProductPickRequest &request) -> std::optional<ProductPick> {
        picked << request.command;
        EXPECT_EQ(request.kind, Till);
        EXPECT_EQ(request.header, &till().header());
        const int index = Find_ZLCPIndex(Shirt);
        RetailLineWrite line;
        // Row 0 asks for a new line; modifying passes the selected row, which is then overwritten
        // in place.
        line.row = request.command == LineCommand::Modify ? request.lines->activeRow() : 0;
        line.productIndex = index;
        line.tagPrice = QStringLiteral("199");
        line.prices = till().GetRetailPrice(index, line.tagPrice);
        till().AddLine_GridLS(lines(), line);
        return std::nullopt;
    };
    enter(TrousersCode);
    enter(QStringLiteral("+"));
    // Trousers at their tag price of 99 plus a shirt at 199 make 298, and the next shirt makes
    // 497. Replacing the trousers with a shirt adds 100 without adding a row: 597.
    EXPECT_EQ(header().till.receivable, "298");
    till().run(TB::PX);
    EXPECT_EQ(header().till.receivable, "497");
    select(1);
    enter(QStringLiteral("*"));
    EXPECT_EQ(layout(), "衬衫 衬衫 衬衫");
    EXPECT_EQ(header().till.receivable, "597");
    EXPECT_EQ(picked, (QStringList{"新增", "扫描", "修改"}));
    // Modify on no line opens nothing; on an empty row it keeps the text.
    enter(QStringLiteral("++"));
    // The points line is the last row and the empty separator stands just above it, so the second
    // row from the end is a row without a product.
    select(lines().rows() - 2);
    ASSERT_FALSE(line(lines().activeRow()).isLine());
    enter(QStringLiteral("*"));
    EXPECT_EQ(box().text(), "*");
    EXPECT_EQ(picked.size(), 3);
}

// ---- bad entries ----

TEST_F(TillScanFixture, TheScanBoxHoldsNoControlCharactersAndAtMost128) {
    // Far more than the box takes, in a character that is printable and therefore not filtered
    // out. The whole cut text must then reach the lookup as one code.
    box().setText(QString(10000, u'\''));
    EXPECT_EQ(box().text(), QString(128, u'\''));
    till().ParseScanCommand();
    EXPECT_EQ(scanned, QStringList{QString(128, u'\'')});
    EXPECT_EQ(box().text(), QString(128, u'\'')); // not found: it stays
    // The last two digits are a separate literal because a hex escape takes in every hex digit
    // after it, so 11 written directly behind would become part of the control character.
    box().setText(QStringLiteral("69\t01\n0000000\x01") + QStringLiteral("11"));
    EXPECT_EQ(box().text(), ShirtCode);
    box().setText(QStringLiteral("6901000000011\r\n") + QString(200, u'x'));
    // The cut to 128 comes before the filtering: 13 digits, the carriage return, the line feed and
    // 113 of the x fill the limit, then the line feed is taken out and 127 characters remain.
    EXPECT_EQ(box().text(), QStringLiteral("6901000000011\r") + QString(113, u'x'));
    // Typed and pasted alike.
    box().clear();
    // Key by key input takes another way into the box than setText, so the limit is checked for it
    // separately.
    QTest::keyClicks(&box(), QString(300, u'7'));
    EXPECT_EQ(box().text(), QString(128, u'7'));
}

// The name gives the value at or just beyond a limit, so that each pair of rows pins down one
// edge.
struct RangeCase {
    const char *name;
    TB button;
    const char16_t *typed;
    bool refused;
};

void PrintTo(const RangeCase &c, std::ostream *out) { *out << c.name; }

class ToolbarRangeTest : public TillScanFixture, public ::testing::WithParamInterface<RangeCase> {};

// A refused value leaves the text in the box to be corrected and shows a message; an accepted one
// changes the sale and empties the box.
TEST_P(ToolbarRangeTest, AValueBeyondTheLinesRangeChangesNothingAndStays) {
    const RangeCase &c = GetParam();
    ringUpTwo();
    const QString before = sale();
    box().setText(QString::fromUtf16(c.typed));
    EXPECT_TRUE(till().run(c.button));
    if (c.refused) {
        EXPECT_EQ(sale(), before);
        EXPECT_EQ(folder.messages(), (std::vector<std::pair<QString, QString>>{{"||数值超出范围", "h"}}));
        EXPECT_EQ(box().text(), QString::fromUtf16(c.typed));
    } else {
        EXPECT_NE(sale(), before);
        EXPECT_TRUE(folder.messages().empty());
        EXPECT_EQ(box().text(), "");
    }
}

// Quantities run to 99999 and amounts to 99999999 in size, with the next whole number refused in
// both directions. 9e999 is too large for a double and must be refused as well, not turned into an
// infinite quantity. The button already chooses the command, so the negative received amount needs
// no leading plus.
INSTANTIATE_TEST_SUITE_P(
    Values, ToolbarRangeTest,
    ::testing::Values(RangeCase{"quantity 99999", TB::SL, u"99999", false},
                      RangeCase{"quantity 100000", TB::SL, u"100000", true},
                      RangeCase{"quantity -100000", TB::SL, u"-100000", true},
                      RangeCase{"quantity beyond a double", TB::SL, u"9e999", true},
                      RangeCase{"price 99999999", TB::ZJ, u"99999999", false},
                      RangeCase{"price 100000000", TB::ZJ, u"100000000", true},
                      RangeCase{"price -100000000", TB::ZJ, u"-100000000", true},
                      RangeCase{"received 99999999", TB::SS, u"+99999999", false},
                      RangeCase{"received 100000000", TB::SS, u"+100000000", true},
                      RangeCase{"received -100000000", TB::SS, u"-100000000", true}));

// ---- the received amount on the till ----

TEST_F(TillScanFixture, TheReceivedAmountTurnsDarkRedWhenItDiffersFromTheSale) {
    // The amount is compared with what the lines came to before the entry. That was 199 + 79 =
    // 278, so 250 turns the label dark red, but the lines are repriced to 171 + 79 = 250, and the
    // same entry then matches and turns it black.
    ringUpTwo();
    QLabel *received = till().label(TillPart::Received);
    EXPECT_EQ(received->palette().color(QPalette::WindowText), BlackColour);
    enter(QStringLiteral("+250"));
    EXPECT_EQ(received->text(), "250");
    EXPECT_EQ(received->palette().color(QPalette::WindowText), DarkRedColour);
    enter(QStringLiteral("+250")); // the sale's total now
    EXPECT_EQ(received->palette().color(QPalette::WindowText), BlackColour);
}

// ---- points and gift-money lines ----

TEST_F(TillScanFixture, PointsAndGiftMoneyLinesAreChargedToTheMembersBalances) {
    // The member comes first so that the shirt is priced at the member's rate on scanning: 0.85 of
    // 199 is 169.
    enter(Mobile);
    enter(ShirtCode);
    enter(TrousersCode);
    EXPECT_EQ(figures(1), "1 0.80 169 169");
    select(1);
    enter(QStringLiteral("++"));
    EXPECT_EQ(layout(), "长裤! | 衬衫*");
    // A points line goes back to the full tag price of 199, which is taken from the 300 points and
    // leaves 101. It counts in neither total, so only the trousers remain: 99 receivable and 79
    // received.
    EXPECT_EQ(figures(3), "1 1.00 199 199");
    // Held by reference, so the later checks on t read the header as it stands after each further
    // entry.
    const TillHeader &t = header().till;
    EXPECT_EQ(till().button(TillPart::Points)->caption(), "余额 300  可用 101");
    EXPECT_EQ(t.receivable, "99");
    EXPECT_EQ(t.received, "79");

    // The new shirt goes above the separator, among the lines paid in money, and is selected
    // there, so the mark that follows applies to it and not to the points line.
    enter(ShirtCode);
    ASSERT_EQ(layout(), "长裤! 衬衫 | 衬衫*");
    enter(QStringLiteral("+-"));
    EXPECT_EQ(layout(), "长裤! | 衬衫* 衬衫~");
    // 120 of gift money for 199: 79 more in money.
    EXPECT_EQ(till().button(TillPart::Gift)->caption(), "余额 120  超额 79");
    EXPECT_TRUE(t.giftShort);
    EXPECT_EQ(till().button(TillPart::Gift)->foreColour(), DarkRedColour);
    // The shortfall of 79 joins both totals: 79 + 79 = 158 received and 99 + 79 = 178 receivable.
    EXPECT_EQ(t.received, "158");
    EXPECT_EQ(t.receivable, "178");

    // Back in money: the member's price, the balance free again.
    select(4);
    // Row 4 is the gift-money line here. Taken back, it returns above the separator at 169, so
    // received becomes 79 + 169 = 248, and the points line moves down to row 4.
    enter(QStringLiteral("--"));
    EXPECT_EQ(layout(), "长裤! 衬衫 | 衬衫*");
    EXPECT_EQ(figures(2), "1 0.80 169 169");
    EXPECT_EQ(till().button(TillPart::Gift)->caption(), "余额 120  可用 120");
    EXPECT_EQ(t.received, "248");
    // Up and Down pass over the separator.
    select(4);
    QTest::keyClick(&box(), Qt::Key_Up);
    // Row 3 is the separator, so the selection goes from 4 straight to 2 and back.
    EXPECT_EQ(lines().activeRow(), 2);
    QTest::keyClick(&box(), Qt::Key_Down);
    EXPECT_EQ(lines().activeRow(), 4);
}

// Without a member the mark leaves the typed rate of 0.50 in place, as there is no balance to
// price against. Choosing the member afterwards resets the line to its tag price and only then
// charges 199 points.
TEST_F(TillScanFixture, APointsLineMarkedWithoutAMemberIsPricedWhenOneIsChosen) {
    enter(ShirtCode);
    enter(QStringLiteral("0.5"));
    enter(QStringLiteral("++"));
    EXPECT_EQ(figures(2), "1 0.50 100 100");
    enter(QStringLiteral("/13800138000"));
    EXPECT_EQ(figures(2), "1 1.00 199 199");
    EXPECT_EQ(till().button(TillPart::Points)->caption(), "余额 300  可用 101");
    // The gate wants a member for a points line.
    memberAnswer = PickedParty{0, QString()};
    // An answer with key 0 removes the member while the points line stays in the sale, which is
    // the state the gate must refuse.
    enter(QStringLiteral("/*"));
    EXPECT_EQ(header().party.tag, "0");
    enter(QString());
    enter(QString());
    EXPECT_EQ(folder.messageTexts(), QStringList{"||没 有 选 择 会 员，不 能 结 算。"});
}

// ---- the header: pickers, lookups and the lines priced again ----

TEST_F(TillScanFixture, TheHeaderButtonsRunThePicks) {
    // The dialogs answer in three ways: a filled pick is taken over, an empty pick clears the
    // field, and no value at all means the dialog was left and the field stays. The recorded
    // requests are checked at the end, including which key each dialog was opened on.
    ringUpTwo();
    employeeAnswer = EmployeePick{Wang, QStringLiteral("王芳")};
    till().button(TillPart::Employee)->click();
    EXPECT_EQ(header().employee.tag, QString::number(Wang));
    EXPECT_EQ(till().button(TillPart::Employee)->caption(), "王芳");
    employeeAnswer = std::nullopt; // 退出
    till().button(TillPart::Employee)->click();
    EXPECT_EQ(header().employee.caption, "王芳");
    employeeAnswer = EmployeePick{}; // 取消选择
    till().button(TillPart::Employee)->click();
    EXPECT_EQ(header().employee.tag, "0");
    EXPECT_EQ(header().employee.caption, "");
    ASSERT_EQ(employeeAsked.size(), 3u);
    EXPECT_EQ(employeeAsked[0].kind, StaffPick::Employee);
    EXPECT_TRUE(employeeAsked[0].answers);
    EXPECT_EQ(employeeAsked[2].shownKey, Wang); // the employee the button showed

    memberAnswer = PickedParty{Member, QStringLiteral("张三")};
    till().button(TillPart::Member)->click();
    EXPECT_EQ(header().party.caption, "张三 (金卡)");
    EXPECT_EQ(figures(1), "1 0.80 169 169");
    EXPECT_EQ(figures(2), "1 0.70 79 79"); // on special: kept
    EXPECT_EQ(header().till.points.tag, "300");
    memberAnswer = std::nullopt; // 退出: priced for the member shown
    // A price typed by hand makes the repricing visible: leaving the member dialog without a
    // choice still puts the shirt back to 169.
    enter(QStringLiteral("150"));
    till().button(TillPart::Member)->click();
    EXPECT_EQ(figures(1), "1 0.80 169 169");
    memberAnswer = PickedParty{0, QString()}; // 取消选择: no member, no balances
    // Set by hand because this sale has no points line that could run short; clearing the member
    // must reset the flag and the button's colour.
    till().SaleHeader().till.pointsShort = true;
    till().button(TillPart::Member)->click();
    EXPECT_EQ(header().party.caption, "");
    EXPECT_EQ(figures(1), "1 1.00 199 199");
    EXPECT_EQ(header().till.points.caption, "");
    EXPECT_FALSE(header().till.pointsShort);
    EXPECT_EQ(till().button(TillPart::Points)->foreColour(), BlackColour);
    ASSERT_EQ(memberAsked.size(), 3u);
    ASSERT_TRUE(memberAsked[0].quickAdd.has_value());
    EXPECT_EQ(memberAsked[0].quickAdd->screen, ScreenId::RetailSale);
    EXPECT_EQ(memberAsked[0].kind, PartyPick::Customer);
    EXPECT_EQ(memberAsked[0].shownKey, 0);
    EXPECT_EQ(memberAsked[2].shownKey, Member); // the member the button showed
    // Members, today's served first, 新增会员, over the whole window.
    EXPECT_EQ(memberAsked[0].list, PartyList::Members);
    EXPECT_TRUE(memberAsked[0].servedFirst);
    EXPECT_EQ(memberAsked[0].addButton, PartyAddButton::Member);
    EXPECT_TRUE(memberAsked[0].clears);
    EXPECT_TRUE(memberAsked[0].overMainWindow);

    remarkAnswer = QStringLiteral("送货上门");
    QTest::mousePress(till().button(TillPart::Remark), Qt::LeftButton);
    QTest::mouseRelease(till().button(TillPart::Remark), Qt::LeftButton);
    EXPECT_EQ(header().remark.caption, "送货上门");
    remarkAnswer = std::nullopt;
    QTest::mouseClick(till().button(TillPart::Remark), Qt::LeftButton);
    EXPECT_EQ(header().remark.caption, "送货上门");
    // Each remark dialog is opened with the remark shown at that moment, empty the first time and
    // filled the second.
    EXPECT_EQ(dialogs, (QStringList{"Frm6 员工", "Frm6 员工", "Frm6 员工", "Frm7 客户", "Frm7 客户", "Frm7 客户",
                                    "Frmk_Remark 备注 ", "Frmk_Remark 备注 送货上门"}));
    EXPECT_EQ(SubMode, "");
}

TEST_F(TillScanFixture, AMemberIsFoundByAnyLivePartyHoldingTheDigits) {
    // Entries in cache order: a removed party, one whose address holds the
    // digits, the member.
    party(11500002, QStringLiteral("旧卡"), Gold, QStringLiteral("13900139000"), 0, 0, 0);
    // This party has no mobile number, so it can be found only through the digits in its address.
    party(11500003, QStringLiteral("李四"), Gold, QString(), 0, 0, 0, QStringLiteral("幸福路13900139000号"));
    Load_ZLKHCache();
    // The removal comes after the load, so the party is in the cache first and then removed there.
    // It would otherwise be the first match for the digits.
    Remove_ZLKHCache(11500002, Find_ZLKHIndex(11500002));
    EXPECT_EQ(Members()[FindMemberByMobile(QStringLiteral("  13900139000 "))].MICE, QStringLiteral("李四"));
    EXPECT_EQ(Members()[FindMemberByMobile(QStringLiteral("/13800138000"))].MICE, QStringLiteral("张三"));
    // Ten digits find nobody although the member's number begins with them. Index 0 means not
    // found and can still be used to read the cache.
    EXPECT_EQ(FindMemberByMobile(QStringLiteral("1380013800")), 0);
    // The search text is upper case and the test exact.
    party(11500004, QStringLiteral("ABCDEFGHIJK"), Gold, QString(), 0, 0, 0);
    Load_ZLKHCache();
    EXPECT_EQ(FindMemberByMobile(QStringLiteral("abcdefghijk")), 0);
    EXPECT_EQ(Members()[FindMemberByMobile(QStringLiteral("ABCDEFGHIJK"))].K1, 11500004);
    EXPECT_EQ(Members()[FindMemberByMobile(QStringLiteral("fgh ijk abcdefghijk"))].K1, 0);

    // A lookup that finds nothing changes nothing; the lines are priced
    // for the member already shown.
    enter(Mobile);
    enter(ShirtCode);
    enter(QStringLiteral("150"));
    // A number that nobody holds keeps the member but still reprices, so the typed 150 gives way
    // to 169.
    enter(QStringLiteral("13700137000"));
    EXPECT_EQ(header().party.caption, "张三 (金卡)");
    EXPECT_EQ(figures(1), "1 0.80 169 169");
}

// Number 124 belongs to someone who has left and is still found, while an unknown number gives
// index 0 and leaves the chosen employee in the header.
TEST_F(TillScanFixture, AnEmployeeIsFoundByNumberInServiceOrNot) {
    EXPECT_EQ(Employees()[FindEmployeeByCode(QStringLiteral("/124"))].NAME, "赵六");
    EXPECT_EQ(FindEmployeeByCode(QStringLiteral("/999")), 0);
    enter(QStringLiteral("/123"));
    EXPECT_EQ(header().employee.tag, QString::number(Wang));
    enter(QStringLiteral("/999"));
    EXPECT_EQ(header().employee.caption, "王芳");
}

// ---- the keys ----

TEST_F(TillScanFixture, EnterAndTheArrowsActOnlyWithoutModifiers) {
    QTest::keyClicks(&box(), ShirtCode);
    QTest::keyClick(&box(), Qt::Key_Return);
    QTest::keyClicks(&box(), TrousersCode);
    // The Enter key of the number pad reports the keypad modifier, which must not count as a
    // modifier held down, or the second scan would be ignored.
    QTest::keyClick(&box(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(layout(), "衬衫 长裤!");
    QTest::keyClicks(&box(), QStringLiteral("12"));
    QTest::keyClick(&box(), Qt::Key_Up);
    EXPECT_EQ(lines().activeRow(), 1);
    EXPECT_EQ(box().text(), ""); // what was typed is dropped
    // Up from the first line wraps round to the last.
    QTest::keyClick(&box(), Qt::Key_Up);
    EXPECT_EQ(lines().activeRow(), 2);
    // With Shift the arrow neither moves the selection nor drops text, and Enter with Ctrl leaves
    // the 3 in the box, so the plain Enter at the end can still apply it as a quantity.
    QTest::keyClick(&box(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClicks(&box(), QStringLiteral("3"));
    QTest::keyClick(&box(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(lines().activeRow(), 2);
    EXPECT_EQ(box().text(), "3");
    QTest::keyClick(&box(), Qt::Key_Return);
    EXPECT_EQ(figures(2), "3 0.70 79 237");
}

} // namespace
