#include "core/databasebuilder.h"
#include "dialogs/frm7.h"
#include "documents/documentpanel.h"
#include "platform/sqlitedb.h"
#include "shell/sidebar.h"
#include "tests/support/journey.h"
#include "ui/commandbutton.h"
#include "ui/gridview.h"

#include <QPushButton>

// A wholesale booked at a shop of a chain: the change journal forwards
// what 商品批发 adds (the document and its lines) to the shop on the
// screen's shop button, which is this shop, when this shop is the head
// office or a branch; a franchise shop forwards nothing.

namespace {

const QString PrintM = QStringLiteral("6923500000223"); // a printed T-shirt, off-white M
const QString Customer = QStringLiteral("桐乡丽人服饰店");

struct ShopKind {
    const char *name;
    int kind;             // the shop's N1: 1 head office, 2 branch, 3 franchise
    std::int64_t forward; // the mark each addition carries
};

void PrintTo(const ShopKind &c, std::ostream *out) { *out << c.name; }

class WholesaleJournalJourney : public Journey, public ::testing::WithParamInterface<ShopKind> {
protected:
    // The shop is of the kind in both databases, read at the next start.
    void makeShopOfKind(int kind) {
        for (const char *file : {"Data/demo.db", "Data/demoLX.db"}) {
            SqliteDatabase db;
            db.open(folder() + QString::fromLatin1(file));
            db.execute(QStringLiteral("UPDATE ZLK1 SET N1=? WHERE Z0=100 AND K1=?"),
                       {kind, SqlValue(static_cast<long long>(SeedShopKey))});
        }
    }
};

TEST_P(WholesaleJournalJourney, TheDocumentAndItsLinesAreForwardedToTheShopOnItsButton) {
    const ShopKind &c = GetParam();
    makeShopOfKind(c.kind);
    restart();
    practice();
    open(SideBarIndex::Wholesale);

    expectDialog<Frm7>([](Frm7 &d) {
        TypeKeys(QStringLiteral("txlr"));
        const int row = RowHolding(d.Grid1View(), 6, {Customer});
        ASSERT_GT(row, 0) << "the customer is not offered";
        ClickCell(*d.Grid1View(), row, 6);
        QTest::mouseClick(d.CMD_Ok(), Qt::LeftButton);
    });
    click(find<CommandButton>(PanelButtonName(DocumentKind::Wholesale, PanelPart::Party)));
    enter(PrintM);
    enter(PrintM);
    expectMessage(QStringLiteral("请确认是否保存"));
    clickToolbar(QStringLiteral("保存"));

    const QString key = value(QStringLiteral("SELECT KD FROM CGLS WHERE CS=? ORDER BY ID DESC LIMIT 1"),
                              {static_cast<int>(DocumentKind::Wholesale)});
    ASSERT_FALSE(key.isEmpty()) << "no wholesale was saved";
    // Each journal line of an addition to the document's rows (KCLS, CGLS),
    // written under 商品批发: the table, the shop's kind and the forwarding
    // mark.
    const QStringList journal = rows(QStringLiteral("SELECT substr(SS, 1, 4), FL, GH FROM DWUP WHERE CS=1024 AND "
                                                    "(SS LIKE 'CGLS=1|%' OR SS LIKE 'KCLS=1|%') AND "
                                                    "instr(SS || '|', '|KD=' || ? || '|') > 0 ORDER BY rowid"),
                                     {key});
    const QString kindAndMark = QStringLiteral("%1|%2").arg(c.kind).arg(c.forward);
    EXPECT_EQ(journal, (QStringList{QStringLiteral("KCLS|") + kindAndMark, QStringLiteral("CGLS|") + kindAndMark}));
}

INSTANTIATE_TEST_SUITE_P(Chain, WholesaleJournalJourney,
                         ::testing::Values(ShopKind{"HeadOffice", 1, SeedShopKey}, ShopKind{"Branch", 2, SeedShopKey},
                                           ShopKind{"Franchise", 3, 0}),
                         [](const ::testing::TestParamInfo<ShopKind> &info) { return std::string(info.param.name); });

} // namespace
