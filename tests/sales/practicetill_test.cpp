#include "caches/cachelinks.h"
#include "caches/codecache.h"
#include "caches/demoshop.h"
#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "caches/productlookups.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/databasebuilder.h"
#include "core/linerow.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "documents/documentsregistration.h"
#include "members/membersregistration.h"
#include "platform/sqlitedb.h"
#include "sales/frm9.h"
#include "sales/retailcheckout.h"
#include "sales/retailtillscreen.h"
#include "sales/salesregistration.h"
#include "tests/support/entrypointrecorder.h"
#include "tests/support/shownwindow.h"
#include "tests/support/testfolder.h"
#include "tests/support/testscreenhost.h"

#include <QLineEdit>
#include <memory>

namespace {

// The practice database as the build lays it out, its till as a clerk uses
// it: codes scanned into the lines, the member found by mobile number, two
// empty entries to settle, the sale paid in cash at the checkout. Sales,
// documents and members are wired in as the program wires them, and the
// options are the practice database's own.
class PracticeTillTest : public ::testing::Test {
protected:
    PracticeTillTest() {
        {
            SqliteDatabase db;
            db.open(m_path);
            db.begin();
            SeedDemoShop(db);
            db.commit();
        }
        SwitchDatabaseFile(m_path, true);
        EditStartup().ThisShopId = SeedShopKey;
        EditStartup().ThisShopName = SeedShopName;
        Load_ZLK1Cache();
        Load_ZLYGCache();
        Load_ZLKHCache();
        Load_ZLCPCache();
        LinkCachesToCore();
        EditStartup().OperatorId = Find_ZLYGKey(QStringLiteral("002/刘洋")); // the cashier
        EditStartup().OperatorName = QStringLiteral("刘洋");
        SetRetailCheckout({});
        RegisterSales();
        RegisterDocuments();
        RegisterMembers();
        recorder.standIn();
        host = std::make_unique<TestScreenHost>();
        host->build(true, {BuildStep::FrmLS});
        host->OpenScreen(ScreenId::RetailSale);
        ShowLaidOut(*host);
    }
    ~PracticeTillTest() override { host.reset(); }

    RetailTillScreen &till() { return *ScreenOf<RetailTillScreen>(ScreenId::RetailSale); }

    // Text typed into the scan box and Enter pressed.
    void enter(const QString &text) {
        till().scanBox()->setText(text);
        till().ParseScanCommand();
    }
    int tillLines() {
        int count = 0;
        for (int r = 1; r < till().LineModel().rows(); ++r)
            count += ConstLineRow(till().LineModel(), DocumentKind::RetailSale, r).isLine() ? 1 : 0;
        return count;
    }

    SqlResult rows(const QString &sql, const SqlParams &params = {}) const {
        SqliteDatabase db;
        db.open(m_path);
        return db.query(sql, params);
    }
    static SqlValue key(std::int64_t value) { return SqlValue(static_cast<long long>(value)); }

    // The variant's current barcode, as its label carries it.
    static QString barcodeOf(std::int64_t product, std::int64_t variant) {
        std::int64_t size = 0, colour = 0;
        QString initial, current;
        Find_ZLCPVariant(Find_ZLCPIndex(product), variant, size, colour, initial, current);
        return current;
    }

