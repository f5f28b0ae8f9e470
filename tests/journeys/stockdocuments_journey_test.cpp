#include "caches/packedtexts.h"
#include "core/linegridcolumns.h"
#include "dialogs/frm1.h"
#include "dialogs/frm5.h"
#include "dialogs/frm7.h"
#include "documents/documentpanel.h"
#include "documents/fsmm.h"
#include "documents/tempdocumentstore.h"
#include "platform/sqlitedb.h"
#include "shell/sidebar.h"
#include "tests/support/journey.h"
#include "ui/commandbutton.h"
#include "ui/gridview.h"
#include "ui/notice.h"
#include "ui/zmsg.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The stock documents as the shop's staff keep them: goods sent back to a
// supplier (出库), a count of the shelves (盘点) and a sale to a shop that
// buys at wholesale (批发). Each is begun, left unsaved when the program
// ends, found again after the restart, then saved; a saved one never comes
// back, and a scanner's extra Enter takes no code away.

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
    // The kind's screen, opened from the side bar; the steps below act on it.
    void openScreen(DocumentKind kind) {
        m_kind = kind;
        open(kind == DocumentKind::StockOut    ? SideBarIndex::StockOut
             : kind == DocumentKind::StockTake ? SideBarIndex::StockTake
                                               : SideBarIndex::Wholesale);
    }

    // The document left unsaved comes back: the program ends, staff log in
    // to practise again and open its screen.
    void restartAndReopen() {
        restart();
        // A new process owes no deletion of an earlier one.
        ForgetOwedTempDocumentDeletions();
        practice();
        openScreen(m_kind);
    }

    // 保存 and its question confirmed: the number it was saved under. The
    // screen starts the next document, and no unsaved one is kept.
    QString save() {
        const QString number = caption(PanelPart::Number);
        expectMessage(QStringLiteral("请确认是否保存"));
        clickToolbar(QStringLiteral("保存"));
        EXPECT_TRUE(lines({LineGrid::StyleName}).isEmpty()) << "the lines stay after the save";
        EXPECT_NE(caption(PanelPart::Number), number) << "the screen shows the saved number";
        SqliteDatabase store;
        store.open(folder() + QStringLiteral("Data/Linshi.db"), SqliteDatabase::OpenMode::ReadOnly);
        EXPECT_EQ(store.query(QStringLiteral("SELECT count(*) FROM PDRKCK WHERE CS=?"), {static_cast<int>(m_kind)})
                      .rows[0][0]
                      .integer(),
                  0)
            << "the saved document is still kept as unsaved";
        return number;
    }

    CommandButton *headerButton(PanelPart part) { return find<CommandButton>(PanelButtonName(m_kind, part)); }
    QString caption(PanelPart part) {
        CommandButton *button = headerButton(part);
        return button ? button->caption().trimmed() : QString();
    }

    // The document's lines as its grid shows them: each row's cells in the
    // columns, joined by "|".
    QStringList lines(const QList<int> &columns) {
        QStringList shown;
        const GridView *view = find<GridView>(QStringLiteral("Grid") + PanelLetters(m_kind));
        if (!view)
            return shown;
        const GridModel &grid = view->model();
        for (int row = grid.fixedRows(); row < grid.rows(); ++row) {
            QStringList cells;
            for (int col : columns)
                cells << grid.text(row, col);
            shown << cells.join(u'|');
        }
        return shown;
    }

    // The key (KD) of the document of this kind saved under the number.
    QString documentKey(const QString &number) {
        return value(QStringLiteral("SELECT KD FROM CGLS WHERE CS=? AND DH=?"), {static_cast<int>(m_kind), number});
    }
    QStringList lineRows(const QString &columns, const QString &key) {
        return rows(QStringLiteral("SELECT %1 FROM KCLS WHERE KD=? ORDER BY ID").arg(columns), {key});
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

    // In a picker: the row holding the texts from the column on clicked,
    // then 选择.
    void choose(GridView *list, int fromCol, const QStringList &texts, QPushButton *ok) {
        const int row = RowHolding(list, fromCol, texts);
        ASSERT_GT(row, 0) << texts.join(u' ').toStdString() << " is not offered";
        ClickCell(*list, row, fromCol);
        click(ok);
    }

private:
    DocumentKind m_kind = DocumentKind::StockOut;
};

