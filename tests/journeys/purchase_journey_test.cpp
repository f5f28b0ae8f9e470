#include "core/linerow.h"
#include "dialogs/frm1.h"
#include "dialogs/frm5.h"
#include "dialogs/frm7.h"
#include "documents/documentpanel.h"
#include "documents/tempdocumentstore.h"
#include "platform/sqlitedb.h"
#include "shell/sidebar.h"
#include "tests/documents/writeprotection.h"
#include "tests/support/journey.h"
#include "ui/commandbutton.h"
#include "ui/gridview.h"
#include "ui/notice.h"
#include "ui/zmsg.h"

#include <QLabel>
#include <QPushButton>

// Goods bought from a supplier and taken into stock, as the stock keeper
// does it: the purchase entered with the supplier and the product pickers,
// the stock-in taken from it through 选择单 and counted by scanning the
// pieces that arrived. Each is left unsaved through a restart of the
// program and found again before it is saved; once saved it never comes
// back, and a scanner's extra Enter takes no piece away.

namespace {

// From the demonstration shop: a supplier, and a white T-shirt bought at
// 32 and sold at 89, in S and in M.
const QString Supplier = QStringLiteral("杭州锦程服饰有限公司");
const QString Style = QStringLiteral("26C101");
const QString ShirtS = QStringLiteral("6923500000018");
const QString ShirtM = QStringLiteral("6923500000025");

class PurchaseJourney : public Journey {
protected:
    // The column of a grid whose caption begins with the words.
    static int column(const GridModel &grid, const QString &caption) {
        for (int c = 1; c < grid.cols(); ++c)
            if (grid.text(0, c).startsWith(caption))
                return c;
        ADD_FAILURE() << "no column " << caption.toStdString();
        return 0;
    }
    // A count typed into the matrix cell, as a stock keeper types it.
    static void typeCount(GridView &matrix, int row, const QString &count) {
        ClickCell(matrix, row, column(matrix.model(), QStringLiteral("采购数")));
        TypeKeys(count);
        PressKey(Qt::Key_Return);
    }

    QString number(const char *button) { return find<CommandButton>(QLatin1String(button))->caption(); }
    // The screen's lines as "style|size|quantity|price".
    QStringList screenLines(DocumentKind kind) {
        GridModel &lines = find<GridView>(QStringLiteral("Grid") + PanelLetters(kind))->model();
        QStringList texts;
        for (int r = 1; r < lines.rows(); ++r) {
            const ConstLineRow line(lines, kind, r);
            texts << QStringList{line.styleNo(), line.sizeName(), line.quantityText(), line.priceText()}.join(u'|');
        }
        return texts;
    }
    // Whether an unsaved document of the kind is kept for the next start.
    bool keptUnsaved(DocumentKind kind) const {
        SqliteDatabase store;
        store.open(folder() + QStringLiteral("Data/Linshi.db"), SqliteDatabase::OpenMode::ReadOnly);
        return !store.query(QStringLiteral("SELECT 1 FROM PDRKCK WHERE CS=?"), {static_cast<long long>(kind)})
                    .rows.empty();
    }
    QString supplierKey() { return value(QStringLiteral("SELECT K1 FROM ZLKH WHERE MICE=?"), {Supplier}); }

