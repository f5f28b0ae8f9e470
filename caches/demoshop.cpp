/*
 * Fills an empty practice database with a small clothing shop: codes, staff, members, suppliers,
 * products, one stock receipt and four sales. A single object runs the steps in a fixed order,
 * because each step keeps the keys it created for later steps to refer to. Products live only in
 * memory at first; the receipt and the sales move their stock there while writing line and header
 * rows, and the product rows are inserted at the end with the final stock texts. All new keys come
 * from one counter, which is written back last. Option, number-series, payment-method and
 * cash-account rows must already be in the database, since they are only read or updated here.
 */
#include "caches/demoshop.h"

#include "caches/membercache.h"
#include "caches/packedtexts.h"
#include "caches/shopstockfigures.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/databasebuilder.h"
#include "core/documentrows.h"
#include "core/numbers.h"
#include "core/optionrows.h"
#include "core/paymenttext.h"
#include "core/pinyin.h"
#include "core/retailline.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/sqlitedb.h"

#include <QDate>
#include <initializer_list>
#include <map>
#include <span>

namespace {

using Key = std::int64_t;

// A style as it is typed into the table in productSeeds(). The brand, season and colour numbers
// are positions in the lists codes() builds, so reordering a list there silently changes the
// styles. The minor class goes by name instead and must match a name in that table exactly.
struct ProductSeed {
    const char *styleNumber;
    const char *name;
    int brand;       // index into the brands
    const char *minorClass;
    int season;      // index into the seasons
    double purchasePrice;
    double salePrice;
    // sizesOf() turns this into size names; a value other than 0, 1 or 2 is taken as coats.
    int sizeSet;     // 0 tops, 1 trousers, 2 skirts, 3 coats
    QList<int> colours; // indexes into the colours
};

// A member as typed into the table in parties(). The level is a position in m_levels, 0 to 3, and
// party() receives the key found there.
struct MemberSeed {
    const char *name;
    int sex;         // 0 女, 1 男
    const char *mobile;
    const char *birthday; // BirthdayKey
    int level;       // index into the levels
    int points;
    int deposit;
    int gift;
};

// One size and colour of a style. The stock is first the number of pieces planned by products();
// stockReceipt() sets it to 0 and books it in again, and from then on it is the running stock that
// sales reduce.
struct Variant {
    Key size = 0;
    Key colour = 0;
    QString barcode;
    Key key = 0;
    std::int64_t stock = 0;
};

// A style with its running state. It is kept until finish() because the stock text and the stamp
// change with each movement, so the row can be inserted once with its last values.
struct Product {
    Key key = 0;
    // Points into the static list in productSeeds(), which lives as long as the program, so
    // copying a Product is harmless to it.
    const ProductSeed *seed = nullptr;
    QList<Variant> variants;
    // The stock text as the last movement left it. Each movement starts from the previous text, so
    // movements must be made in the order of their dates.
    QString kcss;
    Key changeKey = 0; // KD, drawn when the product was entered
    // The row's stamp: its entry's, then that of the last movement.
    QString stampDate;
    // The date and time start as those of the entry, but the receipt brings in each variant, so in
    // the end the row bears the receipt's stamp or a later sale's.
    QString stampTime = QStringLiteral("09:00:00");
    Key stampOperator = AdministratorId;
};

// A member's running figures. Points grow with each sale, so a second sale to the same member
// would start from the new total; deposit and gift stay as seeded.
struct Member {
    Key key = 0;
    Key level = 0;
    std::int64_t points = 0;
    std::int64_t deposit = 0;
    std::int64_t gift = 0;
};

// The cast fixes the bound type as long long, whatever integer type std::int64_t stands for on the
// platform.
SqlValue whole(std::int64_t value) { return SqlValue(static_cast<long long>(value)); }

// The EAN-13 check digit of twelve digits.
QString withCheckDigit(const QString &twelve) {
    // Digits at even positions weigh 1 and those at odd positions 3, counted from 0. For
    // 692350000001 the sum is 6+27+2+9+5+3 = 52, so the check digit is 8. The outer remainder
    // turns a 10 into 0 when the sum is a multiple of ten. The text must hold at least twelve
    // digits.
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += twelve[i].digitValue() * (i % 2 == 0 ? 1 : 3);
    return twelve + QString::number((10 - sum % 10) % 10);
}

// Swaps in the pinyin dictionaries of the database being seeded, so that
// names get their search codes; the program's own are put back after.
class PinyinDictionaries {
public:
    // The old texts are copied in the initializer list, before the body replaces them. Without a
    // row of type 350 the program's dictionaries stay in use, and the destructor then puts back
    // equal values.
    explicit PinyinDictionaries(SqliteDatabase &db) : m_t1(Startup().PinyinDictT1), m_b1(Startup().PinyinDictB1), m_bz(Startup().PinyinDictBZ) {
        const SqlResult row = db.query(QStringLiteral("SELECT T1, B1, BZ FROM ZLK1 WHERE Z0=350 LIMIT 1"));
        if (!row.rows.empty()) {
            // The stored text gets a comma in front after trimming; all three dictionaries are
            // treated alike.
            EditStartup().PinyinDictT1 = u',' + row.rows[0][0].text().trimmed();
            EditStartup().PinyinDictB1 = u',' + row.rows[0][1].text().trimmed();
            EditStartup().PinyinDictBZ = u',' + row.rows[0][2].text().trimmed();
        }
    }
    // Runs when the shop object goes, also when a seeding step throws, so the running program
    // doesn't keep the other database's dictionaries.
    ~PinyinDictionaries() {
        EditStartup().PinyinDictT1 = m_t1;
        EditStartup().PinyinDictB1 = m_b1;
        EditStartup().PinyinDictBZ = m_bz;
    }

private:
    QString m_t1, m_b1, m_bz;
};

// Holds everything one seeding run shares: the key counter, the keys of codes and people by list
// position, and the products with their running stock. An object is meant for one call of seed(),
// as its lists are only appended to.
class DemoShop {
public:
    // The stamp date for entered rows is 45 days back, ahead of the receipt at 30 days and the
    // sales of the last three days, so the history reads in a plausible order. Codes are looked up
    // by their Chinese names here; a missing one gives key 0.
    explicit DemoShop(SqliteDatabase &db)
        : m_db(db), m_pinyin(db), m_shop(SeedShopKey), m_today(Today()), m_stampDate(dateText(-45)) {
        const SqlResult counter = m_db.query(QStringLiteral("SELECT K1 FROM KEY1 LIMIT 1"));
        // Numbering goes on from the database's own counter, so new keys follow those already
        // given out. With no counter row it starts at 0.
        m_counter = counter.rows.empty() ? 0 : counter.rows[0][0].integer();
        m_cashMethod = scalar(QStringLiteral("SELECT K1 FROM ZLK1 WHERE Z0=137 AND S1='现金'"));
        m_stockInMethod = scalar(QStringLiteral("SELECT K1 FROM ZLK1 WHERE Z0=104 AND S1='采购入库'"));
    }

    // The order matters. Employees need the posts, rights and educations from codes(), parties
    // need levels and supplier classes, and products need sizes and colours. The receipt and sales
    // need the cashier's key and the products' stock, and sales() also reads the options. No step
    // opens a transaction of its own.
    void seed() {
        // The first keys drawn go to the change stamps of the options, so adding an option shifts
        // the keys of all later rows.
        options();
        codes();
        employees();
        parties();
        products();
        stockReceipt();
        sales();
        finish();
    }

private:
    // --- keys, stamps, texts -------------------------------------------

