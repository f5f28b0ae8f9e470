/*
 * Builds a large SQLite shop for benchmarks, finds or copies one built before, and loads chosen
 * caches from it. BuildLargeShop creates the working database, then a Generator fills it in one
 * transaction; its steps store keys that later steps refer to, so codes come before employees, and
 * both before members and products. All random values come from one engine with a fixed seed, so
 * an added or moved draw changes the values after it. UseLargeShop works on the file named by
 * --shop= itself, CopyOrBuildLargeShop on a copy.
 */
#include "benchmarks/caches/largeshop.h"

#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "caches/packedtexts.h"
#include "caches/productcache.h"
#include "core/database.h"
#include "core/startupvalues.h"
#include "core/databasebuilder.h"
#include "platform/sqlitedb.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

namespace {

using Key = std::int64_t;

// std::int64_t is long on some platforms and long long on others; the cast settles which type
// SqlValue is given.
SqlValue whole(Key value) { return SqlValue(static_cast<long long>(value)); }

// Names with their pinyin, so that the search texts look like a shop's.
struct Word {
    // UTF-8, read through text(); the pinyin below is plain capital Latin letters, so its first
    // byte can serve as an initial.
    const char *text;
    const char *pinyin;
};

constexpr std::array<Word, 8> Fabrics = {{{"纯棉", "CHUNMIAN"}, {"复古", "FUGU"}, {"修身", "XIUSHEN"},
                                          {"宽松", "KUANSONG"}, {"印花", "YINHUA"}, {"针织", "ZHENZHI"},
                                          {"加绒", "JIARONG"}, {"真丝", "ZHENSI"}}};
constexpr std::array<Word, 6> Cuts = {
    {{"圆领", "YUANLING"}, {"V领", "VLING"}, {"连帽", "LIANMAO"}, {"高腰", "GAOYAO"}, {"落肩", "LUOJIAN"}, {"收腰", "SHOUYAO"}}};
// The position of the entries matters: products() compares with Items[3], the jeans, to choose
// waist sizes.
constexpr std::array<Word, 10> Items = {{{"T恤", "TXU"}, {"衬衫", "CHENSHAN"}, {"卫衣", "WEIYI"}, {"牛仔裤", "NIUZAIKU"},
                                         {"连衣裙", "LIANYIQUN"}, {"夹克", "JIAKE"}, {"风衣", "FENGYI"},
                                         {"毛衣", "MAOYI"}, {"半身裙", "BANSHENQUN"}, {"休闲裤", "XIUXIANKU"}}};
constexpr std::array<Word, 16> Surnames = {{{"王", "WANG"}, {"李", "LI"}, {"张", "ZHANG"}, {"刘", "LIU"}, {"陈", "CHEN"},
                                            {"杨", "YANG"}, {"赵", "ZHAO"}, {"黄", "HUANG"}, {"周", "ZHOU"}, {"吴", "WU"},
                                            {"徐", "XU"}, {"孙", "SUN"}, {"胡", "HU"}, {"朱", "ZHU"}, {"高", "GAO"},
                                            {"林", "LIN"}}};
constexpr std::array<Word, 20> GivenNames = {
    {{"丽", "LI"},   {"华", "HUA"},  {"敏", "MIN"},  {"静", "JING"}, {"芳", "FANG"}, {"娜", "NA"},  {"秀", "XIU"},
     {"英", "YING"}, {"燕", "YAN"},  {"雪", "XUE"},  {"洁", "JIE"},  {"婷", "TING"}, {"玲", "LING"}, {"霞", "XIA"},
     {"强", "QIANG"}, {"伟", "WEI"}, {"军", "JUN"},  {"磊", "LEI"},  {"晓", "XIAO"}, {"欣", "XIN"}}};
constexpr std::array<const char *, 8> Districts = {"上城区", "拱墅区", "西湖区", "滨江区",
                                                   "萧山区", "余杭区", "临平区", "钱塘区"};
constexpr std::array<const char *, 8> Roads = {"解放路", "延安路", "文三路", "庆春路", "凤起路", "体育场路", "莫干山路", "江南大道"};

QString text(const char *utf8) { return QString::fromUtf8(utf8); }
// Joins the first letters: "CHUNMIAN", "YUANLING" and "TXU" give "CYT". Each text must have at
// least one letter.
QString initials(std::initializer_list<const char *> pinyins) {
    QString result;
    for (const char *p : pinyins)
        result += QLatin1Char(p[0]);
    return result;
}

// One object makes one shop: employees, parties and products take their keys from fixed bases, so
// a second run() on the same database would insert the same keys again.
class Generator {
public:
    Generator(SqliteDatabase &db, const LargeShopSize &size) : m_db(db), m_size(size), m_random(20261201) {}