TEST_F(StockDocumentJourney, GoodsSentBackToTheSupplierLeaveTheShopsStock) {
    practice();
    openScreen(DocumentKind::StockOut);
    const std::int64_t whiteS = stockOf(VNeckWhiteS);
    const std::int64_t whiteM = stockOf(VNeckWhiteM);
    const std::int64_t greyL = stockOf(VNeckGreyL);
    const std::int64_t printM = stockOf(PrintM);

    // The method 退货出库 from its list.
    expectDialog<Frm1>([this](Frm1 &d) { choose(d.Grid1View(), 3, {QStringLiteral("退货出库")}, d.CMD_Ok()); });
    click(headerButton(PanelPart::Method));
    // 新增: the style looked up in the picker, two white S and a grey L
    // counted on its matrix; then a white M scanned.
    expectDialog<Frm5>([this](Frm5 &d) {
        TypeKeys(QStringLiteral("26C104"));
        PressKey(Qt::Key_Down);
        GridView *matrix = d.Grid2View();
        const int s = RowHolding(matrix, MatrixSize, {QStringLiteral("S"), QStringLiteral("白色")});
        const int l = RowHolding(matrix, MatrixSize, {QStringLiteral("L"), QStringLiteral("深灰")});
        ASSERT_TRUE(s > 0 && l > 0);
        ClickCell(*matrix, s, MatrixPlus);
        ClickCell(*matrix, s, MatrixPlus);
        ClickCell(*matrix, l, MatrixPlus);
        click(d.CMD_Ok());
    });
    clickToolbar(QStringLiteral("新增"));
    enter(VNeckWhiteM);
    // Style, size, colour, quantity.
    const QList<int> columns = {5, 7, 8, 11};
    const QStringList entered = lines(columns);
    ASSERT_EQ(entered, (QStringList{"26C104|S|白色|2", "26C104|L|深灰|1", "26C104|M|白色|1"}));

    restartAndReopen();
    EXPECT_EQ(lines(columns), entered);
    EXPECT_EQ(caption(PanelPart::Method), QStringLiteral("退货出库"));
    const QString number = save();

    const QString key = documentKey(number);
    ASSERT_FALSE(key.isEmpty()) << "no stock-out saved under " << number.toStdString();
    const QString shop = value(QStringLiteral("SELECT K1 FROM ZLK1 WHERE Z0=100"));
    const QString method = value(QStringLiteral("SELECT K1 FROM ZLK1 WHERE Z0=105 AND trim(S1)='退货出库'"));
    // The method, from and to this shop, four pieces; the shop's whole
    // stock before less after.
    EXPECT_EQ(value(QStringLiteral("SELECT FS, CF, MD, SL, YC - XC FROM CGLS WHERE KD=?"), {key}),
              QStringList({method, shop, shop, QStringLiteral("4"), QStringLiteral("4")}).join(u'|'));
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

    // The next one: a piece kept, then another program holds the write
    // lock of the unsaved documents. The screen says once that what is
    // typed is not kept; the document saved does not come back when the
    // program starts again, neither while the lock is held nor after.
    const std::int64_t stockOuts = value(QStringLiteral("SELECT count(*) FROM CGLS WHERE CS=3")).toLongLong();
    enter(PrintM);
    {
        SqliteDatabase other;
        other.open(folder() + QStringLiteral("Data/Linshi.db"));
        other.begin();
        other.execute(QStringLiteral("UPDATE PDRKCK SET CS=CS"));
        enter(PrintM);
        EXPECT_EQ(notice(), TempDocumentRefusedNotice);
        confirmSaveThenHint();
        clickToolbar(QStringLiteral("保存"));
        EXPECT_EQ(stockOf(PrintM), printM - 2) << "both pieces left";
        restartAndReopen();
        EXPECT_TRUE(lines(columns).isEmpty()) << "the saved document came back";
        other.rollback();
    }
    restartAndReopen();
    EXPECT_TRUE(lines(columns).isEmpty()) << "the saved document came back";
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM CGLS WHERE CS=3")).toLongLong(), stockOuts + 1) << "saved once";
    EXPECT_EQ(stockOf(PrintM), printM - 2);
}