    Key nextKey() {
        // The counter itself is never cut, only its last six digits go into the key. With a shop
        // key of 5000000 and a counter of 1234 the key is 5001234. After a million draws the keys
        // would repeat.
        ++m_counter;
        return m_shop / 1000000 * 1000000 + m_counter % 1000000;
    }
    // Dates are relative to the day of seeding, so the shop always looks recently used. Negative
    // numbers lie in the past.
    QString dateText(int daysFromToday) const {
        return m_today.addDays(daysFromToday).toString(QStringLiteral("yyyy-MM-dd"));
    }
    // Reads the first column of the first row as a whole number; 0 stands for no row, which
    // callers can't tell from a stored 0.
    Key scalar(const QString &sql) {
        const SqlResult result = m_db.query(sql);
        return result.rows.empty() ? 0 : result.rows[0][0].integer();
    }
    static QString initials(const QString &name) { return PinyinCode(name, PinyinInitials, {}); }
    static QString syllables(const QString &name) { return PinyinCode(name, PinyinSyllables, {}); }
    // Initials and syllables are joined by a blank for code rows, while party and product rows
    // store the two in separate columns.
    static QString searchCode(const QString &name) { return initials(name) + u' ' + syllables(name); }
    // A shop's document number: the shop prefix and the counter's last six
    // digits; member and supplier numbers take five.
    QString documentNumber(int counter, int digits) const {
        // Padding fills short numbers and the cut keeps only the last digits of long ones. With a
        // shop key of 5000000, counter 12 and five digits give 500012; counter 123456 would give
        // 523456.
        return QString::number(m_shop / 1000000) + QString::number(counter).rightJustified(digits, u'0').right(digits);
    }

    // Inserts one code row and returns its key for other rows to refer to. Two keys are drawn per
    // row: first the row's own, then its change key.
    Key code(int type, const QString &name, int position, double n1 = 0, double n2 = 0, const QString &t1 = {},
             const QString &b1 = {}) {
        const Key key = nextKey();
        // TDX is 0 because the code cache loads only rows with TDX of 0 or more, and TY is 0 so
        // that the entry is offered in lists. The change key is above 0, which the cache's search
        // for live names asks for.
        m_db.execute(QStringLiteral("INSERT INTO ZLK1 (TDX,BR,DT,TM,VE,OP,KD,Z0,K1,N1,N2,S1,T1,B1,PY,BZ,TY,PX) "
                                    "VALUES (0,?,?,'09:00:00',?,?,?,?,?,?,?,?,?,?,?,'',0,?)"),
                     {whole(m_shop), m_stampDate, Startup().RecordVersion, whole(AdministratorId), whole(nextKey()), type,
                      whole(key), n1, n2, name, t1, b1, searchCode(name), position});
        return key;
    }

    // Codes of one type in list order, positions 1, 2, ...
    QList<Key> codeList(int type, std::initializer_list<const char *> names, const QList<double> &n2 = {}) {
        QList<Key> keys;
        for (const char *name : names) {
            // Taken before the append, so it is the index of the name now being added; the
            // position is one more. A name past the end of the n2 list gets 0, which is how most
            // lists come without any N2 at all.
            const qsizetype i = keys.size();
            keys.append(code(type, QString::fromUtf8(name), static_cast<int>(i) + 1, 0, n2.value(i)));
        }
        return keys;
    }

    // Codes of one type in table order, positions 1, 2, ..., each under the
    // parent code its table row names: the parent's key goes in N1 for
    // classes, else in N2. The keys in table order.
    using ChildSeed = std::pair<const char *, int>;
    enum class ParentIn { N1, N2 };
    QList<Key> childCodes(int type, std::span<const ChildSeed> children, const QList<Key> &parents, ParentIn parentIn) {
        QList<Key> keys;
        for (const auto &[name, parent] : children) {
            // A parent is given by its position in the list of parent keys, so the parent codes
            // must be created first. Whole keys of this size fit a double exactly, and the cache
            // reads them back with wholeN1() or wholeN2().
            const double parentKey = static_cast<double>(parents[parent]);
            keys.append(code(type, QString::fromUtf8(name), static_cast<int>(keys.size()) + 1,
                             parentIn == ParentIn::N1 ? parentKey : 0, parentIn == ParentIn::N2 ? parentKey : 0));
        }
        return keys;
    }

    // Tells the series row with that two-letter prefix which number comes next, so that the first
    // document or person entered by hand doesn't repeat a seeded number. It only updates: without
    // such a row nothing happens.
    void advanceSeries(const QString &prefix, int nextNumber) {
        m_db.execute(QStringLiteral("UPDATE ZLK1 SET N2=? WHERE Z0=101 AND substr(S1,1,2)=?"), {nextNumber, prefix});
    }

    // --- options -------------------------------------------------------

    // The practice shop shows the till at work: scanning, sales and returns
    // booked out of and into stock at once, member points (earned by lines
    // at a member's price, 366). Each is ticked as the settings page saves a
    // tick: 1 in its column, the row stamped.
    void options() {
        struct Tick {
            int code;
            std::int64_t n1;
            std::int64_t n2;
        };
        // Only the columns N1 and N2 are set. The text column of row 366 is left alone, and
        // sales() reads the discount limit from it.
        const Tick ticks[] = {
            {300, 1, 1}, // RetailSaleDirectOut, RetailReturnDirectIn
            {309, 1, 0}, // BarcodeScanning
            {317, 1, 0}, // UseMemberPoints
            {366, 1, 0}, // NoPointsBelowDiscount: lines down to its limit earn points
        };
        // The row is picked by its type alone, so each row of that type is changed, and a type
        // that is absent is not created.
        for (const Tick &t : ticks)
            m_db.execute(QStringLiteral("UPDATE ZLK1 SET N1=?,N2=?,BR=?,DT=?,TM='09:00:00',VE=?,OP=?,KD=? WHERE Z0=?"),
                         {whole(t.n1), whole(t.n2), whole(m_shop), m_stampDate, Startup().RecordVersion,
                          whole(AdministratorId), whole(nextKey()), t.code});
    }

    // --- code table ----------------------------------------------------