    // Codes give keys to all later steps, and employees to members and products. The single
    // transaction spares SQLite a commit for each row.
    void run() {
        m_db.begin();
        codes();
        employees();
        parties();
        products();
        m_db.commit();
    }

private:
    // Gives 0 to count - 1; count must be above zero. The sequence of mt19937 is fixed by the
    // standard and the modulo is plain arithmetic, while std::uniform_int_distribution may give
    // other values with another standard library.
    int pick(int count) { return static_cast<int>(m_random() % static_cast<unsigned>(count)); }

    // Days stop at 28, so the date is valid in any month. date(2020, 3) falls in 2020, 2021 or
    // 2022.
    QString date(int fromYear, int years) {
        return QStringLiteral("%1-%2-%3")
            .arg(fromYear + pick(years))
            .arg(1 + pick(12), 2, 10, QLatin1Char('0'))
            .arg(1 + pick(28), 2, 10, QLatin1Char('0'));
    }
    // Times lie in opening hours, from 08:00:00 to 21:59:59.
    QString time() {
        return QStringLiteral("%1:%2:%3")
            .arg(8 + pick(14), 2, 10, QLatin1Char('0'))
            .arg(pick(60), 2, 10, QLatin1Char('0'))
            .arg(pick(60), 2, 10, QLatin1Char('0'));
    }

    // Inserts one code and returns its key, which counts up across all types: the first code made
    // gets 13000000, the next 13000001. n2 holds the key of the group a code belongs to, or 0.
    Key code(int type, const QString &name, int position, Key n2 = 0, const QString &t1 = {}) {
        const Key key = m_nextCode++;
        m_db.execute(QStringLiteral("INSERT INTO ZLK1 (TDX,BR,DT,TM,VE,OP,KD,Z0,K1,N1,N2,S1,T1,B1,PY,BZ,TY,PX) "
                                    "VALUES (0,?,?,?,100,10000000,1,?,?,0,?,?,?,'','','',0,?)"),
                     {whole(Shop), date(2020, 3), time(), type, whole(key), whole(n2), name, t1, position});
        return key;
    }

    // Returns the keys in the order of the names, which products() relies on when it picks sizes
    // by index. Groups are dealt out in turn: with three groups, the name at index 4 gets group 4
    // % 3 = 1. Positions start at 1.
    QList<Key> codes(int type, std::initializer_list<const char *> names, const QList<Key> &groups = {}) {
        QList<Key> keys;
        for (const char *name : names) {
            const Key group = groups.isEmpty() ? 0 : groups[keys.size() % groups.size()];
            keys.append(code(type, text(name), static_cast<int>(keys.size()) + 1, group));
        }
        return keys;
    }

    void codes() {
        // The other shops of the chain.
        for (int i = 1; i <= 5; ++i)
            m_otherShops.append(code(100, QStringLiteral("分店%1").arg(i), i + 1));
        // Five letter sizes, then five waist sizes. A product takes its sizes from index 0 or from
        // index 5, so a size added in the middle would mix the two runs.
        m_sizes = codes(116, {"S", "M", "L", "XL", "XXL", "26", "27", "28", "29", "30"});
        // Made before the colours, which store the keys of these groups.
        const QList<Key> colourGroups = codes(119, {"深色系", "浅色系", "彩色系"});
        m_colours = codes(117, {"黑色", "藏青", "深灰", "白色", "米白", "浅灰", "红色", "酒红", "粉色", "黄色",
                                "卡其", "驼色", "军绿", "天蓝", "牛仔蓝", "紫色", "橙色", "咖啡", "杏色", "花色"},
                          colourGroups);
        m_levels = codes(123, {"普通会员", "银卡", "金卡", "钻石卡"});
        m_supplierClasses = codes(124, {"生产厂家", "批发档口", "品牌代理"});
        m_educations = codes(112, {"高中", "中专", "大专", "本科"});
        m_posts = codes(114, {"店长", "收银员", "导购"});
        m_leaveReasons = codes(103, {"个人原因", "合同到期"});
    }