TEST_F(StockDocumentJourney, AShelfCountedWithOnePieceMissingSetsTheStockToTheCount) {
    practice();
    openScreen(DocumentKind::StockTake);
    const std::int64_t bookS = stockOf(ShirtWhiteS);
    const std::int64_t bookM = stockOf(ShirtWhiteM);
    ASSERT_GE(bookM, 2);
    // Every piece on the shelf scanned: all the white S, one white M short.
    // After the first the scanner sends an extra Enter: the screen says
    // nothing was found and the next piece is counted.
    for (std::int64_t i = 0; i < bookS; ++i) {
        enter(ShirtWhiteS);
        if (i == 0) {
            press(Qt::Key_Return);
            EXPECT_EQ(notice(), QStringLiteral("商品没有找到"));
        }
    }
    for (std::int64_t i = 0; i < bookM - 1; ++i)
        enter(ShirtWhiteM);
    // Style, size, colour, book stock, counted, group total, difference.
    const QList<int> columns = {5, 7, 8, 9, 10, 11, 12};
    const QStringList counted = lines(columns);
    ASSERT_EQ(counted.size(), bookS + bookM - 1) << "a row for every piece scanned";

    restartAndReopen();
    EXPECT_EQ(lines(columns), counted);
    EXPECT_EQ(caption(PanelPart::Method), QStringLiteral("多行显示"));
    const QString number = save();

    const QString key = documentKey(number);
    ASSERT_FALSE(key.isEmpty()) << "no stock-take saved under " << number.toStdString();
    const QString method = value(QStringLiteral("SELECT K1 FROM ZLK1 WHERE Z0=132 AND trim(S1)='多行显示'"));
    // Book, counted and the difference over the document; the shop's whole
    // stock before less after.
    EXPECT_EQ(value(QStringLiteral("SELECT FS, KJ, BJ, SL, YC - XC FROM CGLS WHERE KD=?"), {key}),
              QStringLiteral("%1|%2|%3|-1|1").arg(method).arg(bookS + bookM).arg(bookS + bookM - 1));
    // One line a variant, from the last row of its count: the book stock,
    // the difference, the count.
    EXPECT_EQ(lineRows(QStringLiteral("GX, YC, SL, XC, FL"), key),
              (QStringList{QStringLiteral("%1|%2|0|%2|0").arg(variantOf(ShirtWhiteS)).arg(bookS),
                           QStringLiteral("%1|%2|-1|%3|2").arg(variantOf(ShirtWhiteM)).arg(bookM).arg(bookM - 1)}));
    EXPECT_EQ(stockOf(ShirtWhiteS), bookS);
    EXPECT_EQ(stockOf(ShirtWhiteM), bookM - 1);
}

TEST_F(StockDocumentJourney, AWholesaleToAShopIsOwedByItAndLeavesTheStock) {
    practice();
    // The shop sends wholesale goods off at once (the demonstration shop
    // does not): the option ticked on the settings page.
    open(SideBarIndex::Settings);
    for (QCheckBox *box : mainWindow()->findChildren<QCheckBox *>())
        if (box->isVisible() && box->text() == QStringLiteral("商品批发直接出库"))
            click(box);
    ASSERT_EQ(value(QStringLiteral("SELECT N1 FROM ZLK1 WHERE Z0=325")), QStringLiteral("1"));

    openScreen(DocumentKind::Wholesale);
    const std::int64_t printM = stockOf(PrintM);
    const std::int64_t printL = stockOf(PrintL);
    const QString customer = value(QStringLiteral("SELECT K1 FROM ZLKH WHERE MICE=?"), {Customer});
    const QString customerBefore = value(QStringLiteral("SELECT JIFE, CZHI, SOQU FROM ZLKH WHERE K1=?"), {customer});
    const QString accountsBefore = rows(QStringLiteral("SELECT K1, N1 FROM ZLK1 WHERE Z0=138")).join(u';');

    // The customer found by the initials of its name; two M and an L
    // scanned; 40% off the whole document.
    expectDialog<Frm7>([this](Frm7 &d) {
        TypeKeys(QStringLiteral("txlr"));
        choose(d.Grid1View(), 6, {Customer}, d.CMD_Ok());
    });
    click(headerButton(PanelPart::Party));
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
    const QStringList entered = lines(columns);
    ASSERT_EQ(entered, (QStringList{"26C103|M|米白|2|119|71.4|142.8", "26C103|L|米白|1|119|71.4|71.4"}));

    restartAndReopen();
    EXPECT_EQ(lines(columns), entered);
    EXPECT_EQ(caption(PanelPart::Party), Customer);
    const QString number = save();

    const QString key = documentKey(number);
    ASSERT_FALSE(key.isEmpty()) << "no wholesale saved under " << number.toStdString();
    // The customer owes the whole amount: 357 at tag price, charged 214.2,
    // nothing settled, all of it open; no account is posted. The shop's
    // whole stock before less after.
    EXPECT_EQ(value(QStringLiteral("SELECT KH, SL, YS, SS, SD, WS, ZF, ZFGL, YC - XC FROM CGLS WHERE KD=?"), {key}),
              customer + QStringLiteral("|3|357|214.2|0|214.2||0|3"));
    const auto line = [&](const QString &barcode, std::int64_t before, std::int64_t quantity) {
        return QStringLiteral("%1|%2|%3|71.4|2|%4|%5")
            .arg(variantOf(barcode), customer)
            .arg(quantity)
            .arg(before)
            .arg(before - quantity);
    };
    EXPECT_EQ(lineRows(QStringLiteral("GX, KH, SL, XJ, FL, YC, XC"), key),
              (QStringList{line(PrintM, printM, 2), line(PrintL, printL, 1)}));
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
