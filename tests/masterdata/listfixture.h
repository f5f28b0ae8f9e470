/*
 * Gives list tests a small program database under their own control. The constructor empties the
 * product, party and employee tables and the low-numbered code types, names this shop in the
 * start-up values and writes three shop rows. A test then adds rows through the static insert
 * helpers, whose arguments end up as SQL parameters, and calls load() to bring them into the
 * caches that the screens read. The grid readers at the end turn a filled list into plain strings
 * for comparison.
 */
#pragma once

#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/database.h"
#include "core/options.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "tests/support/testfolder.h"

#include <QStringList>
#include <gtest/gtest.h>

// A fresh program folder whose product, party, employee and code tables a
// test fills itself, then loads into the caches: this shop a head office
// until a test says otherwise, a branch and a franchise shop beside it.
class ListFixture : public ::testing::Test {
protected:
    // These numbers are K1 keys. The type noted beside a group is the Z0 under which
    // classesAndColours() files it, and products and variants refer to the rows by these keys.
    static constexpr long long Here = 11000000;
    static constexpr long long Branch = 12000000;
    static constexpr long long Franchise = 13000000;
    static constexpr long long Small = 11000101; // sizes 116
    static constexpr long long Large = 11000102;
    static constexpr long long Red = 11000111; // colours 117
    static constexpr long long Navy = 11000112;
    static constexpr long long Warm = 11000121; // colour groups 119
    static constexpr long long Dark = 11000122;
    static constexpr long long Tops = 11000131; // major classes 121
    static constexpr long long Trousers = 11000132;
    static constexpr long long Shirts = 11000141; // minor classes 122
    static constexpr long long Jeans = 11000142;
    static constexpr long long Cotton = 11000151; // features 131
    static constexpr long long Silk = 11000152;