    // The staff number is (i * 37) % employees + 1: with 100 employees, i = 3 gives 111 % 100 + 1
    // = 12, stored as "012". Numbers stay distinct as long as the number of employees is not a
    // multiple of 37.
    void employees() {
        for (int i = 0; i < m_size.employees; ++i) {
            const Word &surname = Surnames[static_cast<size_t>(pick(Surnames.size()))];
            const Word &given = GivenNames[static_cast<size_t>(pick(GivenNames.size()))];
            const Key key = 42000000 + i;
            // One in ten has left (i = 9, 19, ...); such a row gets a leaving date, a reason and
            // BDTY 1, the others an empty date, 0 and 0.
            const bool left = i % 10 == 9;
            m_employeeKeys.append(key);
            // Numbers were given as staff joined, not in table order.
            const int number = (i * 37) % m_size.employees + 1;
            m_db.execute(QStringLiteral("INSERT INTO ZLYG (BR,DT,TM,VE,OP,KD,K1,CODE,NAME,XIBI,SHRI,XULI,DIHU,ZHWU,"
                                        "SSBR,RZRQ,LZRQ,LZYY,BDTY,QXXX,PASS) VALUES (?,?,?,100,10000000,1,?,?,?,?,?,?,?,"
                                        "?,?,?,?,?,?,?,'')"),
                         {whole(Shop), date(2021, 5), time(), whole(key), QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')),
                          text(surname.text) + text(given.text), pick(2), date(1975, 25),
                          whole(m_educations[pick(m_educations.size())]),
                          QStringLiteral("138%1").arg(pick(100000000), 8, 10, QLatin1Char('0')),
                          whole(m_posts[pick(m_posts.size())]), whole(i % 7 == 0 ? 0 : shopOf(i)), date(2018, 8),
                          left ? date(2025, 1) : QString(), whole(left ? m_leaveReasons[0] : 0), left ? 1 : 0,
                          QStringLiteral("100,101,102,110,111,120,130")});
        }
    }

    // Each fourth index goes to another shop. With five of them all get a share: i = 0, 4, 8, 12,
    // 16 picks shops 0, 4, 3, 2, 1.
    Key shopOf(int i) { return i % 4 == 0 ? m_otherShops[i % m_otherShops.size()] : Shop; }

    QString address() {
        return QStringLiteral("杭州市%1%2%3号")
            .arg(text(Districts[static_cast<size_t>(pick(Districts.size()))]),
                 text(Roads[static_cast<size_t>(pick(Roads.size()))]))
            .arg(1 + pick(300));
    }

