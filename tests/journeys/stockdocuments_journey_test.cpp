#include "caches/packedtexts.h"
#include "dialogs/frm1.h"
#include "dialogs/frm5.h"
#include "dialogs/frm7.h"
#include "documents/fsmm.h"
#include "platform/sqlitedb.h"
#include "shell/sidebar.h"
#include "tests/support/journey.h"
#include "ui/commandbutton.h"
#include "ui/gridview.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

// The stock documents as the shop's staff keep them: goods sent back to a
// supplier (出库), a count of the shelves (盘点) and a sale to a shop that
// buys at wholesale (批发). Each is begun, left unsaved when the program
// ends, found again after the restart, then saved.

namespace {

// From the demonstration shop. A V-neck T-shirt (26C104) in white S and M
// and dark grey L; a shirt (26C201) in white S and M; a printed T-shirt
// (26C103) in off-white M and L; a shop that buys at wholesale.
const QString VNeckWhiteS = QStringLiteral("6923500000339");
const QString VNeckWhiteM = QStringLiteral("6923500000346");
const QString VNeckGreyL = QStringLiteral("6923500000391");
const QString ShirtWhiteS = QStringLiteral("6923500000414");
const QString ShirtWhiteM = QStringLiteral("6923500000421");
const QString PrintM = QStringLiteral("6923500000223");
const QString PrintL = QStringLiteral("6923500000230");
const QString Customer = QStringLiteral("桐乡丽人服饰店");

// The product picker's matrix: size, colour, then the ＋ cell.
constexpr int MatrixSize = 2;
constexpr int MatrixPlus = 6;

class StockDocumentJourney : public Journey {
protected:
    // The document left unsaved comes back: the program ends, staff log in
    // to practise again and open its screen.
    void restartAt(int sideBarIndex) {
        restart();
        practice();
        open(sideBarIndex);
    }

    // 保存, and its question confirmed.
    void save() {
        expectMessage(QStringLiteral("请确认是否保存"));
        clickToolbar(QStringLiteral("保存"));
    }

    // The screen's header button (butCK_FS, butPF_HY...) and its caption.
    CommandButton *headerButton(const QString &name) { return find<CommandButton>(name); }
    QString caption(const QString &name) {
        CommandButton *button = headerButton(name);
        return button ? button->caption().trimmed() : QString();
    }

    // The document's lines as the grid shows them: each row's cells in the
    // columns, joined by "|".
    QStringList shownLines(const QString &grid, const QList<int> &columns) {
        QStringList shown;
        const GridView *view = find<GridView>(grid);
        if (!view)
            return shown;
        const GridModel &lines = view->model();
        for (int row = lines.fixedRows(); row < lines.rows(); ++row) {
            QStringList cells;
            for (int col : columns)
                cells << lines.text(row, col);
            shown << cells.join(u'|');
        }
        return shown;
    }

    // The variant key of the barcode, as line rows store it (GX).
    QString variantOf(const QString &barcode) {
        const QString kcxx = value(QStringLiteral("SELECT KCXX FROM ZLCP WHERE KCXX LIKE ?"),
                                   {QStringLiteral("%,") + barcode + QStringLiteral(",%")});
        for (const VariantEntry &variant : ParseVariantList(kcxx))
            if (variant.currentBarcode == barcode)
                return variant.variantKey;
        ADD_FAILURE() << "no variant carries " << barcode.toStdString();
        return {};
    }

    // The saved document of the kind under the number: its key.
    QString documentKey(int kind, const QString &number) {
        return value(QStringLiteral("SELECT KD FROM CGLS WHERE CS=? AND DH=?"), {kind, number});
    }
    QStringList lineRows(const QString &columns, const QString &key) {
        return rows(QStringLiteral("SELECT %1 FROM KCLS WHERE KD=? ORDER BY ID").arg(columns), {key});
    }

