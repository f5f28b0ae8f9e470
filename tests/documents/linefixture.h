#pragma once

#include "caches/codecache.h"
#include "caches/productcache.h"
#include "core/linerow.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/startupvalues.h"
#include "core/voiceprompts.h"
#include "platform/gridmodel.h"
#include "tests/support/cachefixture.h"

#include <QRect>
#include <QStringList>
#include <memory>

// A shop and a neighbour with products, their variants and barcodes and
// the shops' stock records, in the caches; plain options with voice
// prompts on and players that log which prompt played.
class LineFixture : public CacheFixture {
protected:
    static constexpr std::int64_t Here = 11000000;  // this shop, 南门店
    static constexpr std::int64_t There = 11000001; // 北门店
    static constexpr std::int64_t SizeM = 11000116;
    static constexpr std::int64_t SizeL = 11000118;
    static constexpr std::int64_t Red = 11000117;
    static constexpr std::int64_t Blue = 11000119;

    // Products by key.
    static constexpr std::int64_t Shirt = 20000001;    // M/red 6901 (also 6901B), L/red 6902; both shops stock it
    static constexpr std::int64_t Trousers = 20000002; // no size, blue 69012; stocked only There
    static constexpr std::int64_t OldCoat = 20000003;  // 7001, the older of two
    static constexpr std::int64_t NewCoat = 20000004;  // 7001 again, newer
    static constexpr std::int64_t Scarf = 20000005;    // lower-case barcode ab12
    static constexpr std::int64_t FreeHat = 20000006;  // tag price 100, no purchase price: 9001
    static constexpr std::int64_t CheapBag = 20000007; // purchase price 80, no tag price: 9002; one here
    static constexpr std::int64_t Belt = 20000008;     // stocked only There, whose record holds this shop's digits
    static constexpr std::int64_t Gone = 20000009;     // removed while the program runs: 8001
    static constexpr std::int64_t Twin = 20000010;     // two variants whose record here both carry 5001

    // Variant keys.
    static constexpr std::int64_t ShirtM = 21000011;
    static constexpr std::int64_t ShirtL = 21000012;
    static constexpr std::int64_t TrousersV = 21000021;
    static constexpr std::int64_t OldCoatV = 21000031;
    static constexpr std::int64_t NewCoatV = 21000041;
    static constexpr std::int64_t BagV = 21000071;
    static constexpr std::int64_t BeltV = 21000081;
    static constexpr std::int64_t TwinA = 21000101;
    static constexpr std::int64_t TwinB = 21000102;

    struct Variant {
        std::int64_t size;
        std::int64_t colour;
        QString initial;
        QString current;
        std::int64_t key;
        QString quantity; // in a shop's record
    };

    LineFixture() : CacheFixture({QStringLiteral("ZLCP")}) {
        sql(QStringLiteral("DELETE FROM ZLK1 WHERE Z0 IN (100,116,117)"));
        EditStartup().ThisShopId = Here;
        options.setRoundingText(RoundingHalfUp);
        options.setChecked(OptionCheck::VoicePrompts, true);
        SetOptions(&options);
        InstallVoicePromptPlayers([this](VoicePrompt prompt) { return std::make_unique<LoggingPlayer>(prompts, prompt); });
        code(ShopCodeType, Here, QStringLiteral("南门店"));
        code(ShopCodeType, There, QStringLiteral("北门店"));
        code(SizeCodeType, SizeM, QStringLiteral("M"));
        code(SizeCodeType, SizeL, QStringLiteral("L"));
        code(ColourCodeType, Red, QStringLiteral("红色"));
        code(ColourCodeType, Blue, QStringLiteral("蓝色"));

        const Variant shirtM{SizeM, Red, "6901", "6901B", ShirtM, "2"};
        const Variant shirtL{SizeL, Red, "6902", "6902", ShirtL, "0"};
        Variant shirtMThere = shirtM;
        shirtMThere.quantity = "5";
        product(Shirt, "S-1", "衬衫", 50, 150, {shirtM, shirtL},
                entry(Here, 80, 200, {shirtM, shirtL}) + ";" + entry(There, 70, 180, {shirtMThere}));
        const Variant trousers{AllKey, Blue, "69012", "69012", TrousersV, "2"};
        product(Trousers, "T-1", "长裤", 40, 120, {trousers}, entry(There, 40, 120, {trousers}));
        const Variant oldCoat{SizeM, Blue, "7001", "7001", OldCoatV, "1"};
        product(OldCoat, "C-1", "旧款大衣", 100, 300, {oldCoat}, entry(Here, 100, 300, {oldCoat}));
        const Variant newCoat{SizeL, Blue, "7001", "7001", NewCoatV, "4"};
        product(NewCoat, "C-2", "新款大衣", 120, 360, {newCoat}, entry(Here, 120, 360, {newCoat}));
        product(Scarf, "F-1", "围巾", 10, 30, {{SizeM, Red, "ab12", "ab12", 21000051, {}}}, {});
        product(FreeHat, "H-1", "帽子", 0, 100, {{SizeM, Red, "9001", "9001", 21000061, {}}}, {});
        const Variant bag{SizeM, Red, "9002", "9002", BagV, "1"};
        product(CheapBag, "B-1", "包", 80, 0, {bag}, entry(Here, 80, 0, {bag}));
        // The belt's record at the other shop carries this shop's key as a
        // size key: a search for the digits would take it for this shop's.
        const Variant belt{Here, Red, "7701", "7701", BeltV, "3"};
        product(Belt, "L-1", "皮带", 20, 60, {belt}, entry(There, 20, 60, {belt}));
        const Variant gone{SizeM, Red, "8001", "8001", 21000091, "1"};
        product(Gone, "G-1", "停产", 20, 60, {gone}, entry(Here, 20, 60, {gone}));
        const Variant twinA{SizeM, Red, "5001", "5001", TwinA, "1"};
        const Variant twinB{SizeL, Red, "5002", "5001", TwinB, "2"};
        product(Twin, "W-1", "双生", 30, 90, {twinA, twinB}, entry(Here, 30, 90, {twinA, twinB}));
        Load_ZLK1Cache();
        Load_ZLCPCache();
        Remove_ZLCPCache(Gone, Find_ZLCPIndex(Gone));
    }
    ~LineFixture() override { SetOptions(nullptr); }