    // 采购: the supplier found by its initials in the party picker, three S
    // and two M shirts typed into the product picker's matrix.
    void enterPurchase() {
        open(SideBarIndex::Purchase);
        expectDialog<Frm7>([this](Frm7 &d) {
            TypeKeys(QStringLiteral("HZJC")); // the name's initials
            PressKey(Qt::Key_Down);
            click(d.CMD_Ok());
        });
        click(find<CommandButton>(QStringLiteral("butCG_GH")));
        expectDialog<Frm5>([this](Frm5 &d) {
            TypeKeys(Style);
            PressKey(Qt::Key_Down); // the one style found, its sizes shown
            typeCount(*d.Grid2View(), 1, QStringLiteral("3"));
            typeCount(*d.Grid2View(), 2, QStringLiteral("2"));
            click(d.CMD_Ok());
        });
        clickToolbar(QStringLiteral("新增"));
    }
    // 保存 and its question confirmed.
    void save() {
        expectMessage(QStringLiteral("请确认是否保存"));
        clickToolbar(QStringLiteral("保存"));
    }
    // The program killed and started again, the practice shop, the screen.
    void comeBackTo(int sideBarIndex) {
        restart();
        // A new process owes no deletion of an earlier one.
        ForgetOwedTempDocumentDeletions();
        practice();
        open(sideBarIndex);
    }
};

TEST_F(PurchaseJourney, APurchaseLeftUnsavedThroughARestartIsSavedWithoutMovingStock) {
    practice();
    const std::int64_t shirtS = stockOf(ShirtS);
    const std::int64_t shirtM = stockOf(ShirtM);
    enterPurchase();
    const QStringList entered = screenLines(DocumentKind::Purchase);
    ASSERT_EQ(entered, (QStringList{Style + QStringLiteral("|S|3|32"), Style + QStringLiteral("|M|2|32")}));
    EXPECT_EQ(find<CommandButton>(QStringLiteral("butCG_GH"))->caption(), Supplier);

    comeBackTo(SideBarIndex::Purchase);
    ASSERT_EQ(screenLines(DocumentKind::Purchase), entered) << "the lines are back after the restart";
    EXPECT_EQ(find<CommandButton>(QStringLiteral("butCG_GH"))->caption(), Supplier);
    const QString purchase = number("butCG_DH");
    {
        // The file of unsaved documents was made read-only: the purchase is
        // saved, its copy stays, and it does not come back when the program
        // starts again.
        const WriteProtection readOnly(folder() + QStringLiteral("Data/Linshi.db"));
        ASSERT_TRUE(readOnly.holds());
        confirmSaveThenHint();
        clickToolbar(QStringLiteral("保存"));
        EXPECT_TRUE(screenLines(DocumentKind::Purchase).isEmpty()) << "the screen starts the next purchase";
        EXPECT_TRUE(keptUnsaved(DocumentKind::Purchase));
        comeBackTo(SideBarIndex::Purchase);
        EXPECT_TRUE(screenLines(DocumentKind::Purchase).isEmpty()) << "the saved purchase came back";
    }
    comeBackTo(SideBarIndex::Purchase);
    EXPECT_TRUE(screenLines(DocumentKind::Purchase).isEmpty()) << "the saved purchase came back";

    // The header: a purchase in from the supplier, five pieces for 160,
    // the shop's stock the same after it as before.
    EXPECT_EQ(value(QStringLiteral("SELECT KH, FS, SL, SS, XC - YC FROM CGLS WHERE CS=6 AND DH=?"), {purchase}),
              supplierKey() + QStringLiteral("|2|5|160|0"));
    EXPECT_EQ(rows(QStringLiteral("SELECT L.KH, L.SL, L.XJ, L.FL, L.CR FROM KCLS L JOIN CGLS H ON H.KD=L.KD "
                                  "WHERE H.CS=6 AND H.DH=? AND L.CS=6 ORDER BY L.ID"),
                   {purchase}),
              (QStringList{supplierKey() + QStringLiteral("|3|32|0|0"), supplierKey() + QStringLiteral("|2|32|0|0")}));
    // A purchase books no stock: the stock-in taken from it does.
    EXPECT_EQ(stockOf(ShirtS), shirtS);
    EXPECT_EQ(stockOf(ShirtM), shirtM);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM CGLS WHERE CS=6")), QStringLiteral("1")) << "saved once";
    EXPECT_FALSE(keptUnsaved(DocumentKind::Purchase)) << "the saved purchase would come back";
}

TEST_F(PurchaseJourney, AStockInTakenFromThePurchaseAndCountedThroughARestartRaisesTheStock) {
    practice();
    enterPurchase();
    const QString purchase = number("butCG_DH");
    save();
    const std::int64_t shirtS = stockOf(ShirtS);
    const std::int64_t shirtM = stockOf(ShirtM);

    // 选择单: the purchase ticked; its lines come in, none received yet.
    open(SideBarIndex::StockIn);
    expectDialog<Frm1>([&](Frm1 &d) {
        GridView &list = *d.Grid1View();
        ASSERT_EQ(list.model().rows(), 2) << "the one purchase is offered";
        EXPECT_EQ(list.model().text(1, column(list.model(), QStringLiteral("单号"))), purchase);
        ClickCell(list, 1, column(list.model(), QStringLiteral("选择")));
        click(d.CMD_Ok());
    });
    click(find<CommandButton>(QStringLiteral("butCR_RK")));
    ASSERT_EQ(screenLines(DocumentKind::StockIn).join(u','), Style + QStringLiteral("|S|0/3|,") + Style +
                                                                QStringLiteral("|M|0/2|"));
    // Four of the five pieces scanned, the scanner sending an extra Enter
    // after the first; then the program ends.
    enter(ShirtS);
    press(Qt::Key_Return);
    EXPECT_EQ(notice(), QStringLiteral("商品没有找到"));
    for (const QString &piece : {ShirtS, ShirtS, ShirtM})
        enter(piece);
    const QString source = find<CommandButton>(QStringLiteral("butCR_RK"))->caption();
    EXPECT_EQ(source, QStringLiteral("采购数 = 5"));

    comeBackTo(SideBarIndex::StockIn);
    ASSERT_EQ(screenLines(DocumentKind::StockIn).join(u','), Style + QStringLiteral("|S|3/3|,") + Style +
                                                                QStringLiteral("|M|1/2|"))
        << "the lines and what was received are back after the restart";
    EXPECT_EQ(find<CommandButton>(QStringLiteral("butCR_RK"))->caption(), source);
    enter(ShirtM); // the last piece counts on its line
    const QString stockIn = number("butRK_DH");
    save();

    // The header: 采购入库 of the purchase, five received of the five bought.
    EXPECT_EQ(value(QStringLiteral("SELECT FS, GJ, KJ, BJ, SL, XC - YC FROM CGLS WHERE CS=2 AND DH=?"), {stockIn}),
              value(QStringLiteral("SELECT K1 FROM ZLK1 WHERE Z0=104 AND S1='采购入库'")) + u'|' + purchase +
                  QStringLiteral("|5|5|5|5"));
    EXPECT_EQ(rows(QStringLiteral("SELECT L.SL, L.XC - L.YC, L.FL FROM KCLS L JOIN CGLS H ON H.KD=L.KD "
                                  "WHERE H.CS=2 AND H.DH=? AND L.CS=2 ORDER BY L.ID"),
                   {stockIn}),
              (QStringList{QStringLiteral("3|3|1"), QStringLiteral("2|2|1")}));
    EXPECT_EQ(stockOf(ShirtS), shirtS + 3);
    EXPECT_EQ(stockOf(ShirtM), shirtM + 2);
    EXPECT_FALSE(keptUnsaved(DocumentKind::StockIn)) << "the saved stock-in would come back";
}

} // namespace
