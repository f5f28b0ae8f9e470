#pragma once

#include "caches/codecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/numbers.h"
#include "core/optionrows.h"
#include "core/options.h"
#include "core/startupvalues.h"
#include "tests/support/cachefixture.h"

// A shop with a few products, members and member levels in the caches,
// and plain options with the rounding rule 四舍五入.
class TillFixture : public CacheFixture {
protected:
    static constexpr std::int64_t Here = 11000000;  // this shop
    static constexpr std::int64_t There = 11000001; // another shop
    static constexpr std::int64_t SizeM = 11000116;
    static constexpr std::int64_t Red = 11000117;
    static constexpr std::int64_t Gold = 11000123;  // a level of rate 0.85
    static constexpr std::int64_t Plain = 11000124; // a level of rate 0.7 and no name

    TillFixture() : CacheFixture({QStringLiteral("ZLCP"), QStringLiteral("ZLKH")}) {
        // The seed's shops, sizes, colours and levels make way for these;
        // its number series and options stay.
        sql(QStringLiteral("DELETE FROM ZLK1 WHERE Z0 IN (100,116,117,123)"));
        EditStartup().ThisShopId = Here;
        options.setRoundingText(RoundingHalfUp);
        SetOptions(&options);
        code(ShopCodeType, Here, QStringLiteral("南门店"));
        code(SizeCodeType, SizeM, QStringLiteral("M"));
        code(ColourCodeType, Red, QStringLiteral("红色"));
        code(MemberClassCodeType, Gold, QStringLiteral("金卡"), QStringLiteral("0.85"));
        code(MemberClassCodeType, Plain, QString(), QStringLiteral("0.7"));
    }
    ~TillFixture() override { SetOptions(nullptr); }

    static void code(std::int64_t type, std::int64_t key, const QString &name, const QString &t1 = {}) {
        sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,S1,T1,PX) VALUES (0,?,?,?,?,0)"), {type, key, name, t1});
    }
    // A product of this shop; its special price group for this shop when
    // a value is given.
    static void product(std::int64_t key, const QString &name, double tagPrice, const QString &special = {},
                        const QString &from = {}, const QString &to = {}) {
        const QString tjss = special.isEmpty() ? QString()
                                               : QStringLiteral("%1,%2,%3,%4").arg(Here).arg(from, to, special);
        sql(QStringLiteral("INSERT INTO ZLCP (K1,CB,ZB,BR,DT,TM,VE,OP,BAHA,MICE,ZJFH,PYFH,KCSL,MRJJ,MRYJ,MRSJ,SSRQ,GQRQ,"
                           "KCXX,KCSS,TJSS) VALUES (?,?,1,?,'2026-12-16','09:30:00',100,10000000,?,?,'','',0,10,0,?,'',"
                           "'','','',?)"),
            {key, Here, Here, QStringLiteral("A-%1").arg(key % 1000), name, tagPrice, tjss});
    }
    static void member(std::int64_t key, const QString &name, std::int64_t level, std::int64_t points = 0,
                       double deposit = 0, double gift = 0) {
        sql(QStringLiteral("INSERT INTO ZLKH (TDX,BR,DT,TM,VE,OP,CB,KD,CS,K1,BAHA,MICE,ZJFH,PYFH,SHRI,FELE,JIFE,CZHI,"
                           "SOQU,LXRM,LXDH,DIZI,BDTY) VALUES (0,11000000,'2026-12-16','09:30:00',100,10000000,11000000,"
                           "12345678,1,?,?,?,'','','',?,?,?,?,'','','',0)"),
            {key, QStringLiteral("%1").arg(key % 100000), name, level, points, deposit, gift});
    }
    static void loadCaches() {
        Load_ZLK1Cache();
        Load_ZLKHCache();
        Load_ZLCPCache();
    }

    PlainOptions options;
};