    static void code(std::int64_t type, std::int64_t key, const QString &name) {
        sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,S1,PX) VALUES (0,?,?,?,0)"), {type, key, name});
    }
    static QString groups(const QList<Variant> &variants, bool withQuantity) {
        QStringList fields;
        for (const Variant &v : variants)
            fields << NumberText(v.size) << NumberText(v.colour) << v.initial << v.current
                   << (withQuantity ? v.quantity : QString()) << NumberText(v.key);
        return fields.join(u',');
    }
    // A shop's record: key, date, time, stock total, purchase and selling
    // price, then its variants with their quantities.
    static QString entry(std::int64_t shop, double purchase, double sale, const QList<Variant> &variants) {
        return QStringLiteral("%1,2026-12-16,09:30:00,9,%2,%3,").arg(shop).arg(purchase).arg(sale) +
               groups(variants, true);
    }
    static void product(std::int64_t key, const QString &style, const QString &name, double purchase, double sale,
                        const QList<Variant> &variants, const QString &kcss) {
        sql(QStringLiteral("INSERT INTO ZLCP (K1,CB,ZB,BR,DT,TM,VE,OP,BAHA,MICE,ZJFH,PYFH,KCSL,MRJJ,MRYJ,MRSJ,SSRQ,GQRQ,"
                           "KCXX,KCSS,TJSS) VALUES (?,11000000,1,11000000,'2026-12-16','09:30:00',100,10000000,?,?,'',"
                           "'',0,?,0,?,'','',?,?,'')"),
            {key, style, name, purchase, sale, groups(variants, false), kcss});
    }
    static int indexOf(std::int64_t key) { return Find_ZLCPIndex(key); }

    // An empty line model of the kind's shape.
    // The grid's box holds the caption and one line, so that a line brought
    // to the top shows as the top row.
    static void shape(GridModel &lines, DocumentKind kind) {
        lines.setCols(LineColumnsOf(kind).columnCount);
        lines.setRows(1);
        lines.setGeometry(QRect(0, 0, 320, 2 * lines.defaultRowHeight()));
    }
    // A line of the product and variant (no figures), as any grid holds it.
    static int addLine(GridModel &lines, DocumentKind kind, std::int64_t product, std::int64_t variant) {
        const int r = lines.rows();
        lines.setRows(r + 1);
        const int index = indexOf(product);
        const ProductCacheEntry &p = Products()[index];
        LineRow(lines, kind, r).setProduct(p.ID, index, product, p.BAHA, p.MICE);
        LineRow(lines, kind, r).setVariant(QString(), QString(), NumberText(variant));
        return r;
    }
    // The row's texts of the columns from..to.
    static QStringList texts(const GridModel &lines, int row, int from, int to) {
        QStringList out;
        for (int c = from; c <= to; ++c)
            out << lines.text(row, c);
        return out;
    }

    class LoggingPlayer : public PromptPlayer {
    public:
        LoggingPlayer(QStringList &log, VoicePrompt prompt) : m_log(log), m_prompt(prompt) {}
        void close() override {}
        void open(const QString &) override {}
        void play() override {
            static const char *const names[] = {"done", "not found", "excel", "exported"};
            m_log << QString::fromLatin1(names[static_cast<int>(m_prompt)]);
        }

    private:
        QStringList &m_log;
        VoicePrompt m_prompt;
    };

    PlainOptions options;
    QStringList prompts; // the prompts played, in order
};