    TestProgramFolder folder;
    const QString m_path = folder.dataFile(QStringLiteral("demoLX.db"));
    EntryPointRecorder recorder;
    std::unique_ptr<TestScreenHost> host;
};

// How a column of a row the till wrote is held against the seeded row: the
// same value; a key or number of its own, filled in both; or a step from a
// figure before to one after (stock, stock value, points, deposit, gift),
// which starts from what the seeded sale left and must step as far.
const QList<std::pair<QString, QString>> &steps() {
    static const QList<std::pair<QString, QString>> pairs = {
        {QStringLiteral("YC"), QStringLiteral("XC")},   {QStringLiteral("YK"), QStringLiteral("XK")},
        {QStringLiteral("JFY"), QStringLiteral("JFX")}, {QStringLiteral("CKY"), QStringLiteral("CKX")},
        {QStringLiteral("ZKY"), QStringLiteral("ZKX")}};
    return pairs;
}
bool ownKey(const QString &column) {
    return column == u"ID" || column == u"KK" || column == u"KD" || column == u"DH";
}

QString shown(const SqlValue &value) { return value.isNull() ? QStringLiteral("NULL") : FieldText(value); }

// Every column of the till's row against the seeded row's.
void expectSameShape(const SqlResult &table, const std::vector<SqlValue> &seeded, const std::vector<SqlValue> &rung) {
    QStringList stepped;
    for (const auto &[before, after] : steps()) {
        const qsizetype b = table.columns.indexOf(before);
        const qsizetype a = table.columns.indexOf(after);
        if (b < 0 || a < 0)
            continue;
        stepped << before << after;
        SCOPED_TRACE((before + u'/' + after).toStdString());
        const auto figure = [](const std::vector<SqlValue> &row, qsizetype at) {
            return FieldNumber(row[static_cast<std::size_t>(at)]);
        };
        EXPECT_EQ(figure(rung, b) != 0, figure(seeded, b) != 0);
        EXPECT_DOUBLE_EQ(figure(rung, a) - figure(rung, b), figure(seeded, a) - figure(seeded, b));
    }
    for (qsizetype i = 0; i < table.columns.size(); ++i) {
        const QString &column = table.columns[i];
        const auto c = static_cast<std::size_t>(i);
        SCOPED_TRACE(column.toStdString());
        if (ownKey(column)) {
            EXPECT_NE(FieldNumber(rung[c]), 0);
            EXPECT_NE(FieldNumber(seeded[c]), 0);
        } else if (!stepped.contains(column)) {
            EXPECT_EQ(shown(rung[c]), shown(seeded[c]));
        }
    }
}

// A scan at the practice till now writes a line, and each seeded sale rung
// up again there, on its own day and time, by the cashier, for its member,
// writes header and line rows as the seed wrote them: the seed cannot drift
// from what a real sale stores.
TEST_F(PracticeTillTest, EachSeededSaleRungUpAgainWritesTheRowsTheSeedWrote) {
    const SqlResult seededHeaders = rows(QStringLiteral("SELECT * FROM CGLS WHERE CS=7 ORDER BY ID"));
    ASSERT_GE(seededHeaders.rows.size(), 3u);
    const auto column = [](const SqlResult &table, const std::vector<SqlValue> &row, const char *name) {
        return row[static_cast<std::size_t>(table.columns.indexOf(QString::fromLatin1(name)))];
    };
    bool member = false, guest = false;
    for (const std::vector<SqlValue> &seeded : seededHeaders.rows) {
        SCOPED_TRACE(FieldText(column(seededHeaders, seeded, "DH")).toStdString());
        const std::int64_t party = FieldWhole(column(seededHeaders, seeded, "KH"));
        (party > 0 ? member : guest) = true;
        SetFixedClock(QDateTime(QDate::fromString(FieldText(column(seededHeaders, seeded, "DT")), Qt::ISODate),
                                QTime::fromString(FieldText(column(seededHeaders, seeded, "TM")))));
        till().RefreshDateButton();
        if (party > 0) {
            enter(FieldText(rows(QStringLiteral("SELECT LXRM FROM ZLKH WHERE K1=?"), {key(party)}).rows[0][0]));
            ASSERT_EQ(till().header().party.key(), party);
        }
        const SqlResult seededLines = rows(QStringLiteral("SELECT * FROM KCLS WHERE KD=? ORDER BY ID"),
                                           {column(seededHeaders, seeded, "KD")});
        ASSERT_FALSE(seededLines.rows.empty());
        for (const std::vector<SqlValue> &line : seededLines.rows) {
            enter(barcodeOf(FieldWhole(column(seededLines, line, "K1")), FieldWhole(column(seededLines, line, "GX"))));
            const std::int64_t quantity = FieldWhole(column(seededLines, line, "SL"));
            if (quantity != 1)
                enter(NumberText(quantity));
        }
        ASSERT_EQ(tillLines(), static_cast<int>(seededLines.rows.size())) << "every scan wrote its line";

        const std::int64_t before = FieldWhole(rows(QStringLiteral("SELECT MAX(ID) FROM CGLS")).rows[0][0]);
        auto checkout = AnswerModal<Frm9>([](Frm9 &dialog) {
            const QString due = dialog.lines().model().text(PaymentLines::DueRow, PaymentLines::AmountColumn);
            dialog.lines().model().setText(PaymentLines::CashRow, PaymentLines::AmountColumn, due);
            QTest::keyClick(&dialog, Qt::Key_Return, Qt::ControlModifier);
        });
        enter(QString());
        enter(QString());
        ASSERT_TRUE(checkout.answered());
        ASSERT_EQ(tillLines(), 0) << "saved, the till is cleared";

        const SqlResult rungHeaders = rows(QStringLiteral("SELECT * FROM CGLS WHERE ID>?"), {key(before)});
        ASSERT_EQ(rungHeaders.rows.size(), 1u);
        {
            SCOPED_TRACE("header");
            expectSameShape(seededHeaders, seeded, rungHeaders.rows[0]);
        }
        const SqlResult rungLines = rows(QStringLiteral("SELECT * FROM KCLS WHERE KD=? ORDER BY ID"),
                                         {column(rungHeaders, rungHeaders.rows[0], "KD")});
        ASSERT_EQ(rungLines.rows.size(), seededLines.rows.size());
        for (std::size_t i = 0; i < rungLines.rows.size(); ++i) {
            SCOPED_TRACE("line " + std::to_string(i + 1));
            expectSameShape(seededLines, seededLines.rows[i], rungLines.rows[i]);
        }
    }
    EXPECT_TRUE(member && guest) << "a member's sale and a guest's are both rung up";
}

} // namespace