    // Members and suppliers share the table ZLKH, told apart by CS 1 and 2. Member keys start at
    // 40000000 and supplier keys at 41000000, so the two do not meet with up to 1,000,000 members.
    void parties() {
        // Card numbers are m * 48271 modulo the prime 9999991, so they fit seven digits and do not
        // repeat below that many members: m = 1 gives "HY0048271", and m = 208 wraps round to
        // "HY0040377". The product passes 32 bits for large m, hence the long long.
        for (int m = 0; m < m_size.members; ++m) {
            const Word &surname = Surnames[static_cast<size_t>(pick(Surnames.size()))];
            const Word &first = GivenNames[static_cast<size_t>(pick(GivenNames.size()))];
            const Word &second = GivenNames[static_cast<size_t>(pick(GivenNames.size()))];
            // Card numbers are handed out in no order the table keeps.
            const long long number = (static_cast<long long>(m) * 48271) % 9999991;
            const bool hasMobile = m % 20 != 0;
            // * and % bind before +, so the remainder is added to 13000000000 and the result keeps
            // eleven digits: m = 1 gives 13000007919.
            const long long mobile = 13000000000LL + static_cast<long long>(m) * 7919 % 999999937LL;
            // Five characters: a leading 1 for multiples of 7 and otherwise 0, then month and day.
            // Each third member has none; m = 7 on 12 March would give "10312".
            const QString birthday = m % 3 == 0 ? QString()
                                                : QStringLiteral("%1%2%3")
                                                      .arg(m % 7 == 0 ? 1 : 0)
                                                      .arg(1 + pick(12), 2, 10, QLatin1Char('0'))
                                                      .arg(1 + pick(28), 2, 10, QLatin1Char('0'));
            // Values follow the column order, apart from the constants written into the statement
            // itself. The mobile goes into LXRM, where the benchmarks read it, and the landline
            // into LXDH.
            m_db.execute(
                QStringLiteral("INSERT INTO ZLKH (TDX,BR,DT,TM,VE,OP,CB,KD,CS,K1,BAHA,MICE,ZJFH,PYFH,KHXB,SHRI,FELE,"
                               "JIFE,CZHI,SOQU,MIMA,LXRM,LXDH,DIZI,KHYH,YHZH,BDTY,BZXX,CPXX) VALUES (0,?,?,?,100,?,?,1,1,"
                               "?,?,?,?,?,?,?,?,?,?,?,'',?,?,?,0,'',?,?,'')"),
                {whole(Shop), date(2019, 8), time(), whole(m_employeeKeys[m % m_employeeKeys.size()]), whole(shopOf(m)),
                 whole(40000000LL + m), QStringLiteral("HY%1").arg(number, 7, 10, QLatin1Char('0')),
                 text(surname.text) + text(first.text) + text(second.text),
                 initials({surname.pinyin, first.pinyin, second.pinyin}),
                 QString::fromLatin1(surname.pinyin) + QString::fromLatin1(first.pinyin) + QString::fromLatin1(second.pinyin),
                 m % 2, birthday, whole(m_levels[pick(m_levels.size())]), pick(5000) + (m % 4 == 0 ? 0.5 : 0.0),
                 m % 5 == 0 ? pick(2000) : 0, m % 9 == 0 ? pick(100) : 0,
                 hasMobile ? QString::number(mobile) : QString(),
                 m % 6 == 0 ? QStringLiteral("0571-8%1").arg(pick(10000000), 7, 10, QLatin1Char('0')) : QString(),
                 m % 2 == 0 ? address() : QString(), m % 50 == 0 ? 1 : 0,
                 m % 25 == 0 ? QStringLiteral("老顾客，喜欢宽松款") : QString()});
        }
        // Codes are s * 131 modulo 10000, distinct for up to 10,000 suppliers: s = 100 gives
        // "GH3100". Surnames repeat after sixteen, so s is added to the name to keep names apart.
        for (int s = 0; s < m_size.suppliers; ++s) {
            m_db.execute(QStringLiteral("INSERT INTO ZLKH (TDX,BR,DT,TM,VE,OP,CB,KD,CS,K1,BAHA,MICE,ZJFH,PYFH,FELE,LXRM,"
                                        "LXDH,DIZI,BDTY) VALUES (0,?,?,?,100,10000000,?,1,2,?,?,?,'','',?,'',?,?,0)"),
                         {whole(Shop), date(2019, 8), time(), whole(Shop), whole(41000000 + s),
                          QStringLiteral("GH%1").arg((s * 131) % 10000, 4, 10, QLatin1Char('0')),
                          QStringLiteral("%1服饰有限公司").arg(text(Surnames[static_cast<size_t>(s % Surnames.size())].text)) +
                              QString::number(s),
                          whole(m_supplierClasses[s % m_supplierClasses.size()]),
                          QStringLiteral("0571-8%1").arg(pick(10000000), 7, 10, QLatin1Char('0')), address()});
        }
    }

    // Works on its own copy of the variants, so the caller's list stays without quantities and can
    // serve for the next shop and for the product's variant column.
    ShopStockEntry stockEntry(Key shop, const QList<VariantEntry> &variants, double purchase, double sale) {
        ShopStockEntry entry{QString::number(shop), date(2025, 2), time(), QString(), QString::number(purchase),
                             QString::number(sale), variants};
        // Each variant gets 0 to 5 pieces, and the total is summed from the same numbers, so the
        // entry's stock total agrees with its variants.
        int total = 0;
        for (VariantEntry &v : entry.variants) {
            const int quantity = pick(6);
            v.quantity = QString::number(quantity);
            total += quantity;
        }
        entry.stockTotal = QString::number(total);
        return entry;
    }