    void codes() {
        // Groups come first because each size stores the key of its group in N2. Here S to XXL
        // belong to the first group and 27 to 31 to the second.
        const QList<Key> sizeGroups = codeList(118, {"上装尺码", "裤装腰围"});
        const ChildSeed sizes[] = {{"S", 0},  {"M", 0},  {"L", 0},  {"XL", 0}, {"XXL", 0},
                                   {"27", 1}, {"28", 1}, {"29", 1}, {"30", 1}, {"31", 1}};
        const QList<Key> sizeKeys = childCodes(116, sizes, sizeGroups, ParentIn::N2);
        // Sizes are kept by name, since sizesOf() lists them by name. Keys and table rows run in
        // parallel, so the same index serves both.
        for (qsizetype i = 0; i < sizeKeys.size(); ++i)
            m_sizes[QString::fromUtf8(sizes[i].first)] = sizeKeys[i];

        const QList<Key> colourGroups = codeList(119, {"深色系", "浅色系", "彩色系"});
        const ChildSeed colours[] = {{"黑色", 0}, {"藏青", 0}, {"深灰", 0},   {"白色", 1},   {"米白", 1},
                                     {"卡其", 1}, {"酒红", 2}, {"雾霾蓝", 2}, {"樱花粉", 2}, {"墨绿", 0}};
        // The position in this list is the colour number used in the product table: 0 is 黑色, 3 is
        // 白色, 7 is 雾霾蓝. New colours belong at the end.
        m_colours = childCodes(117, colours, colourGroups, ParentIn::N2);

        m_brands = codeList(120, {"锦裳", "素衣阁", "城南旧事", "北纬印象"});
        const QList<Key> majorKeys = codeList(121, {"上装", "下装", "裙装", "外套"});
        const ChildSeed minors[] = {{"T恤", 0},    {"衬衫", 0},   {"毛衫", 0}, {"牛仔裤", 1}, {"休闲裤", 1}, {"连衣裙", 2},
                                    {"半身裙", 2}, {"风衣", 3},   {"夹克", 3}, {"羽绒服", 3}, {"大衣", 3}};
        const QList<Key> minorKeys = childCodes(122, minors, majorKeys, ParentIn::N1);
        // Each minor class is stored together with the key of its major class, because a product
        // row carries both. 衬衫, for example, gives the key of 上装 and its own.
        for (qsizetype i = 0; i < minorKeys.size(); ++i)
            m_minorClasses[QString::fromUtf8(minors[i].first)] = {majorKeys[minors[i].second], minorKeys[i]};
        m_years = codeList(109, {"2025年", "2026年"});
        m_seasons = codeList(110, {"春季", "夏季", "秋季", "冬季"});
        // Only the first of the two business classes is kept; all products are entered under it.
        m_businessClass = codeList(130, {"自营", "联营"}).first();
        // The keys are dropped, as no seeded row refers to a fabric. The same goes for the expense
        // kinds and the special reasons further down.
        codeList(129, {"纯棉", "真丝", "羊毛", "涤纶"});

        // Levels: the price rate in T1, the points multiplier in B1.
        const std::tuple<const char *, const char *, const char *> levels[] = {
            {"普通会员", "1.00", "1"}, {"银卡会员", "0.95", "1"}, {"金卡会员", "0.90", "1.5"}, {"钻石会员", "0.85", "2"}};
        int position = 1;
        // Rate and multiplier are stored as text. levelRate() later reads the rate back from the
        // database, so a sale is priced from the row itself rather than from this table.
        for (const auto &[name, rate, multiplier] : levels)
            m_levels.append(code(123, QString::fromUtf8(name), position++, 0, 0, QString::fromUtf8(rate),
                                 QString::fromUtf8(multiplier)));
        m_supplierClasses = codeList(124, {"生产厂家", "批发档口"});
        m_educations = codeList(112, {"高中", "中专", "大专", "本科"});
        m_leaveReasons = codeList(103, {"个人原因", "合同到期"});
        codeList(113, {"房租", "水电费", "员工餐费"});
        // Here the second list gives N2 by position: 7 for the first name and 2 for the second.
        codeList(150, {"顾客预留", "换季清仓"}, {7, 2});

        // The rights are built before the posts and kept, so that an employee's own rights text in
        // employees() is the same as that of the post.
        m_managerRights = managerRights();
        m_cashierRights = cashierRights();
        m_managerPost = code(114, QStringLiteral("店长"), 1, 0, 0, m_managerRights);
        m_cashierPost = code(114, QStringLiteral("收银员"), 2, 0, 0, m_cashierRights);
        m_guidePost = code(114, QStringLiteral("导购"), 3, 0, 0, guideRights());
    }

    // Joins the rights with commas and no blanks, in the order listed. The text goes into both the
    // post's T1 and the employee's QXXX, so a right added here reaches both.
    static QString managerRights() {
        return QStringList{RightLogin, RightSettingsView, RightSettingsEdit, RightExit, RightShopsView,
                           RightCodeTablesView, RightCodeTablesAdd, RightCodeTablesModify, RightCodeTablesDelete,
                           RightCodeTablesSort, RightEmployeesView, RightEmployeesAdd, RightEmployeesModify,
                           RightEmployeesDelete, RightEmployeesExport, RightProductsView, RightProductsAdd,
                           RightProductsModify, RightProductsDelete, RightProductsExport, RightSeeCost,
                           RightCustomersView, RightCustomersAdd, RightCustomersModify, RightCustomersDelete,
                           RightCustomersExport, RightMemberLevelEdit, RightSuppliersView, RightSuppliersAdd,
                           RightSuppliersModify, RightSuppliersDelete, RightSuppliersExport, RightScheduleView,
                           RightScheduleExport, RightScheduleSave, RightSpecialPricesView, RightSpecialPricesExport,
                           RightSpecialPricesSave, RightStockTakeView, RightStockTakeSave, RightStockTakeEdit,
                           RightStockInView, RightStockInSave, RightStockInEdit, RightStockOutView, RightStockOutSave,
                           RightStockOutEdit, RightWholesaleView, RightWholesaleSave, RightWholesaleEdit,
                           RightPurchaseView, RightPurchaseSave, RightPurchaseEdit, RightReceivablesView,
                           RightSundryReceipt, RightSundryPayment, RightSettleSundry, RightSettleWholesale,
                           RightSettlePurchase, RightRetailView, RightRetailPriceEdit, RightRetailLineEdit,
                           RightMemberRecharge, RightRetailSettle, RightMemberWithdraw, RightMemberBalanceEdit,
                           RightMemberPointsEdit, RightReLogin, RightForcePasswordChange, RightDailyDeposit,
                           RightReceiptReprint, RightLabelProgram, RightPurchaseHistory, RightWholesaleHistory,
                           RightStockTakeHistory, RightStockInHistory, RightStockOutHistory, RightSalesHistory,
                           RightSalesHistoryExport, RightAttendanceHistory, RightAttendanceManage, RightCashierHistory,
                           RightMemberPurchaseHistory, RightRetailDailyStats, RightRetailMonthlyStats,
                           RightRetailRanking, RightEmployeeRetailStats, RightMemberRanking, RightStockValueStructure,
                           RightDailyTurnover, RightMonthlyTurnover, RightAnyDateRange}
            .join(u',');
    }
    // A subset of the manager's rights: the cashier can settle a sale and recharge a member, but
    // has no right to edit the retail price.
    static QString cashierRights() {
        return QStringList{RightLogin, RightExit, RightProductsView, RightCustomersView, RightCustomersAdd,
                           RightRetailView, RightRetailLineEdit, RightRetailSettle, RightMemberRecharge,
                           RightReLogin, RightReceiptReprint, RightSalesHistory, RightCashierHistory}
            .join(u',');
    }
    // Narrower again than the cashier's list: a guide can open the till and edit lines but has no
    // right to settle a sale.
    static QString guideRights() {
        return QStringList{RightLogin, RightExit, RightProductsView, RightCustomersView, RightRetailView,
                           RightRetailLineEdit, RightReLogin}
            .join(u',');
    }

    // --- employees -----------------------------------------------------

