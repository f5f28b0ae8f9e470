/*
 * Builds the surroundings of a member save in its constructor: series and payment methods in the
 * tables, a rights reader, the document entry points and two receivers for new numbers. Tests
 * change the rights text and read the collected numbers and counters. The destructor takes the
 * hooks out again, because they are global and hold a pointer to the fixture.
 */
#pragma once

#include "caches/shopstockfigures.h"
#include "core/database.h"
#include "core/rights.h"
#include "documents/documentidentity.h"
#include "documents/headerrows.h"
#include "memberfixture.h"
#include "ui/entrypoints/all.h"
#include "ui/entrypoints/documents.h"
#include "ui/screenhost.h"

#include <QStringList>

// The member shop with the number series, the payment methods, the
// document writers the member saves call, an operator whose rights each
// test sets and the till's number box.
namespace memberfixture {

// Start values of the series. Tests compare against them to see whether a save has used up a
// number.
constexpr long long XsCounter = 41;
constexpr long long HyCounter = 7;
constexpr long long GhCounter = 3;

class MoneyFixture : public MemberFixture {
protected:
    MoneyFixture() {
        sql(QStringLiteral("DELETE FROM CGLS"));
        const struct {
            const char *name;
            long long counter;
        } series[] = {{"XS=销售", XsCounter}, {"PF=批发", 5}, {"CG=采购", 9}, {"HY=会员", HyCounter}, {"GH=供货商", GhCounter}};
        // One running key serves both loops, so the five series take 11000200 to 11000204 and the
        // three methods go on from 11000205.
        long long key = 11000200;
        int position = 1;
        for (const auto &s : series)
            sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,S1,N2,PX,KD) VALUES (0,101,?,?,?,?,1)"),
                {key++, QString::fromUtf8(s.name), s.counter, position++});
        position = 1;
        for (const char *method : {"现金", "银行卡", "存款"})
            sql(QStringLiteral("INSERT INTO ZLK1 (TDX,Z0,K1,S1,T1,PX,KD) VALUES (0,137,?,?,'1',?,1)"),
                {key++, QString::fromUtf8(method), position++});
        // Loaded after both loops, since the rows went straight into the table.
        Load_ZLK1Cache();
        // The text is read at the time of the call, so a test can change the rights halfway
        // through. Operators other than the cashier get none.
        SetOperatorRightsReader([this](std::int64_t id) { return id == Cashier ? rights : QString(); });
        DocumentEntryPoints &documents = DocumentsEntry();
        documents.GetDocumentNumber = [](const SaveContext &c, const DocumentDraft &d) { return GetDocumentNumber(c, d); };
        documents.Append_CGLS = [](const SaveContext &c, const DocumentDraft &d, const HeaderFigures &f) {
            Append_CGLS(c, d, f);
        };
        InstallDocNumberTarget(DocNumberTarget::TillNumberBox, [this](const QString &n) { tillNumbers << n; });
        InstallDocNumberTarget(DocNumberTarget::PartyEditorNumber, [this](const QString &n) { editorNumbers << n; });
    }
    // The lambdas captured this fixture and would point to a destroyed object if they stayed
    // installed.
    ~MoneyFixture() override {
        InstallDocNumberTarget(DocNumberTarget::TillNumberBox, {});
        InstallDocNumberTarget(DocNumberTarget::PartyEditorNumber, {});
        ResetEntryPoints();
        SetOperatorRightsReader({});
    }

    // The stored text is the code, an equals sign and a name, so the search is for the code with
    // the sign.
    static long long counter(const char *series) {
        return QueryValue(QStringLiteral("SELECT N2 FROM ZLK1 WHERE Z0=101 AND S1 LIKE ?"), false,
                          {QString::fromUtf8(series) + QStringLiteral("=%")})
            .toLongLong();
    }
    // All series in one text, so that a single comparison shows that none of them moved.
    static QString counters() {
        return QueryValue(QStringLiteral("SELECT group_concat(S1||N2, ',') FROM ZLK1 WHERE Z0=101"), false);
    }

    QString rights;
    QStringList tillNumbers;
    QStringList editorNumbers;
};

} // namespace memberfixture
