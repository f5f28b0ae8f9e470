/*
 * Gives member tests a small shop to run against: five levels and two members in the test database
 * and the caches, readers for balances and journal rows, and builders for draft lines and sales.
 * The constructor fills the tables by plain SQL and then loads the caches; a test that changes
 * rows by SQL reloads them the same way. The default member's figures recur in the tests' expected
 * texts, so a change here breaks comparisons there.
 */
#pragma once

#include "caches/codecache.h"
#include "caches/membercache.h"
#include "core/documentdraft.h"
#include "core/numbers.h"
#include "core/optionindices.h"
#include "core/options.h"
#include "core/startupvalues.h"
#include "tests/support/cachefixture.h"

// A shop with member levels and members, and the till's draft of a sale
// or a member money operation built cell by cell.
namespace memberfixture {

constexpr long long Here = 11000000;
constexpr long long Cashier = 11000099;
constexpr long long Member = 11000100;
constexpr long long OtherMember = 11000101;
constexpr long long Ordinary = 11000061; // 普通
constexpr long long Silver = 11000062;   // 银卡
constexpr long long Gold = 11000063;     // 金卡
constexpr long long Diamond = 11000064;  // 钻石
constexpr long long Crown = 11000065;    // 皇冠

// The second member below is filled by position, so a field added in the middle would shift the
// values after it.
struct MemberRow {
    long long key = Member;
    long long level = Ordinary;
    double points = 120;
    // Not a whole number, so tests can tell the exact balance from the rounded 251 in a header
    // row.
    double deposit = 250.6;
    double gift = 50;
    QString birthday = QStringLiteral("00315");
    QString mobile = QStringLiteral("13912345678");
    // Empty means no password, so a balance edit does not ask for one.
    QString password{};
};

inline DraftLine Line(RetailLineKind kind, const QString &amount, const QString &discount = QStringLiteral("1.00")) {
    DraftLine line;
    line.styleName = QStringLiteral("衬衫");
    line.retailKind = kind;
    line.amount = Val(amount); // as the grid's cells read
    line.discount = Val(discount);
    return line;
}

inline HeaderField Button(const QString &caption) {
    HeaderField field;
    field.caption = caption;
    return field;
}

class MemberFixture : public CacheFixture {
protected:
    MemberFixture() : CacheFixture({QStringLiteral("ZLKH"), QStringLiteral("ZLK1"), QStringLiteral("DWUP")}) {
        EditStartup().ThisShopId = Here;
        EditStartup().OperatorId = Cashier;
        const std::pair<long long, const char *> levels[] = {
            {Ordinary, "普通"}, {Silver, "银卡"}, {Gold, "金卡"}, {Diamond, "钻石"}, {Crown, "皇冠"}};
        int position = 1;
        // PX runs from 1 to 5 in the order of the list.
        for (const auto &[key, name] : levels)
            sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,S1,PX,KD) VALUES (0,123,?,?,?,1)"),
                {key, QString::fromUtf8(name), position++});
        Load_ZLK1Cache();
        addMember(MemberRow{});
        addMember(MemberRow{OtherMember, Silver, 5, 5, 5});
        Load_ZLKHCache();
    }
    // A failed ASSERT can leave a test while the failure is still switched on; reset here, it
    // cannot spill into the next test.
    ~MemberFixture() override { FailNthWrite(0); }

    // Writes the table only; the caller reloads the cache. Points go to JIFE, deposit to CZHI,
    // gift to SOQU and level to FELE, and the bound values must keep the order of the question
    // marks.
    static void addMember(const MemberRow &m) {
        sql(QStringLiteral("INSERT INTO ZLKH (TDX,BR,DT,TM,VE,OP,CB,KD,CS,K1,BAHA,MICE,SHRI,FELE,JIFE,CZHI,SOQU,MIMA,"
                           "LXRM,CPXX,BDTY) VALUES (0,1,'2026-01-01','08:00:00',100,10000000,1,5,1,?,?,'张三',?,?,?,?,?,?,"
                           "?,'草稿',0)"),
            {m.key, QString::number(m.key), m.birthday, m.level, m.points, m.deposit, m.gift, m.password, m.mobile});
    }

    // The member row as "JIFE CZHI SOQU FELE".
    static QString balances(long long key = Member) {
        return QueryValue(QStringLiteral("SELECT JIFE||' '||CZHI||' '||SOQU||' '||FELE FROM ZLKH WHERE K1=?"), false,
                          {key});
    }
    // Reads the cache where balances() reads the table, so a test can check that a save updated
    // both.
    static const MemberCacheEntry &cached(long long key = Member) { return Members()[Find_ZLKHIndex(key)]; }
    static int journalRows() {
        return QueryValue(QStringLiteral("SELECT count(*) FROM DWUP"), false).toInt();
    }

    // A till sale of the member, the balance buttons in their plain form.
    static DocumentDraft sale(QList<DraftLine> lines, long long member = Member) {
        DocumentDraft draft;
        draft.operation = SaveOperation::RetailSale;
        draft.kind = DocumentKind::RetailSale;
        // Member 0 stands for a sale without a member and leaves the tag empty.
        draft.header.party.tag = member == 0 ? QString() : QString::number(member);
        draft.date = QStringLiteral("2026-12-16");
        draft.time = QStringLiteral("09:30:00");
        draft.lines = std::move(lines);
        return draft;
    }

    // Points at one per 10 yuan, rounded 四舍五入, special-price lines earning.
    static PlainOptions pointOptions() {
        PlainOptions o;
        o.setChecked(OptionCheck::UseMemberPoints, true);
        o.setChecked(OptionCheck::SpecialPriceEarnsPoints, true);
        o.setText(OptionText::YuanPerPoint, QStringLiteral("10"));
        o.setText(OptionText::NoPointsDiscountLimit, QStringLiteral("0.7"));
        o.setRoundingText(RoundingHalfUp);
        return o;
    }
};

} // namespace memberfixture