    void employees() {
        struct Seed {
            const char *name;
            int sex;
            const char *birth;
            Key post;
            QString rights;
            int education;
            const char *phone;
            const char *hired;
            bool left;
        };
        // The order counts: the second entry becomes the cashier below. The education number is a
        // position in m_educations, so 3 is 本科. The posts are member values and must be set by
        // codes() before this table is built.
        const Seed seeds[] = {
            {"陈静", 0, "1988-04-12", m_managerPost, m_managerRights, 3, "13857112468", "2021-03-01", false},
            {"刘洋", 1, "1995-09-23", m_cashierPost, m_cashierRights, 2, "13967185302", "2023-06-15", false},
            {"赵敏", 0, "1999-01-30", m_guidePost, guideRights(), 1, "15088693247", "2024-08-01", false},
            {"孙晓雯", 0, "1997-11-05", m_guidePost, guideRights(), 2, "18658109736", "2022-02-20", true},
        };
        int number = 0;
        for (const Seed &s : seeds) {
            ++number;
            const Key key = nextKey();
            const QString code = QString::number(number).rightJustified(3, u'0');
            // The hiring date is used three times: as the start of the contract, as the date three
            // years before its end, and as the date of joining. Someone who has left gets a
            // leaving date 60 days back, a reason and a 1 in BDTY; the others get an empty date, 0
            // and 0.
            m_db.execute(
                QStringLiteral("INSERT INTO ZLYG (BR,DT,TM,VE,OP,KD,K1,CODE,NAME,XIBI,SHRI,XULI,SHFZ,DIHU,ZHWU,HTQR,HTZR,"
                               "QXFZ,SSBR,RZRQ,LZRQ,LZYY,BDTY,BZXX,QXXX,PXLS,GZJL,PASS) "
                               "VALUES (?,?,'09:00:00',?,?,?,?,?,?,?,?,?,'',?,?,?,?,?,?,?,?,?,?,'',?,'','','')"),
                {whole(m_shop), m_stampDate, Startup().RecordVersion, whole(AdministratorId), whole(nextKey()), whole(key), code,
                 QString::fromUtf8(s.name), s.sex, QString::fromUtf8(s.birth), whole(m_educations[s.education]),
                 QString::fromUtf8(s.phone), whole(s.post), QString::fromUtf8(s.hired),
                 QDate::fromString(QString::fromUtf8(s.hired), QStringLiteral("yyyy-MM-dd"))
                     .addYears(3)
                     .toString(QStringLiteral("yyyy-MM-dd")),
                 whole(s.post), whole(m_shop), QString::fromUtf8(s.hired), s.left ? dateText(-60) : QString(),
                 whole(s.left ? m_leaveReasons[0] : 0), s.left ? 1 : 0, s.rights});
            // From here on this key stands as operator and employee on the receipt, the sales and
            // the rows they touch. Until then m_cashier is 0, so employees() must run before any
            // document is written.
            if (number == 2)
                m_cashier = key;
        }
        // Four employees use the codes 001 to 004, so the series goes on at 5.
        advanceSeries(QStringLiteral("YG"), number + 1);
    }

    // --- members, customers and suppliers --------------------------------

    Key party(int kind, const QString &number, const QString &name, int sex, const QString &birthday, Key klass,
              std::int64_t points, std::int64_t deposit, std::int64_t gift, const QString &mobile, const QString &contact,
              const QString &address) {
        // Inserts a member, customer or supplier, told apart by kind, and returns its key. As in
        // code(), the row's key is drawn before its change key. The balances are only written
        // here; a later sale changes the points through afterSale().
        const Key key = nextKey();
        m_db.execute(QStringLiteral("INSERT INTO ZLKH (TDX,BR,DT,TM,VE,OP,CB,KD,CS,K1,BAHA,MICE,ZJFH,PYFH,KHXB,SHRI,FELE,"
                                    "JIFE,CZHI,SOQU,MIMA,LXRM,LXDH,MAIL,DIZI,KHYH,YHZH,BDTY,BZXX,CPXX) "
                                    "VALUES (0,?,?,'09:00:00',?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,'',?,?,'',?,0,'',0,'','')"),
                     {whole(m_shop), m_stampDate, Startup().RecordVersion, whole(AdministratorId), whole(m_shop), whole(nextKey()),
                      kind, whole(key), number, name, initials(name), syllables(name), sex, birthday, whole(klass),
                      whole(points), whole(deposit), whole(gift), mobile, contact, address});
        return key;
    }

    void parties() {
        // sales() picks buyers by their position in this table, 0, 2 and 7, so inserting a row
        // before these gives the sales to other members. The level number 3 is the last level,
        // with a rate of 0.85.
        const MemberSeed members[] = {
            {"王丽华", 0, "13957108821", "00312", 3, 2680, 1500, 80},
            {"张敏", 0, "13805716643", "00725", 2, 1245, 500, 30},
            {"李婷婷", 0, "15158102297", "11015", 2, 860, 0, 0},
            {"刘晓燕", 0, "18968031154", "00118", 1, 432, 200, 0},
            {"陈思雨", 0, "13666602483", "00909", 1, 310, 0, 20},
            {"杨雪", 0, "15067123390", "01224", 0, 95, 0, 0},
            {"黄佳怡", 0, "13758290516", "00506", 0, 128, 0, 0},
            {"赵雅琴", 0, "13906528874", "10808", 3, 3920, 2000, 150},
            {"周梦瑶", 0, "18757163025", "00214", 0, 40, 0, 0},
            {"吴欣然", 0, "15988417762", "01102", 1, 566, 300, 0},
            {"徐静", 0, "13588061349", "00620", 0, 0, 0, 0},
            {"马晓峰", 1, "13819470258", "00403", 0, 210, 0, 0},
            {"朱建国", 1, "13735806617", "01030", 1, 745, 100, 0},
        };
        // One running number serves the members and then the wholesale customers, since both are
        // parties of the same kind and share the series.
        int number = 0;
        for (const MemberSeed &m : members) {
            ++number;
            Member member;
            // The in-memory copy holds the level's key, not its position, because levelRate()
            // looks the level up by key.
            member.level = m_levels[m.level];
            member.points = m.points;
            member.deposit = m.deposit;
            member.gift = m.gift;
            member.key = party(MemberParty, documentNumber(number, 5), QString::fromUtf8(m.name), m.sex,
                               QString::fromUtf8(m.birthday), member.level, m.points, m.deposit, m.gift,
                               QString::fromUtf8(m.mobile), QString(), QStringLiteral("杭州市"));
            // Only members are remembered. The wholesale customers are inserted without being
            // kept, as no seeded sale goes to them.
            m_members.append(member);
        }
        // Shops that buy at wholesale are kept as customers of the same kind.
        const std::tuple<const char *, const char *, const char *> customers[] = {
            {"桐乡丽人服饰店", "0573-88216630 王老板", "桐乡市振兴东路128号"},
            {"德清小雅女装", "0572-84233175 沈女士", "德清县武康镇英溪北路56号"},
        };
        for (const auto &[name, contact, address] : customers)
            party(MemberParty, documentNumber(++number, 5), QString::fromUtf8(name), 0, QString(), m_levels[0], 0, 0,
                  0, QString(), QString::fromUtf8(contact), QString::fromUtf8(address));
        // Thirteen members and two customers take the numbers 1 to 15, so the next is 16.
        advanceSeries(QStringLiteral("HY"), number + 1);

        const std::tuple<const char *, int, const char *, const char *> suppliers[] = {
            {"杭州锦程服饰有限公司", 0, "0571-86903352 李经理", "杭州市余杭区临平街道兴起路88号"},
            {"广州潮汇制衣厂", 0, "020-36217408 陈厂长", "广州市白云区石井街道凰岗路16号"},
            {"四季青常青服装批发行", 1, "13906817725 周老板", "杭州市上城区四季青服装市场3楼318"},
        };
        // Suppliers have a series of their own and start at 1 again; after three of them it goes
        // on at 4.
        int supplierNumber = 0;
        for (const auto &[name, klass, contact, address] : suppliers)
            m_suppliers.append(party(SupplierParty, documentNumber(++supplierNumber, 5), QString::fromUtf8(name), 0,
                                     QString(), m_supplierClasses[klass], 0, 0, 0, QString(),
                                     QString::fromUtf8(contact), QString::fromUtf8(address)));
        advanceSeries(QStringLiteral("GH"), supplierNumber + 1);
    }