    void products() {
        const int perProduct = m_size.variantsPerProduct;
        // Products count from 1, so their keys start at 20000001. Employees and suppliers must
        // each number at least one, because a product picks both by a remainder.
        for (int p = 1; p <= m_size.products; ++p) {
            const Word &fabric = Fabrics[static_cast<size_t>(pick(Fabrics.size()))];
            const Word &cut = Cuts[static_cast<size_t>(pick(Cuts.size()))];
            const Word &item = Items[static_cast<size_t>(pick(Items.size()))];
            // Half the variants in one colour, half in another; sizes in a row.
            const int colourA = pick(m_colours.size());
            // The offset is 1 to 19 among 20 colours, so the second colour differs from the first:
            // colour 18 with a draw of 4 gives 23 % 20 = 3.
            const int colourB = (colourA + 1 + pick(m_colours.size() - 1)) % m_colours.size();
            // Compares addresses, not characters, which works because item refers to an element of
            // the same array. Jeans start at size "26", the rest at "S".
            const int firstSize = item.text == Items[3].text ? 5 : 0;
            QList<VariantEntry> variants;
            // With ten variants, each of five sizes comes once in each colour: v = 7 is the third
            // size in colour B. With more than ten, pairs of size and colour repeat.
            for (int v = 0; v < perProduct; ++v) {
                // A variant labelled anew keeps this code as its first one and gets a current code
                // starting with 2: p = 20, v = 3 of ten has "6900000000203" and "2900000000203".
                const QString initial = LargeShopBarcode(p, v, perProduct);
                // Now and then a variant was labelled anew.
                const QString current = (p + v) % 23 == 0 ? QStringLiteral("2") + initial.mid(1) : initial;
                variants.append({QString::number(m_sizes[(firstSize + v % 5) % m_sizes.size()]),
                                 QString::number(m_colours[v < perProduct / 2 ? colourA : colourB]), initial, current,
                                 QString(), QString::number(30000000LL + static_cast<long long>(p) * perProduct + v)});
            }
            const double purchase = 20 + pick(180) + (p % 2 ? 0.5 : 0);
            // Two to 2.4 times the purchase price, rounded to tens, less 1: 100.5 * 2.2 = 221.1
            // gives 219. The lowest result is 39, so the special price of sale - 20 below stays
            // above zero.
            const double sale = std::round(purchase * (2 + pick(3) * 0.2) / 10) * 10 - 1;
            // This shop's stock entry; now and then another shop of the chain
            // has sent stock here and its entry stands first.
            QStringList entries;
            // Entries are joined with semicolons when the row is written, so product 20 has
            // another shop's entry followed by this shop's.
            if (p % 20 == 0)
                entries.append(FormatShopStockEntry(stockEntry(m_otherShops[p % m_otherShops.size()], variants, purchase, sale)));
            entries.append(FormatShopStockEntry(stockEntry(Shop, variants, purchase, sale)));
            QString specials;
            if (p % 10 == 0)
                specials = FormatSpecialPrice({QString::number(Shop), date(2026, 1), date(2027, 1),
                                               p % 20 == 0 ? QStringLiteral("0.8") : QString::number(sale - 20)});
            // The other shop's special price, without dates, goes in front of this shop's: product
            // 30 has both, separated by a comma, while product 10 has this shop's alone.
            if (p % 30 == 0)
                specials = FormatSpecialPrice({QString::number(m_otherShops[0]), QString(), QString(), QStringLiteral("0.9")}) +
                           (specials.isEmpty() ? QString() : QStringLiteral(",") + specials);
            // Runs from 18 to 26 and feeds both the article number and the year of the SSRQ date,
            // so the two agree: p = 1 gives 19, "19K000001" and a date in 2021.
            const int year = 18 + p % 9;
            m_db.execute(
                QStringLiteral("INSERT INTO ZLCP (K1,CB,ZB,BR,DT,TM,VE,OP,KD,BAHA,MICE,ZJFH,PYFH,JYFL,PPFL,MLFL,DLFL,XLFL,"
                               "NFFL,JJFL,KCSL,MRJJ,MRYJ,MRSJ,SSRQ,GQRQ,GHSK,TEZE,BDTY,KCXX,KCSS,TJSS,HUFA,ZHKO,JIFE,"
                               "TICH,YEJI,BZXX,GHBR) VALUES (?,?,1,?,?,?,100,?,1,?,?,?,?,0,0,0,0,0,0,0,?,?,?,?,?,?,?,'',?,"
                               "?,?,?,0,'','','','',?,'')"),
                {whole(20000000LL + p), whole(Shop), whole(Shop), date(2021, 6), time(),
                 whole(m_employeeKeys[p % m_employeeKeys.size()]),
                 QStringLiteral("%1%2%3").arg(year).arg(QLatin1Char("CKQWTXYZ"[p % 8])).arg(p, 6, 10, QLatin1Char('0')),
                 text(fabric.text) + text(cut.text) + text(item.text),
                 initials({fabric.pinyin, cut.pinyin, item.pinyin}),
                 QString::fromLatin1(fabric.pinyin) + QString::fromLatin1(cut.pinyin) + QString::fromLatin1(item.pinyin),
                 pick(40), purchase, purchase, sale, date(2020 + year - 18, 1),
                 p % 40 == 0 ? date(2026, 2) : QStringLiteral("1999-09-09"), whole(41000000 + p % m_size.suppliers),
                 p % 200 == 0 ? 1 : 0, FormatVariantList(variants), entries.join(u';'), specials,
                 p % 17 == 0 ? QStringLiteral("面料偏薄，洗涤时反面") : QString()});
        }
    }

