/*
 * Checks the one-line text that starts with a day and goes on with the parties served on it, a
 * separator after each entry. The line builder is driven by a table of old line, day and party,
 * and ServedPartyOf is asked which saves name a party. AppendTodayMember then runs on a real file
 * in a test folder, with the clock fixed on either side of midnight.
 */
#include "documents/todaymembers.h"

#include "core/clock.h"
#include "core/startupvalues.h"
#include "tests/support/testfolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString S = QString(TodayMembersSeparator);

DocumentDraft draftOf(SaveOperation operation, DocumentKind kind, const QString &party) {
    DocumentDraft draft;
    draft.operation = operation;
    draft.kind = kind;
    draft.header.party.tag = party;
    return draft;
}

TEST(TodayMembersTest, LineByDayAndParty) {
    const QString today = QStringLiteral("2026-12-16");
    // An empty party and no party differ: QString() still counts as a sale and adds a bare
    // separator, while std::nullopt returns the old line untouched, even one from yesterday.
    const struct {
        const char *what;
        QString old;
        std::optional<QString> party;
        QString line;
    } cases[] = {
        {"no file yet", QString(), QStringLiteral("11000501"), today + S + "11000501" + S},
        {"yesterday's file is replaced", "2026-12-15" + S + "11000400" + S, QStringLiteral("11000501"),
         today + S + "11000501" + S},
        {"today's file grows", today + S + "A" + S + "B" + S, QStringLiteral("A"), today + S + "A" + S + "B" + S + "A" + S},
        {"a sale without a member adds a bare separator", today + S + "A" + S, QString(), today + S + "A" + S + S},
        {"no party keeps the line", "2026-12-15" + S + "A" + S, std::nullopt, "2026-12-15" + S + "A" + S},
        {"no party and no file", QString(), std::nullopt, QString()},
        {"a key cannot break the line", today + S, "1" + S + "2\n3", today + S + "123" + S},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TodayMembersLine(c.old, today, c.party), c.line) << c.what;
}

TEST(TodayMembersTest, EachSaveNamesItsParty) {
    EXPECT_EQ(ServedPartyOf(draftOf(SaveOperation::RetailSale, DocumentKind::RetailSale, "7")), QString("7"));
    EXPECT_EQ(ServedPartyOf(draftOf(SaveOperation::Document, DocumentKind::Wholesale, "8")), QString("8"));
    // The drafts carry a party and a retail kind, so it is the operation alone that rules them
    // out.
    for (const SaveOperation operation : {SaveOperation::MemberRecharge, SaveOperation::MemberWithdrawal,
                                          SaveOperation::Settlement, SaveOperation::SaleReversal})
        EXPECT_FALSE(ServedPartyOf(draftOf(operation, DocumentKind::RetailSale, "7"))) << static_cast<int>(operation);
    EXPECT_FALSE(ServedPartyOf(draftOf(SaveOperation::Document, DocumentKind::Purchase, "9")));
}

class TodayMembersFileTest : public ::testing::Test {
protected:
    // The fixed clock outlives the test object, so it is released here or later tests would run on
    // this date.
    ~TodayMembersFileTest() override { SetFixedClock(std::nullopt); }
    QString content() const {
        QFile file(folder.path() + TodayMembersFileName);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<none>");
    }
    TestProgramFolder folder;
};

TEST_F(TodayMembersFileTest, TheFileFollowsTheSavesAcrossAChangeOfDay) {
    // AppendTodayMember takes no path, so this makes sure that the program folder is the one
    // content() reads from.
    ASSERT_EQ(Startup().AppPath, folder.path());
    SetFixedClock(QDateTime(QDate(2026, 12, 15), QTime(23, 59, 0)));
    AppendTodayMember(draftOf(SaveOperation::RetailSale, DocumentKind::RetailSale, "11000501"));
    AppendTodayMember(draftOf(SaveOperation::Document, DocumentKind::Wholesale, "11000601"));
    EXPECT_EQ(content(), "2026-12-15" + S + "11000501" + S + "11000601" + S + "\n");

    SetFixedClock(QDateTime(QDate(2026, 12, 16), QTime(0, 0, 1)));
    // The day has already changed here, yet the line of the 15th stays: only a save that names a
    // party starts the new day.
    AppendTodayMember(draftOf(SaveOperation::MemberRecharge, DocumentKind::MemberAccount, "11000501"));
    EXPECT_EQ(content(), "2026-12-15" + S + "11000501" + S + "11000601" + S + "\n") << "a recharge adds nothing";
    AppendTodayMember(draftOf(SaveOperation::RetailSale, DocumentKind::RetailSale, "11000502"));
    EXPECT_EQ(content(), "2026-12-16" + S + "11000502" + S + "\n");
}

TEST_F(TodayMembersFileTest, AMissingFileIsCreatedByAnyCheckoutSave) {
    AppendTodayMember(draftOf(SaveOperation::MemberWithdrawal, DocumentKind::MemberAccount, "1"));
    EXPECT_EQ(content(), "\n");
}

} // namespace