    // --- products --------------------------------------------------------

    static const QList<ProductSeed> &productSeeds() {
        // Positions in this list are used as numbers elsewhere: sales() sells styles 0, 3, 6, 11,
        // 21 and 28, and finish() puts 1 and 18 on special. New styles belong at the end. The list
        // is static, so the pointers Product::seed keeps stay valid.
        static const QList<ProductSeed> seeds = {
            {"26C101", "纯棉圆领短袖T恤", 0, "T恤", 1, 32, 89, 0, {3, 0, 7}},
            {"26C102", "条纹宽松短袖T恤", 1, "T恤", 1, 38, 99, 0, {3, 1}},
            {"26C103", "印花落肩T恤", 2, "T恤", 1, 42, 119, 0, {4, 8, 0}},
            {"26C104", "冰丝V领T恤", 0, "T恤", 1, 45, 129, 0, {3, 2}},
            {"26C201", "牛津纺长袖衬衫", 1, "衬衫", 0, 68, 169, 0, {3, 7}},
            {"26C202", "法式泡泡袖衬衫", 2, "衬衫", 0, 75, 199, 0, {4, 8}},
            {"26C203", "真丝缎面衬衫", 3, "衬衫", 0, 168, 459, 0, {4, 0, 6}},
            {"26C204", "亚麻立领衬衫", 1, "衬衫", 1, 72, 189, 0, {3, 5}},
            {"26C301", "羊毛圆领套头衫", 3, "毛衫", 3, 120, 329, 0, {2, 4, 6}},
            {"26C302", "麻花针织开衫", 2, "毛衫", 2, 96, 259, 0, {4, 5, 9}},
            {"26C303", "高领打底毛衣", 0, "毛衫", 3, 58, 159, 0, {0, 4}},
            {"26K101", "高腰直筒牛仔裤", 0, "牛仔裤", 2, 88, 239, 1, {1, 7}},
            {"26K102", "修身小脚牛仔裤", 1, "牛仔裤", 0, 82, 219, 1, {1, 0}},
            {"26K103", "复古阔腿牛仔裤", 2, "牛仔裤", 2, 92, 259, 1, {7, 1}},
            {"26K201", "垂感西装阔腿裤", 3, "休闲裤", 0, 86, 229, 1, {0, 5}},
            {"26K202", "束脚休闲运动裤", 0, "休闲裤", 2, 55, 149, 1, {2, 0}},
            {"26K203", "棉麻九分裤", 1, "休闲裤", 1, 62, 169, 1, {5, 4}},
            {"26K204", "工装口袋长裤", 2, "休闲裤", 2, 70, 199, 1, {9, 5}},
            {"26Q101", "碎花雪纺连衣裙", 1, "连衣裙", 1, 110, 299, 2, {8, 7}},
            {"26Q102", "收腰法式连衣裙", 3, "连衣裙", 0, 138, 369, 2, {6, 0}},
            {"26Q103", "针织长款连衣裙", 2, "连衣裙", 2, 118, 319, 2, {2, 5}},
            {"26Q201", "高腰A字半身裙", 0, "半身裙", 0, 56, 159, 2, {0, 5}},
            {"26Q202", "百褶中长半身裙", 1, "半身裙", 2, 66, 179, 2, {1, 9, 4}},
            {"26Q203", "牛仔包臀短裙", 2, "半身裙", 1, 48, 139, 2, {7}},
            {"26W101", "双排扣中长风衣", 3, "风衣", 0, 228, 599, 3, {5, 0}},
            {"26W201", "立领飞行员夹克", 2, "夹克", 2, 145, 389, 3, {9, 0}},
            {"26W202", "灯芯绒衬衫夹克", 1, "夹克", 2, 112, 299, 3, {5, 6}},
            {"26W301", "轻薄白鸭绒羽绒服", 0, "羽绒服", 3, 198, 499, 3, {0, 7, 4}},
            {"26W302", "连帽加厚长款羽绒服", 3, "羽绒服", 3, 368, 899, 3, {0, 2}},
            {"26W401", "双面羊绒大衣", 3, "大衣", 3, 560, 1599, 3, {5, 6, 2}},
        };
        return seeds;
    }