    static constexpr Key Shop = SeedShopKey;
    SqliteDatabase &m_db;
    LargeShopSize m_size;
    std::mt19937 m_random;
    Key m_nextCode = 13000000;
    // Filled by codes() and read by index afterwards, so the order of the keys is that of the
    // names given there.
    QList<Key> m_otherShops, m_sizes, m_colours, m_levels, m_supplierClasses, m_educations, m_posts, m_leaveReasons;
    QList<Key> m_employeeKeys;
};

} // namespace

std::int64_t LargeShopThisShop() { return SeedShopKey; }

// Caches load in the order given, so one that must be there before another is listed first. The
// connection is closed at the end; the path and shop stay set in the start-up values.
void OpenLargeShop(const QString &path, std::initializer_list<ShopCache> caches) {
    EditStartup().ConnectionString = path;
    EditStartup().ThisShopId = LargeShopThisShop();
    for (const ShopCache cache : caches) {
        switch (cache) {
        case ShopCache::Codes: Load_ZLK1Cache(); break;
        case ShopCache::Members: Load_ZLKHCache(); break;
        case ShopCache::Products: Load_ZLCPCache(); break;
        case ShopCache::Employees: Load_ZLYGCache(); break;
        }
    }
    CloseDB();
}

// Codes do not repeat while variant stays below variantsPerProduct: product 3, variant 4 of ten
// gives 34 and so "6900000000034". The cast comes before the multiplication, so a large product
// number does not overflow int.
QString LargeShopBarcode(int product, int variant, int variantsPerProduct) {
    return QStringLiteral("69") +
           QString::number(static_cast<long long>(product) * variantsPerProduct + variant).rightJustified(11, u'0');
}

// The working database comes first, as the generator only inserts rows. The generator lives for
// this one statement and has committed before the database is closed.
void BuildLargeShop(const QString &path, const LargeShopSize &size) {
    BuildWorkingDatabase(path);
    SqliteDatabase db;
    db.open(path);
    Generator(db, size).run();
    db.close();
}

namespace {

// The FILE of a --shop=FILE argument; empty without one.
QString shopArgument(int argc, char **argv) {
    // When the argument is given more than once the last one counts, and "--shop=" with nothing
    // after it is the same as no argument.
    QString file;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--shop=", 7) == 0)
            file = QString::fromLocal8Bit(argv[i] + 7);
    return file;
}

void buildAnnounced(const QString &path, const LargeShopSize &size) {
    // Goes to stderr, so that results written to stdout stay free of it.
    std::fprintf(stderr, "building the large shop in %s ...\n", qPrintable(path));
    BuildLargeShop(path, size);
}

} // namespace

// An existing file is used as it is, whatever size asks for. A named file that does not exist is
// built under that name, so the next run with the same argument finds it.
QString UseLargeShop(int argc, char **argv, const QString &fallbackPath, const LargeShopSize &size) {
    const QString named = shopArgument(argc, argv);
    const QString path = named.isEmpty() ? fallbackPath : named;
    if (!QFileInfo::exists(path))
        buildAnnounced(path, size);
    return path;
}

// For callers that change the shop: the named file is only read. path must not exist yet, as
// QFile::copy does not overwrite. If the named file is missing, the shop is built at path, not
// under the name given.
void CopyOrBuildLargeShop(int argc, char **argv, const QString &path, const LargeShopSize &size) {
    const QString source = shopArgument(argc, argv);
    if (!source.isEmpty() && QFileInfo::exists(source))
        QFile::copy(source, path);
    else
        buildAnnounced(path, size);
}