    // The members folder and options are constructed before this body runs, so the statements
    // below already work inside the fresh folder.
    ListFixture() {
        for (const char *table : {"ZLCP", "ZLKH", "ZLYG"})
            sql(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        // Code types from 300 upwards stay as they were; a test that counts code rows must allow
        // for them.
        sql(QStringLiteral("DELETE FROM ZLK1 WHERE Z0<300"));
        EditStartup().ThisShopId = Here;
        EditStartup().ThisShopName = QStringLiteral("本店");
        EditStartup().ThisShopType = 1;
        // Passes the address of a member, so a derived fixture can go on switching options through
        // it after this constructor.
        SetOptions(&options);
        code(100, Here, QStringLiteral("本店"), 1);
        code(100, Branch, QStringLiteral("分店"), 2);
        code(100, Franchise, QStringLiteral("加盟店"), 3);
    }

    static void sql(const QString &statement, const SqlParams &params = {}) { ExecuteSQL(statement, false, params); }

    // What N1 and N2 hold depends on the type: a shop's kind in N1 (1, 2 or 3 above), a minor
    // class's major class in N1, a colour's group in N2. KD comes last here because callers seldom
    // change it, but goes third into the statement.
    static void code(long long type, long long key, const QString &name, long long n1 = 0, long long n2 = 0,
                     long long ty = 0, long long kd = 1) {
        sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,KD,S1,N1,N2,TY,PX,PY) VALUES (0,?,?,?,?,?,?,?,0,'')"),
            {type, key, kd, name, n1, n2, ty});
    }
    // The code rows the lists of these tests name.
    static void classesAndColours() {
        // Rows that point at others use the same constants, so 衬衫 belongs to 上装 through N1. The
        // colours pass 0 for N1 to reach N2, where their group goes.
        code(116, Small, QStringLiteral("S"));
        code(116, Large, QStringLiteral("L"));
        code(119, Warm, QStringLiteral("暖色"));
        code(119, Dark, QStringLiteral("深色"));
        code(117, Red, QStringLiteral("红色"), 0, Warm);
        code(117, Navy, QStringLiteral("藏青"), 0, Dark);
        code(121, Tops, QStringLiteral("上装"));
        code(121, Trousers, QStringLiteral("下装"));
        code(122, Shirts, QStringLiteral("衬衫"), Tops);
        code(122, Jeans, QStringLiteral("牛仔裤"), Trousers);
        code(131, Cotton, QStringLiteral("纯棉"));
        code(131, Silk, QStringLiteral("真丝"));
    }

    // Meant for designated initialisers, which must name the fields in the order declared here. A
    // field left out keeps its default: no class, cost 40, sale price 99. The key has no usable
    // default, so give each product its own.
    struct ProductRow {
        long long k1 = 0;
        QString baha = {};
        QString mice = {};
        QString pyfh = {};
        long long zb = 1;
        long long dlfl = 0;
        long long xlfl = 0;
        QString teze = {};
        long long bdty = 0;
        long long kcsl = 0;
        double mrjj = 40;
        double mrsj = 99;
        QString kcxx = {};
        QString kcss = {};
        QString tjss = {};
    };
    static void product(const ProductRow &r) {
        // The literals sit between the placeholders, so a new column must be added at the same
        // position in the column list, the values and the parameters. CB and BR both take this
        // shop.
        sql(QStringLiteral("INSERT INTO ZLCP (K1,CB,ZB,BR,DT,TM,VE,OP,BAHA,MICE,ZJFH,PYFH,DLFL,XLFL,TEZE,BDTY,KCSL,MRJJ,"
                           "MRYJ,MRSJ,SSRQ,GQRQ,KCXX,KCSS,TJSS) VALUES (?,?,?,?,'2026-12-01','09:30:00',100,10000000,?,?,"
                           "'',?,?,?,?,?,?,?,0,?,'2026-03-01','1999-09-09',?,?,?)"),
            {r.k1, Here, r.zb, Here, r.baha, r.mice, r.pyfh, r.dlfl, r.xlfl, r.teze, r.bdty, r.kcsl, r.mrjj, r.mrsj,
             r.kcxx, r.kcss, r.tjss});
    }
    static QString variant(long long size, long long colour, const QString &barcode, long long key,
                           const QString &quantity = {}) {
        // The call with two arguments fills both %3 places with the barcode and %4 with the
        // quantity, which leaves %5 for the key. Small, Red, "6901", 30000001 and "5" give
        // 11000101,11000111,6901,6901,5,30000001; without a quantity the fifth field is empty but
        // keeps its place.
        return QStringLiteral("%1,%2,%3,%3,%4,%5").arg(size).arg(colour).arg(barcode, quantity).arg(key);
    }
    // A shop's stock entry of KCSS: the shop, a stamp, the figures, the variants.
    static QString entry(long long shop, const QString &total, const QString &purchase, const QString &sale,
                         const QStringList &variants = {}) {
        // Six leading fields, then six more for each variant, since a variant text carries its own
        // commas. Without variants the entry ends after the sale price.
        QStringList fields{QString::number(shop), QStringLiteral("2026-12-01"), QStringLiteral("09:30:00"), total,
                           purchase, sale};
        fields += variants;
        return fields.join(u',');
    }

    struct PartyRow {
        // The list tests file members under 1 and suppliers under 2 in this one table.
        long long cs = 1;
        long long k1 = 0;
        QString baha = {};
        QString mice = {};
        QString pyfh = {};
        long long fele = 0;
        long long jife = 0;
        long long czhi = 0;
        long long soqu = 0;
        QString lxrm = {};
        long long bdty = 0;
    };
    static void party(const PartyRow &r) {
        sql(QStringLiteral("INSERT INTO ZLKH (TDX,BR,DT,TM,VE,OP,CB,KD,CS,K1,BAHA,MICE,ZJFH,PYFH,SHRI,FELE,JIFE,CZHI,SOQU,"
                           "LXRM,LXDH,DIZI,BDTY) VALUES (0,?,'2026-12-01','09:30:00',100,10000000,?,1,?,?,?,?,'',?,'',?,?,"
                           "?,?,?,'','',?)"),
            {Here, Here, r.cs, r.k1, r.baha, r.mice, r.pyfh, r.fele, r.jife, r.czhi, r.soqu, r.lxrm, r.bdty});
    }

    struct EmployeeRow {
        long long k1 = 0;
        QString code = {};
        QString name = {};
        // The shop the employee belongs to. BR is written as this shop whatever stands here, so
        // the two can differ.
        long long ssbr = Here;
        long long bdty = 0;
        long long kd = 1;
    };
    static void employee(const EmployeeRow &r) {
        sql(QStringLiteral("INSERT INTO ZLYG (BR,DT,TM,VE,OP,KD,K1,CODE,NAME,SSBR,RZRQ,LZRQ,BDTY,QXXX,PASS) VALUES "
                           "(?,'2026-12-01','09:30:00',100,10000000,?,?,?,?,?,'2024-03-01','',?,'','')"),
            {Here, r.kd, r.k1, r.code, r.name, r.ssbr, r.bdty});
    }

    // A clerk holding these rights.
    static void logInWith(const QString &rights) {
        constexpr std::int64_t clerk = 10000005;
        EditStartup().OperatorId = clerk;
        // The rights are captured by value because the reader is called after this function has
        // returned. Another operator's id gets an empty string.
        SetOperatorRightsReader([rights](std::int64_t id) { return id == clerk ? rights : QString(); });
    }

    // Rows inserted after this call need another call before the screens can list them.
    static void load() {
        CloseDB();
        Load_ZLK1Cache();
        Load_ZLYGCache();
        Load_ZLKHCache();
        Load_ZLCPCache();
    }

    // Cells 1 to the last of a row.
    static QStringList cells(const GridModel &grid, int row) {
        QStringList out;
        for (int c = 1; c < grid.cols(); ++c)
            out << grid.text(row, c);
        return out;
    }
    // One column of every data row.
    static QStringList column(const GridModel &grid, int col) {
        // Row 0 is the header, so a list without data gives an empty result.
        QStringList out;
        for (int r = 1; r < grid.rows(); ++r)
            out << grid.text(r, col);
        return out;
    }
    // The texts of a column in the rows that show.
    static QStringList shownColumn(const GridModel &grid, int col) {
        // A row filtered out by hiding has height 0 but still counts in rows(); column() would
        // return it as well.
        QStringList out;
        for (int r = 1; r < grid.rows(); ++r)
            if (grid.rowHeight(r) > 0)
                out << grid.text(r, col);
        return out;
    }

    // Members are destroyed in reverse order, and those of a derived fixture before these, so the
    // folder outlives the options and a derived window.
    TestProgramFolder folder;
    PlainOptions options;
};
