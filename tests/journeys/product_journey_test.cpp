#include "caches/packedtexts.h"
#include "core/optionindices.h"
#include "masterdata/fzsp.h"
#include "sales/frm9.h"
#include "sales/paymentlines.h"
#include "shell/sidebar.h"
#include "tests/support/journey.h"
#include "ui/commandbutton.h"
#include "ui/gridview.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

// A new style made in the product editor, three sizes in two colours with
// the barcodes the program makes for its labels, and one of them sold at
// the till: refused while the shop sells nothing beyond its stock, paid in
// cash once it allows that.

namespace {

const QString StyleNo = QStringLiteral("26C901");

class ProductJourney : public Journey {
protected:
    // Switches of 系统设置 ticked in turn, as the shop sets itself up; one
    // ticked already stays so.
    void tick(std::initializer_list<OptionCheck> options) {
        open(SideBarIndex::Settings);
        for (const OptionCheck option : options) {
            auto *box = find<QCheckBox>(QStringLiteral("Check1_%1").arg(OptionIndex(option)));
            ASSERT_NE(box, nullptr);
            if (!box->isChecked())
                click(box);
            EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
        }
    }
    // Double-clicked in a side list of the product editor, by its name.
    static void pick(GridView *list, const QString &name) {
        for (int r = 1; r < list->model().rows(); ++r)
            if (list->model().text(r, 3).trimmed() == name)
                return DoubleClickCell(*list, r, 3);
        ADD_FAILURE() << name.toStdString() << " is not listed";
    }
    QString code(std::int64_t type, const QString &name) {
        return value(QStringLiteral("SELECT K1 FROM ZLK1 WHERE Z0=? AND S1=?"), {type, name});
    }
    QString cashAccount() { return value(QStringLiteral("SELECT N1 FROM ZLK1 WHERE Z0=138 AND S1='现金账户'")); }
    QString tillNumber() { return find<CommandButton>(QStringLiteral("butLS_DH"))->caption(); }
    // 结算, and the amount due paid in cash. A refused payment leaves the
    // checkout open with what was typed; the cashier leaves it with Esc.
    void payInCash(const QString &refusal = {}) {
        expectDialog<Frm9>([this, refusal](Frm9 &d) {
            if (!refusal.isEmpty())
                expectMessage(refusal);
            TypeKeys(d.lines().model().text(PaymentLines::DueRow, PaymentLines::AmountColumn));
            PressKey(Qt::Key_Return, Qt::ControlModifier);
            if (refusal.isEmpty())
                return;
            EXPECT_TRUE(d.isVisible()) << "the checkout stays open";
            PressKey(Qt::Key_Escape);
        });
        clickToolbar(QStringLiteral("结算"));
    }
};

TEST_F(ProductJourney, ThreeSizesInTwoColoursMadeAndOneSoldAtTheTill) {
    practice();
    // The shop labels its goods with barcodes the program makes.
    tick({OptionCheck::UseCurrentBarcode, OptionCheck::AutoCurrentBarcode});

    open(SideBarIndex::Products);
    expectDialog<QDialog>([&](QDialog &d) {
        auto *form = dynamic_cast<Fzsp *>(&d);
        ASSERT_NE(form, nullptr) << "the product editor opens";
        click(form->Text10());
        // Style number, name, purchase, guide and tag price, box by box.
        for (const QString &text : {StyleNo, QStringLiteral("亚麻短袖衬衫"), QStringLiteral("60"),
                                    QStringLiteral("150"), QStringLiteral("159")}) {
            TypeKeys(text);
            PressKey(Qt::Key_Tab);
        }
        // The name pasted over from the supplier's sheet brings a tab along,
        // which would shift the product lists: refused, nothing saved, and
        // typed again.
        QApplication::clipboard()->setText(QStringLiteral("亚麻\t短袖衬衫"));
        click(form->Text11());
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_V, Qt::ControlModifier);
        expectMessage(QStringLiteral("‘款名’不能有控制字符"));
        click(form->CMD_Save());
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM ZLCP WHERE BAHA=?"), {StyleNo}), QStringLiteral("0"));
        EXPECT_EQ(form->focusWidget(), form->Text11()) << "the box to correct";
        press(Qt::Key_A, Qt::ControlModifier);
        TypeKeys(QStringLiteral("亚麻短袖衬衫"));
        for (const QString &colour : {QStringLiteral("黑色"), QStringLiteral("白色")}) {
            for (const QString &size : {QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L")}) {
                pick(form->GridGGView(), size);
                pick(form->GridDSView(), colour);
            }
        }
        click(form->CMD_Save());
        // 连续增加: the editor empties for the next product.
        EXPECT_TRUE(form->Text10()->text().isEmpty()) << "saved";
        for (QPushButton *button : form->findChildren<QPushButton *>())
            if (button->text() == QStringLiteral("退出"))
                click(button);
        EXPECT_FALSE(form->isVisible());
    });
    clickToolbar(QStringLiteral("新增"));
    // 新增 again, the main window back at the keyboard: the editor gives the
    // focus back to 款号, where the next style number is typed at once.
    KeepAWindowActive();
    expectDialog<QDialog>([&](QDialog &d) {
        auto *form = dynamic_cast<Fzsp *>(&d);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->focusWidget(), form->Text10()) << "the focus is back in 款号";
        type(QStringLiteral("26C902"));
        EXPECT_EQ(form->Text10()->text(), QStringLiteral("26C902"));
        for (QPushButton *button : form->findChildren<QPushButton *>())
            if (button->text() == QStringLiteral("退出"))
                click(button);
        EXPECT_FALSE(form->isVisible());
    });
    clickToolbar(QStringLiteral("新增"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM ZLCP WHERE BAHA='26C902'")), QStringLiteral("0"));

    const QStringList products =
        rows(QStringLiteral("SELECT K1, MICE, MRJJ, MRYJ, MRSJ FROM ZLCP WHERE BAHA=?"), {StyleNo});
    ASSERT_EQ(products.size(), 1) << "one product saved";
    const QString productKey = products[0].section(u'|', 0, 0);
    EXPECT_EQ(products[0].section(u'|', 1), QStringLiteral("亚麻短袖衬衫|60|150|159"));
    const QList<VariantEntry> variants =
        ParseVariantList(value(QStringLiteral("SELECT KCXX FROM ZLCP WHERE BAHA=?"), {StyleNo}));
    ASSERT_EQ(variants.size(), 6);
    QSet<QString> barcodes, kinds;
    QString whiteM;
    for (const VariantEntry &v : variants) {
        EXPECT_FALSE(v.currentBarcode.isEmpty());
        barcodes << v.currentBarcode;
        kinds << v.sizeKey + u'/' + v.colourKey;
        if (v.sizeKey == code(116, QStringLiteral("M")) && v.colourKey == code(117, QStringLiteral("白色")))
            whiteM = v.currentBarcode;
    }
    EXPECT_EQ(barcodes.size(), 6) << "a barcode of its own for each variant";
    EXPECT_EQ(kinds.size(), 6) << "each size in each colour";
    ASSERT_FALSE(whiteM.isEmpty());
    ASSERT_EQ(stockOf(whiteM), 0) << "a new product holds no stock";

    // The white M's label scanned at the till. Sold straight from stock,
    // the shop has none of it: the sale is refused and nothing is kept.
    open(SideBarIndex::Retail);
    const QString number = tillNumber();
    const double cashBefore = cashAccount().toDouble();
    enter(whiteM);
    payInCash(QStringLiteral("库存数量小于出库数量"));
    const QString sale = QStringLiteral("SELECT count(*) FROM CGLS WHERE CS=7 AND DH=?");
    EXPECT_EQ(value(sale, {number}), QStringLiteral("0"));
    EXPECT_EQ(stockOf(whiteM), 0);
    EXPECT_EQ(cashAccount().toDouble(), cashBefore);

    // Once the shop sells beyond its stock, the line still on the till is
    // paid: the sale's line names the product, its size and colour, and
    // the stock, kept never below 0, stays 0.
    tick({OptionCheck::AllowZeroStockOut});
    open(SideBarIndex::Retail);
    EXPECT_EQ(tillNumber(), number);
    payInCash();
    EXPECT_EQ(value(sale, {number}), QStringLiteral("1"));
    EXPECT_EQ(rows(QStringLiteral("SELECT L.K1, L.GG, L.XH, L.SL FROM KCLS L JOIN CGLS H ON H.KD=L.KD "
                                  "WHERE H.CS=7 AND H.DH=? AND L.CS=7"),
                   {number}),
              QStringList{QStringLiteral("%1|%2|%3|1").arg(productKey, code(116, QStringLiteral("M")),
                                                           code(117, QStringLiteral("白色")))});
    EXPECT_EQ(stockOf(whiteM), 0);
    EXPECT_EQ(cashAccount().toDouble(), cashBefore + 159);
}

} // namespace