    // Gives the sizes in the order in which products() makes the variants, so a variant number
    // depends on it. The names must be among those codes() stored. In a set of four sizes variant
    // 5 is the second colour in the second size.
    QStringList sizesOf(int sizeSet) const {
        switch (sizeSet) {
        case 0:
            return {QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L"), QStringLiteral("XL")};
        case 1:
            return {QStringLiteral("27"), QStringLiteral("28"), QStringLiteral("29"), QStringLiteral("30")};
        case 2:
            return {QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L")};
        default:
            return {QStringLiteral("M"), QStringLiteral("L"), QStringLiteral("XL"), QStringLiteral("XXL")};
        }
    }

    // Builds the products in memory and writes nothing yet. Variants run through the sizes within
    // each colour, and that order fixes the variant numbers used by sales().
    void products() {
        // Counts variants across the whole shop, not per style, so no two get the same barcode.
        int serial = 0;
        int productIndex = 0;
        for (const ProductSeed &seed : productSeeds()) {
            Product product;
            product.key = nextKey();
            product.seed = &seed;
            // Drawn right after the product's key and kept, because the row is inserted only after
            // many more keys have been given out.
            product.changeKey = nextKey();
            product.stampDate = m_stampDate;
            const QStringList sizes = sizesOf(seed.sizeSet);
            int variantIndex = 0;
            for (int colour : seed.colours) {
                for (const QString &size : sizes) {
                    Variant v;
                    // Throws if the name was never stored as a size, so a misspelt size stops the
                    // seeding instead of producing key 0.
                    v.size = m_sizes.at(size);
                    v.colour = m_colours[colour];
                    // A fixed prefix of five digits and the serial in seven make the twelve digits
                    // the check digit needs. The first variant becomes 6923500000018.
                    v.barcode = withCheckDigit(QStringLiteral("69235") + QString::number(++serial).rightJustified(7, u'0'));
                    v.key = nextKey();
                    // Middle sizes are stocked deeper than the edges.
                    const bool middle = variantIndex % sizes.size() == 1 || variantIndex % sizes.size() == 2;
                    // In a style with four sizes the first colour gets 2, 5, 6 and 2 pieces and
                    // the second 3, 6, 4 and 3. The stock must cover what sales() takes, at most 2
                    // pieces of a variant.
                    v.stock = (middle ? 4 : 2) + (productIndex * 3 + variantIndex) % 3;
                    product.variants.append(v);
                    ++variantIndex;
                }
            }
            // After this loop the list no longer grows, which is why documents may hold pointers
            // to its elements.
            m_products.append(product);
            ++productIndex;
        }
    }

    // Describes the variants by size, colour, barcode and key, without their stock. It depends
    // only on values fixed in products(), so the text used for each movement and the one stored by
    // finish() are the same.
    QString variantList(const Product &product) const {
        QList<VariantEntry> entries;
        for (const Variant &v : product.variants)
            entries.append({KeyText(v.size), KeyText(v.colour), v.barcode, v.barcode, QString(), KeyText(v.key)});
        return FormatVariantList(entries);
    }

    // --- documents -------------------------------------------------------

    struct Line {
        // Not owned: it points into m_products, so that a movement changes the product itself and
        // not a copy.
        Product *product;
        int variant;
        std::int64_t quantity;
        double price;   // the unit price charged
        double rate;    // the discount the line shows
        int priceBasis; // JF
    };

    // Moves the shop's stock of a line and writes the line row, as the save's
    // stock movement and line writer do; the product row takes the stamp of
    // its last movement.
    void writeLine(int kind, Key document, const QString &number, const QString &date, const QString &time,
                   Key party, Key employee, const Line &line, int direction) {
        Product &p = *line.product;
        Variant &v = p.variants[line.variant];
        // Read before the stock changes, because the line row records the stock on both sides of
        // the movement.
        const std::int64_t before = v.stock;
        // Direction 1 brings pieces in, and any other value takes them out. A sale of 2 from a
        // stock of 5 moves -2 and leaves 3, while the line row still shows the quantity 2 and
        // leaves the sign to the direction.
        const std::int64_t signedQuantity = direction == 1 ? line.quantity : -line.quantity;
        v.stock += signedQuantity;
        StockMovement movement;
        movement.shop = m_shop;
        movement.date = date;
        movement.time = time;
        movement.variantKey = v.key;
        movement.quantity = signedQuantity;
        movement.variantList = variantList(p);
        // The movement takes prices as text of a single-precision number; the line row further
        // down keeps the full double.
        movement.purchasePrice = SingleText(static_cast<float>(p.seed->purchasePrice));
        movement.salePrice = SingleText(static_cast<float>(p.seed->salePrice));
        // Works on the text the previous movement left and returns the new one, or nothing when
        // the movement can't be applied. That stops the seeding, as the stock text and the counted
        // stock would otherwise drift apart.
        const std::optional<QString> kcss = ApplyStockMovement(p.kcss, movement);
        if (!kcss)
            throw DbError(QStringLiteral("demo shop: variant %1 is not in its product's list").arg(v.key));
        p.kcss = *kcss;
        // The product row is stamped here in memory only; finish() writes the stamp together with
        // the stock text.
        p.stampDate = date;
        p.stampTime = time;
        p.stampOperator = employee;

        LineRowValues row;
        row.version = Startup().RecordVersion;
        row.operatorId = employee;
        row.shop = m_shop;
        row.documentShop = m_shop;
        row.date = date;
        row.time = time;
        row.writtenOn = date;
        row.number = number;
        row.changeKey = nextKey();
        row.documentKey = document;
        row.kind = kind;
        row.direction = direction;
        row.applied = 1;
        row.fromShop = m_shop;
        row.party = party;
        row.employee = employee;
        row.product = p.key;
        row.variant = v.key;
        row.size = v.size;
        row.colour = v.colour;
        row.stockBefore = before;
        row.quantity = line.quantity;
        // Computed from the saved figure, it equals the variant's stock after the movement, so
        // successive lines of one variant join up.
        row.stockAfter = before + signedQuantity;
        row.cost = p.seed->purchasePrice;
        row.tagPrice = p.seed->salePrice;
        row.rate = line.rate;
        row.price = line.price;
        row.priceBasis = line.priceBasis;
        // The statement and its parameters are both made from the same bound row, so columns and
        // values can't get out of step.
        const BoundRow bound = LineRowColumns(row);
        m_db.execute(InsertStatement(QStringLiteral("KCLS"), bound), InsertParams(bound));
    }

    // The shop's pieces in stock and their value at selling price.
    struct StockSum {
        std::int64_t pieces = 0;
        double value = 0;
    };
    // Adds up all variants each time it is asked, so it must be called before and after a
    // document's lines to get both sides. Two pieces at 89 and one at 99 would give 3 pieces worth
    // 277.
    StockSum shopStock() const {
        StockSum sum;
        for (const Product &p : m_products) {
            for (const Variant &v : p.variants) {
                sum.pieces += v.stock;
                sum.value += static_cast<double>(v.stock) * p.seed->salePrice;
            }
        }
        return sum;
    }

    // Books the planned stock in as one document dated 30 days back, after the styles were entered
    // and before the first sale. It must run after products() and exactly once, since it treats
    // each variant's stock as pieces still to arrive.
    void stockReceipt() {
        const QString date = dateText(-30);
        const QString time = QStringLiteral("10:12:35");
        const Key document = nextKey();
        const QString number = documentNumber(1, 6);
        std::int64_t quantity = 0;
        double tagValue = 0;
        for (Product &p : m_products) {
            for (int i = 0; i < p.variants.size(); ++i) {
                // The receipt brings in every piece the shop holds.
                const std::int64_t pieces = p.variants[i].stock;
                // The plan is set aside and the stock emptied, so that writeLine() records a
                // movement from 0 to the planned number. Without this a variant planned at 5 would
                // end at 10.
                p.variants[i].stock = 0;
                // A receipt has no party on its lines and is charged at the purchase price with a
                // rate of 1.
                writeLine(2, document, number, date, time, 0, m_cashier, {&p, i, pieces, p.seed->purchasePrice, 1, 4},
                          1);
                quantity += pieces;
                tagValue += static_cast<double>(pieces) * p.seed->salePrice;
            }
        }
        // Taken after all lines are in. As the shop started from nothing, it comes to the same sum
        // as tagValue.
        const double value = shopStock().value;
        // Party, amount and points keep their defaults. header() puts the shop itself in as party,
        // because this is not a sale.
        header({.kind = 2, .method = m_stockInMethod, .document = document, .number = number, .date = date,
                .time = time, .quantity = quantity, .before = 0, .valueBefore = 0,
                .tagValue = tagValue, .valueAfter = value, .received = quantity});
        // The receipt took number 1 of its series.
        advanceSeries(QStringLiteral("RK"), 2);
    }

    // What a receipt and a sale tell header(), each naming only the fields it needs. Names must be
    // given in the order of declaration, as C++20 asks of designated initializers, so moving a
    // field means changing the callers too.
    struct Header {
        int kind = 0;
        Key method = 0;
        Key document = 0;
        QString number;
        QString date;
        QString time;
        Key party = 0;
        Key level = 0;
        std::int64_t quantity = 0;
        std::int64_t before = 0;
        double valueBefore = 0;
        double tagValue = 0;
        double valueAfter = 0;
        std::int64_t received = 0;
        double cost = 0;
        double amount = 0;
        QString payment = {};
        std::int64_t pointsBefore = 0;
        std::int64_t pointsEarned = 0;
        std::int64_t deposit = 0;
        std::int64_t gift = 0;
    };

    // Writes the header row of either kind of document. Values that follow from others, such as
    // stock and points afterwards, are worked out here, so a caller can't pass figures that
    // disagree.
    void header(const Header &h) {
        // Decides the direction and the parties: a sale takes stock away and leaves toShop at 0,
        // while a receipt adds stock and names the shop as both party and destination.
        const bool sale = h.kind == 7;
        HeaderRowValues row;
        row.shop = m_shop;
        row.documentShop = m_shop;
        row.date = h.date;
        row.time = h.time;
        row.version = Startup().RecordVersion;
        row.operatorId = m_cashier;
        row.changeKey = nextKey();
        row.documentKey = h.document;
        row.kind = h.kind;
        row.writtenOn = h.date;
        row.number = h.number;
        row.employee = m_cashier;
        row.party = sale ? h.party : m_shop;
        row.partyLevel = h.level;
        row.method = h.method;
        row.fromShop = m_shop;
        row.toShop = sale ? 0 : m_shop;
        row.countedQuantity = h.received;
        row.stockBefore = h.before;
        row.quantity = h.quantity;
        // With 300 pieces before, a sale of 2 gives 298 and a receipt of 2 gives 302. The caller
        // always passes a positive quantity.
        row.stockAfter = h.before + (sale ? -h.quantity : h.quantity);
        row.stockValueBefore = StockValueWhole(h.valueBefore);
        row.goodsValue = h.tagValue;
        row.stockValueAfter = h.valueAfter;
        row.cost = h.cost;
        row.due = h.tagValue;
        row.amount = h.amount;
        row.settled = h.amount;
        row.payment = h.payment;
        row.pointsBefore = h.pointsBefore;
        row.pointsEarned = h.pointsEarned;
        row.pointsAfter = h.pointsBefore + h.pointsEarned;
        // The same value goes on both sides, because the seeded sales are paid in cash and touch
        // neither deposit nor gift.
        row.depositBefore = h.deposit;
        row.depositAfter = h.deposit;
        row.giftBefore = h.gift;
        row.giftAfter = h.gift;
        row.posted = sale ? 1 : 0;
        // A receipt owes nothing through this field, so the tag value set above is taken back; in
        // a sale it stays.
        if (!sale)
            row.due = 0;
        const BoundRow bound = HeaderRowColumns(row);
        m_db.execute(InsertStatement(QStringLiteral("CGLS"), bound), InsertParams(bound));
    }

    // Writes four sales as the till would: for each one the lines, then the member's new points,
    // the header and the cash. The steps share figures that must be read at the right moment,
    // above all the stock and points before the sale.
    void sales() {
        struct SaleSeed {
            int daysAgo;
            const char *time;
            int member; // -1 none
            QList<std::tuple<int, int, int>> lines; // product, variant, quantity
        };
        // Ordered from oldest to newest, because stock texts, member points and stamps build on
        // the sale before. No line sells a style on special, so the prices need only the level's
        // rate. Product, member and variant numbers are positions and are not checked.
        const QList<SaleSeed> seeds = {
            {3, "14:26:08", 0, {{6, 1, 1}, {21, 2, 1}}},
            {2, "16:05:41", -1, {{0, 1, 2}}},
            {1, "11:32:17", 2, {{11, 2, 1}, {3, 1, 1}}},
            {0, "10:18:52", 7, {{28, 1, 1}}},
        };
        const SqlResult rule = m_db.query(QStringLiteral("SELECT N1 FROM ZLK1 WHERE Z0=327 ORDER BY ID DESC LIMIT 1"));
        // Without an option row the rule is asked for with -1 instead of a stored choice.
        const QString rounding = RoundingRuleAt(rule.rows.empty() ? -1 : FieldWhole(rule.rows[0][0]));
        const SqlResult perPoint = m_db.query(QStringLiteral("SELECT N1 FROM ZLK1 WHERE Z0=328 LIMIT 1"));
        // The sign is dropped, and 0 means that no points are given, which also guards the
        // division further down.
        const double yuanPerPoint = perPoint.rows.empty() ? 0 : std::abs(FieldNumber(perPoint.rows[0][0]));
        const SqlResult limitRow = m_db.query(QStringLiteral("SELECT S1 FROM ZLK1 WHERE Z0=366 LIMIT 1"));
        // The limit is read from the text of row 366, the one options() ticked. Without the row it
        // is 0, so every line with a discount figure of 0 or more earns points.
        const double discountLimit = limitRow.rows.empty() ? 0 : Val(FieldText(limitRow.rows[0][0]));
        int number = 0;
        for (const SaleSeed &s : seeds) {
            const QString date = dateText(-s.daysAgo);
            const QString time = QString::fromUtf8(s.time);
            const Key document = nextKey();
            const QString docNumber = documentNumber(++number, 6);
            // A pointer, not a copy, so that the points added below stay with the member in
            // m_members. A sale without a member has none and is priced at rate 1.
            Member *member = s.member >= 0 ? &m_members[s.member] : nullptr;
            // The till prices a member's line at the level's rate, rounded by
            // the shop's rule, and shows that rate cut to one decimal.
            const double rate = member ? levelRate(member->level) : 1;
            const double discount = Val(DiscountOfRate(rate));
            // Must be taken before the lines, since writeLine() changes the stock at once; the
            // value afterwards is read when the header is filled.
            const StockSum before = shopStock();
            std::int64_t quantity = 0;
            double amount = 0, cost = 0, tagValue = 0;
            double earning = 0; // the amount of the lines that earn points, summed as the till sums it
            for (const auto &[productIndex, variantIndex, pieces] : s.lines) {
                Product &p = m_products[productIndex];
                const double tag = p.seed->salePrice;
                // The price goes through text because the rounding rule works on text. A tag of
                // 459 at a rate of 0.85 is 390.15 before the rule is applied.
                const double price = Val(RoundAmount(NumberText(tag * rate), rounding));
                const int basis = price == tag ? 0 : 2; // the tag or the member's price
                // Direction 2 takes the pieces out. The line gets the discount as shown, while the
                // price was worked out from the level's exact rate.
                writeLine(7, document, docNumber, date, time, member ? member->key : 0, m_cashier,
                          {&p, variantIndex, pieces, price, discount, basis}, 2);
                quantity += pieces;
                amount += price * static_cast<double>(pieces);
                // The running sum is rounded to a whole number after each line, halves to even, so
                // it can differ from rounding the total once. Line amounts of 215.1 and 116.1 give
                // 215 and then 331. The comparison uses the shown discount, not the exact rate.
                if (discountLimit <= discount)
                    earning = static_cast<double>(RoundHalfEven(earning + price * static_cast<double>(pieces)));
                cost += p.seed->purchasePrice * static_cast<double>(pieces);
                tagValue += tag * static_cast<double>(pieces);
            }
            // Paid exactly in cash.
            Header h{.kind = 7, .document = document, .number = docNumber, .date = date, .time = time,
                     .quantity = quantity, .before = before.pieces, .valueBefore = before.value, .tagValue = tagValue,
                     .valueAfter = shopStock().value, .cost = cost, .amount = amount,
                     .payment = BuildPaymentText({{KeyText(m_cashMethod), NumberText(amount)}, {}, {}}, QString())};
            // A sale without a member leaves party, level, points and balances at 0.
            if (member) {
                h.party = member->key;
                h.level = member->level;
                // Copied before the new points are added below; header() adds the earned points to
                // this figure itself, so reading it later would count them twice.
                h.pointsBefore = member->points;
                // A point for every ten yuan (row 328) of the lines at no
                // deeper a discount than the limit, rounded by the shop's rule.
                h.pointsEarned = yuanPerPoint == 0
                                     ? 0
                                     : ValWhole(RoundAmount(NumberText(earning / yuanPerPoint), rounding));
                h.deposit = member->deposit;
                h.gift = member->gift;
                // Must come before afterSale(), which writes the member's total as it stands.
                member->points += h.pointsEarned;
                afterSale(*member, date, time, document);
            }
            header(h);
            // The whole amount is posted, as cash is the only means of payment named in the sale's
            // payment text.
            postCash(amount, date, time, document);
        }
        // The four sales took the numbers 1 to 4, so the next one is 5.
        advanceSeries(QStringLiteral("XS"), number + 1);
    }

    // The member row as the save leaves it after a sale: the points, the
    // stamp of the sale.
    void afterSale(const Member &member, const QString &date, const QString &time, Key document) {
        // Sets the points to the new total instead of adding to the stored one, so the in-memory
        // member must be up to date. The document's key goes in as the change key, which ties the
        // row to the sale.
        m_db.execute(QStringLiteral("UPDATE ZLKH SET JIFE=?,BR=?,DT=?,TM=?,VE=?,OP=?,KD=? WHERE K1=?"),
                     {whole(member.points), whole(m_shop), date, time, Startup().RecordVersion, whole(m_cashier),
                      whole(document), whole(member.key)});
    }

    // The cash paid into the first account linked to cash, stamped with the
    // sale, as the save posts it.
    void postCash(double amount, const QString &date, const QString &time, Key document) {
        // The amount is added in the statement, so four sales pile up in one balance. The inner
        // query picks a single account by position and then ID. If no account is linked to the
        // method it yields NULL, no row matches and nothing is posted.
        m_db.execute(QStringLiteral("UPDATE ZLK1 SET N1=N1+?,BR=?,DT=?,TM=?,VE=?,OP=?,KD=? WHERE ID=(SELECT ID FROM "
                                    "ZLK1 WHERE Z0=138 AND N2=? ORDER BY PX, ID LIMIT 1)"),
                     {amount, whole(m_shop), date, time, Startup().RecordVersion, whole(m_cashier), whole(document),
                      whole(m_cashMethod)});
    }

    // A level's price rate (T1); 1 for a level not found or without a rate.
    double levelRate(Key level) {
        // Reads the row codes() inserted. The rate is stored as text and turned into a number
        // here, so "0.90" becomes 0.9.
        const SqlResult r = m_db.query(QStringLiteral("SELECT T1 FROM ZLK1 WHERE Z0=123 AND K1=?"), {whole(level)});
        const double rate = r.rows.empty() ? 0 : Val(r.rows[0][0].text());
        // A rate of 0, which also stands for a missing row, or below 0 would make goods free or
        // negative, so it counts as full price.
        return rate > 0 ? rate : 1;
    }

    // --- the product rows, written last with their stock -------------------

    void finish() {
        // Inserts the products in the order of the seed list, with the stock text and stamp left
        // by their last movement. It has to come after all documents; the row is written once and
        // not updated again.
        int index = 0;
        for (const Product &p : m_products) {
            const ProductSeed &s = *p.seed;
            // Throws when a style names a minor class that codes() didn't create. The pair gives
            // the major class first.
            const auto &[major, minor] = m_minorClasses.at(QString::fromUtf8(s.minorClass));
            const QString name = QString::fromUtf8(s.name);
            // Two summer styles are on special at this shop.
            QString special;
            // The first special runs from 7 days ago to 23 days ahead with the value 0.8. The
            // second has no end date and the value 239, against a tag price of 299. Other products
            // get an empty text.
            if (index == 1)
                special = FormatSpecialPrice({KeyText(m_shop), dateText(-7), dateText(23), QStringLiteral("0.8")});
            else if (index == 18)
                special = FormatSpecialPrice({KeyText(m_shop), dateText(-7), QString(), QStringLiteral("239")});
            // The stamp is the last movement's but the change key is the one drawn at entry, as a
            // stock movement doesn't replace it. The selling price is bound twice, for MRYJ and
            // MRSJ. Suppliers take turns: index 0, 3, 6 go to the first, 1, 4, 7 to the second.
            // All styles belong to the second year, 2026年.
            m_db.execute(
                QStringLiteral("INSERT INTO ZLCP (K1,CB,ZB,BR,DT,TM,VE,OP,KD,BAHA,MICE,ZJFH,PYFH,JYFL,PPFL,MLFL,DLFL,XLFL,"
                               "NFFL,JJFL,KCSL,MRJJ,MRYJ,MRSJ,SSRQ,GQRQ,GHSK,TEZE,BDTY,KCXX,KCSS,TJSS,HUFA,ZHKO,JIFE,"
                               "TICH,YEJI,BZXX,GHBR) VALUES (?,?,1,?,?,?,?,?,?,?,?,?,?,?,?,0,?,?,?,?,?,?,?,?,?,"
                               "'1999-09-09',?,'',0,?,?,?,0,'','','','','','')"),
                // KCSL is the total the product editor saved: the styles
                // were entered without stock, which came in with the receipt,
                // and no document writes it.
                {whole(p.key), whole(m_shop), whole(m_shop), p.stampDate, p.stampTime, Startup().RecordVersion,
                 whole(p.stampOperator), whole(p.changeKey), QString::fromUtf8(s.styleNumber), name, initials(name),
                 syllables(name), whole(m_businessClass), whole(m_brands[s.brand]), whole(major), whole(minor),
                 whole(m_years[1]), whole(m_seasons[s.season]), whole(0), s.purchasePrice,
                 s.salePrice, s.salePrice, dateText(-45), whole(m_suppliers[index % 3]), variantList(p), p.kcss,
                 special});
            ++index;
        }
        // Hands the counter back so that the program goes on after the last seeded key. It must
        // stay the last step: a key drawn after it would be given out again later.
        m_db.execute(QStringLiteral("UPDATE KEY1 SET K1=?"), {whole(m_counter)});
    }

    SqliteDatabase &m_db;
    // Comes right after the database so that the search codes of everything seeded use its
    // dictionaries, and lives as long as the object.
    PinyinDictionaries m_pinyin;
    Key m_shop;
    // Has to be declared before m_stampDate, whose initial value is worked out from it; members
    // are initialized in the order of declaration.
    QDate m_today;
    QString m_stampDate;
    // The last number drawn, not the next one: nextKey() raises it first.
    std::int64_t m_counter = 0;
    Key m_cashMethod = 0;
    Key m_stockInMethod = 0;

    std::map<QString, Key> m_sizes;
    QList<Key> m_colours;
    QList<Key> m_brands;
    // Minor class name to the keys of its major class and itself, in that order.
    std::map<QString, std::pair<Key, Key>> m_minorClasses;
    QList<Key> m_years;
    QList<Key> m_seasons;
    Key m_businessClass = 0;
    QList<Key> m_levels;
    QList<Key> m_supplierClasses;
    QList<Key> m_educations;
    QList<Key> m_leaveReasons;
    QString m_managerRights;
    QString m_cashierRights;
    Key m_managerPost = 0;
    Key m_cashierPost = 0;
    Key m_guidePost = 0;
    Key m_cashier = 0;
    // In the order of the table in parties(), which sales() relies on to pick a buyer.
    QList<Member> m_members;
    QList<Key> m_suppliers;
    // Filled by products() and only changed in place afterwards, since lines point at its
    // elements.
    QList<Product> m_products;
};

} // namespace

// The object lives for this one statement, so the program's own pinyin dictionaries are back when
// the call returns or throws. Each call inserts a new set of rows under new keys, so it is meant
// for a database that has not been seeded yet.
void SeedDemoShop(SqliteDatabase &db) { DemoShop(db).seed(); }