    // Whether the kind still has an unsaved document kept in Linshi.db.
    bool keptUnsaved(int kind) {
        SqliteDatabase db;
        db.open(folder() + QStringLiteral("Data/Linshi.db"), SqliteDatabase::OpenMode::ReadOnly);
        return db.query(QStringLiteral("SELECT count(*) FROM PDRKCK WHERE CS=?"), {kind}).rows[0][0].integer() > 0;
    }

    // In a picker: the row holding the texts from the column on clicked,
    // then 选择.
    void choose(GridView *list, int fromCol, const QStringList &texts, QPushButton *ok) {
        const int row = RowHolding(list, fromCol, texts);
        ASSERT_GT(row, 0) << texts.join(u' ').toStdString() << " is not offered";
        ClickCell(list, row, fromCol);
        click(ok);
    }
};

TEST_F(StockDocumentJourney, GoodsSentBackToTheSupplierLeaveTheShopsStock) {
    practice();
    open(SideBarIndex::StockOut);
    const std::int64_t whiteS = stockOf(VNeckWhiteS);
    const std::int64_t whiteM = stockOf(VNeckWhiteM);
    const std::int64_t greyL = stockOf(VNeckGreyL);
    const std::int64_t printM = stockOf(PrintM);

    // The method 退货出库 from its list.
    expectDialog<Frm1>([this](Frm1 &d) { choose(d.Grid1View(), 3, {QStringLiteral("退货出库")}, d.CMD_Ok()); });
    click(headerButton(QStringLiteral("butCK_FS")));
    // 新增: the style looked up in the picker, two white S and a grey L
    // counted on its matrix; then a white M scanned.
    expectDialog<Frm5>([this](Frm5 &d) {
        TypeKeys(QStringLiteral("26C104"));
        PressKey(Qt::Key_Down);
        GridView *matrix = d.Grid2View();
        const int s = RowHolding(matrix, MatrixSize, {QStringLiteral("S"), QStringLiteral("白色")});
        const int l = RowHolding(matrix, MatrixSize, {QStringLiteral("L"), QStringLiteral("深灰")});
        ASSERT_TRUE(s > 0 && l > 0);
        ClickCell(matrix, s, MatrixPlus);
        ClickCell(matrix, s, MatrixPlus);
        ClickCell(matrix, l, MatrixPlus);
        click(d.CMD_Ok());
    });
    clickToolbar(QStringLiteral("新增"));
    enter(VNeckWhiteM);
    // Style, size, colour, quantity.
    const QList<int> columns = {5, 7, 8, 11};
    const QStringList entered = shownLines(QStringLiteral("GridCK"), columns);
    ASSERT_EQ(entered, (QStringList{"26C104|S|白色|2", "26C104|L|深灰|1", "26C104|M|白色|1"}));

    restartAt(SideBarIndex::StockOut);
    EXPECT_EQ(shownLines(QStringLiteral("GridCK"), columns), entered);
    EXPECT_EQ(caption(QStringLiteral("butCK_FS")), QStringLiteral("退货出库"));
    const QString number = caption(QStringLiteral("butCK_DH"));
    save();

    EXPECT_TRUE(shownLines(QStringLiteral("GridCK"), columns).isEmpty()) << "the screen starts the next document";
    EXPECT_FALSE(keptUnsaved(3));
    const QString key = documentKey(3, number);
    ASSERT_FALSE(key.isEmpty()) << "no stock-out saved under " << number.toStdString();
    const QString shop = value(QStringLiteral("SELECT K1 FROM ZLK1 WHERE Z0=100"));
    const QString method = value(QStringLiteral("SELECT K1 FROM ZLK1 WHERE Z0=105 AND trim(S1)='退货出库'"));
    EXPECT_EQ(value(QStringLiteral("SELECT FS, CF, MD, SL FROM CGLS WHERE KD=?"), {key}),
              QStringList({method, shop, shop, QStringLiteral("4")}).join(u'|'));
    // Each line out of this shop: its stock before, the quantity, after.
    const auto line = [this](const QString &barcode, std::int64_t before, std::int64_t quantity) {
        return QStringLiteral("%1|2|%2|%3|%4").arg(variantOf(barcode)).arg(before).arg(quantity).arg(before - quantity);
    };
    EXPECT_EQ(lineRows(QStringLiteral("GX, FL, YC, SL, XC"), key),
              (QStringList{line(VNeckWhiteS, whiteS, 2), line(VNeckGreyL, greyL, 1), line(VNeckWhiteM, whiteM, 1)}));
    EXPECT_EQ(stockOf(VNeckWhiteS), whiteS - 2);
    EXPECT_EQ(stockOf(VNeckGreyL), greyL - 1);
    EXPECT_EQ(stockOf(VNeckWhiteM), whiteM - 1);
    EXPECT_EQ(stockOf(PrintM), printM) << "nothing else left the shop";
}

TEST_F(StockDocumentJourney, AShelfCountedWithOnePieceMissingSetsTheStockToTheCount) {
    practice();
    open(SideBarIndex::StockTake);
    const std::int64_t bookS = stockOf(ShirtWhiteS);
    const std::int64_t bookM = stockOf(ShirtWhiteM);
    ASSERT_GE(bookM, 2);
    // Every piece on the shelf scanned: all the white S, one white M short.
    for (std::int64_t i = 0; i < bookS; ++i)
        enter(ShirtWhiteS);
    for (std::int64_t i = 0; i < bookM - 1; ++i)
        enter(ShirtWhiteM);
    // Style, size, colour, book stock, counted, group total, difference.
    const QList<int> columns = {5, 7, 8, 9, 10, 11, 12};
    const QStringList counted = shownLines(QStringLiteral("GridPD"), columns);
    ASSERT_EQ(counted.size(), bookS + bookM - 1) << "a row for every piece scanned";

    restartAt(SideBarIndex::StockTake);
    EXPECT_EQ(shownLines(QStringLiteral("GridPD"), columns), counted);
    EXPECT_EQ(caption(QStringLiteral("butPD_FS")), QStringLiteral("多行显示"));
    const QString number = caption(QStringLiteral("butPD_DH"));
    save();

    EXPECT_FALSE(keptUnsaved(1));
    const QString key = documentKey(1, number);
    ASSERT_FALSE(key.isEmpty()) << "no stock-take saved under " << number.toStdString();
    const QString method = value(QStringLiteral("SELECT K1 FROM ZLK1 WHERE Z0=132 AND trim(S1)='多行显示'"));
    // Book, counted and the difference over the document.
    EXPECT_EQ(value(QStringLiteral("SELECT FS, KJ, BJ, SL FROM CGLS WHERE KD=?"), {key}),
              QStringLiteral("%1|%2|%3|-1").arg(method).arg(bookS + bookM).arg(bookS + bookM - 1));
    // One line a variant: the book stock, the difference, the count.
    EXPECT_EQ(lineRows(QStringLiteral("GX, YC, SL, XC, FL"), key),
              (QStringList{QStringLiteral("%1|%2|0|%2|0").arg(variantOf(ShirtWhiteS)).arg(bookS),
                           QStringLiteral("%1|%2|-1|%3|2").arg(variantOf(ShirtWhiteM)).arg(bookM).arg(bookM - 1)}));
    EXPECT_EQ(stockOf(ShirtWhiteS), bookS);
    EXPECT_EQ(stockOf(ShirtWhiteM), bookM - 1);
}

TEST_F(StockDocumentJourney, AWholesaleToAShopIsOwedByItAndLeavesTheStock) {
    practice();
    // The shop sends wholesale goods off at once.
    open(SideBarIndex::Settings);
    for (QCheckBox *box : mainWindow()->findChildren<QCheckBox *>())
        if (box->isVisible() && box->text() == QStringLiteral("商品批发直接出库"))
            click(box);
    ASSERT_EQ(value(QStringLiteral("SELECT N1 FROM ZLK1 WHERE Z0=325")), QStringLiteral("1"));

    open(SideBarIndex::Wholesale);
    const std::int64_t printM = stockOf(PrintM);
    const std::int64_t printL = stockOf(PrintL);
    const QString customer = value(QStringLiteral("SELECT K1 FROM ZLKH WHERE MICE=?"), {Customer});
    const QString customerBefore = value(QStringLiteral("SELECT JIFE, CZHI, SOQU FROM ZLKH WHERE K1=?"), {customer});
    const QString accountsBefore = rows(QStringLiteral("SELECT K1, N1 FROM ZLK1 WHERE Z0=138")).join(u';');

    // The customer found by name; two M and an L scanned; 40% off the
    // whole document.
    expectDialog<Frm7>([this](Frm7 &d) {
        TypeKeys(QStringLiteral("txlr"));
        choose(d.Grid1View(), 6, {Customer}, d.CMD_Ok());
    });
    click(headerButton(QStringLiteral("butPF_HY")));
    enter(PrintM);
    enter(PrintM);
    enter(PrintL);
    expectDialog<Fsmm>([this](Fsmm &d) {
        click(d.Check1());
        click(d.Text1());
        TypeKeys(QStringLiteral("0.6"));
        PressKey(Qt::Key_Return);
    });
    clickToolbar(QStringLiteral("折扣"));
    // Style, size, colour, quantity, tag price, price, amount.
    const QList<int> columns = {5, 7, 8, 11, 12, 14, 15};
    const QStringList entered = shownLines(QStringLiteral("GridPF"), columns);
    ASSERT_EQ(entered, (QStringList{"26C103|M|米白|2|119|71.4|142.8", "26C103|L|米白|1|119|71.4|71.4"}));

    restartAt(SideBarIndex::Wholesale);
    EXPECT_EQ(shownLines(QStringLiteral("GridPF"), columns), entered);
    EXPECT_EQ(caption(QStringLiteral("butPF_HY")), Customer);
    const QString number = caption(QStringLiteral("butPF_DH"));
    save();

    EXPECT_FALSE(keptUnsaved(5));
    const QString key = documentKey(5, number);
    ASSERT_FALSE(key.isEmpty()) << "no wholesale saved under " << number.toStdString();
    // The customer owes the whole amount: 357 at tag price, charged 214.2,
    // nothing settled, all of it open; no account takes money.
    EXPECT_EQ(value(QStringLiteral("SELECT KH, SL, YS, SS, SD, WS, ZF, ZFGL FROM CGLS WHERE KD=?"), {key}),
              customer + QStringLiteral("|3|357|214.2|0|214.2||0"));
    EXPECT_EQ(lineRows(QStringLiteral("GX, KH, SL, XJ, FL, YC, XC"), key),
              (QStringList{QStringLiteral("%1|%2|2|71.4|2|%3|%4").arg(variantOf(PrintM), customer).arg(printM).arg(printM - 2),
                           QStringLiteral("%1|%2|1|71.4|2|%3|%4").arg(variantOf(PrintL), customer).arg(printL).arg(printL - 1)}));
    EXPECT_EQ(stockOf(PrintM), printM - 2);
    EXPECT_EQ(stockOf(PrintL), printL - 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT K1, N1 FROM ZLK1 WHERE Z0=138")).join(u';'), accountsBefore);
    EXPECT_EQ(value(QStringLiteral("SELECT JIFE, CZHI, SOQU FROM ZLKH WHERE K1=?"), {customer}), customerBefore);
    // Served today: the party picker offers the customer first next time.
    QFile served(folder() + QStringLiteral("XSHY.TXT"));
    ASSERT_TRUE(served.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(served.readAll()).contains(customer));
}

} // namespace
