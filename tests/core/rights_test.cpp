/*
 * Checks how HasRight judges the logged-in operator and EmployeeHasRight a given employee. The
 * fixture replaces the three outside links, the reader of rights texts, the error box and the
 * message display, with callbacks on its own members, so a test sets the cache and OperatorId,
 * makes a check and then looks at what was shown. HasRight takes the text from the reader, while
 * EmployeeHasRight judges only the text it is handed. Both return a position in that text, 1 for
 * privileged ids and 0 for a refusal.
 */
#include "core/messagebox.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "tests/support/testfolder.h"

#include <QHash>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// An ordinary id, outside the privileged ones, so its checks depend on the rights text.
constexpr std::int64_t Clerk = 20000001;

// An employee cache of a few entries, recorded messages and boxes, and the
// operator put back afterwards.
class RightsTest : public ::testing::Test {
protected:
    RightsTest() {
        EnsureApplication(); // a message beeps
        SetOperatorRightsReader([this](std::int64_t key) { return cache.value(key); });
        SetEmptyCodeMessageBox([this](const QString &text) { boxes.push_back(text); });
        SetMessagePresenter([this](const QString &text, const QString &type) {
            messages.emplace_back(text, type);
            return 1;
        });
    }
    // The callbacks point into this fixture, so they are cleared before its members are destroyed;
    // a later check would otherwise write into a dead object. OperatorId is global too and would
    // carry over into the next test.
    ~RightsTest() override {
        SetOperatorRightsReader({});
        SetEmptyCodeMessageBox({});
        SetMessagePresenter({});
        EditStartup().OperatorId = 0;
    }

    QHash<std::int64_t, QString> cache;
    std::vector<QString> boxes;
    std::vector<std::pair<QString, QString>> messages;
};

TEST_F(RightsTest, OperatorsOwnRightsGiveThePositionOfTheCode) {
    // The result is the position of the code counted from 1, not a plain yes: in "100,101,110" the
    // code 110 starts at the ninth character.
    const struct {
        const char *rights;
        const char *code;
        int result;
    } cases[] = {
        {"100,10A", "10A", 5},
        {"100,10A", "100", 1},
        {"100,10a", "10A", 0}, // case-sensitive
        {"100,101,110", "110", 9},
        {"100,101,110", "120", 0},
        {"1000", "100", 1},    // a substring is enough
        {"", "100", 0},
    };
    EditStartup().OperatorId = Clerk;
    for (const auto &c : cases) {
        cache[Clerk] = QString::fromLatin1(c.rights);
        EXPECT_EQ(HasRight(QString::fromLatin1(c.code)), c.result) << c.rights << " / " << c.code;
    }
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(RightsTest, TheCacheIsReadAtEachCheck) {
    EditStartup().OperatorId = Clerk;
    cache[Clerk] = QStringLiteral("100");
    EXPECT_EQ(HasRight(RightProductsView), 0);
    cache[Clerk] = QStringLiteral("100,140");
    EXPECT_EQ(HasRight(RightProductsView), 5);
}

TEST_F(RightsTest, PrivilegedOperatorsHoldEveryCodeWithoutRightsText) {
    // The cache stays empty here, so a 1 can't come from a rights text. The second check also
    // passes a refusal text, which must not be shown.
    for (const std::int64_t id : {std::int64_t{1}, std::int64_t{2}, AdministratorId}) {
        EditStartup().OperatorId = id;
        EXPECT_EQ(HasRight(RightSeeCost), 1) << id;
        EXPECT_EQ(HasRight(QStringLiteral("zzz"), QStringLiteral("不显示")), 1) << id;
        EXPECT_EQ(HasRight(QString()), 1) << id << ": even the empty code";
    }
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(RightsTest, EmptyCodeShowsErrorBoxAndNoRefusal) {
    EditStartup().OperatorId = Clerk;
    cache[Clerk] = QStringLiteral("100,101");
    EXPECT_EQ(HasRight(QString(), QStringLiteral("您没有登录权")), 0);
    // An empty code is reported in its own box, and the refusal text passed along is dropped.
    EXPECT_EQ(boxes, std::vector<QString>{QStringLiteral("error")});
    EXPECT_TRUE(messages.empty());
}

TEST_F(RightsTest, RefusalMessageShowsAsHintOnlyWhenRefused) {
    EditStartup().OperatorId = Clerk;
    cache[Clerk] = QStringLiteral("100");
    EXPECT_EQ(HasRight(RightLogin, QStringLiteral("您没有登录权")), 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(HasRight(RightSettingsView), 0);
    EXPECT_TRUE(messages.empty()) << "no message, no box";
    EXPECT_EQ(HasRight(RightSettingsView, QStringLiteral("您没有登录权")), 0);
    // One message after three checks: the first held the right and the second had no text to show.
    // The third puts || before its text and uses the type h.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, QStringLiteral("||您没有登录权"));
    EXPECT_EQ(messages[0].second, QStringLiteral("h"));
}

TEST_F(RightsTest, OperatorMissingFromTheCacheHoldsNothing) {
    EditStartup().OperatorId = Clerk; // deleted since the login
    // QHash::value gives an empty text for a key it lacks, so a missing employee is refused like
    // one without rights, message included.
    EXPECT_EQ(HasRight(RightLogin, QStringLiteral("您没有登录权")), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, QStringLiteral("||您没有登录权"));
}

TEST_F(RightsTest, NobodyLoggedInHoldsNothing) {
    cache[0] = QStringLiteral("100,101"); // a removed entry keeps key 0
    EditStartup().OperatorId = 0;
    EXPECT_EQ(HasRight(RightLogin), 0);
    // With the reader cleared, an ordinary operator has no text to search, and the check must
    // refuse rather than call an empty function.
    SetOperatorRightsReader({});
    EditStartup().OperatorId = Clerk;
    EXPECT_EQ(HasRight(RightLogin), 0) << "no cache installed";
}

TEST_F(RightsTest, EmployeeCheckUsesOnlyTheGivenText) {
    cache[Clerk] = QStringLiteral("100,101");
    const struct {
        std::int64_t loggedIn;
        std::int64_t employee;
        const char *rights;
        int result;
    } cases[] = {
        {0, Clerk, "101,100", 5},
        {0, Clerk, "101", 0},
        {0, Clerk, "", 0},                    // the current operator's rights never stand in
        {Clerk, 20000002, "", 0},
        {AdministratorId, 20000002, "101", 0}, // nor the administrator's
        {Clerk, AdministratorId, "", 1},
        {Clerk, 2, "", 1},
    };
    // Clerk's cached text holds the login right at position 1, so falling back on it would turn an
    // expected 0 into 1. The last two cases show that the privilege belongs to the employee being
    // checked, not to whoever is logged in.
    for (const auto &c : cases) {
        EditStartup().OperatorId = c.loggedIn;
        EXPECT_EQ(EmployeeHasRight(RightLogin, c.employee, QString::fromLatin1(c.rights)), c.result)
            << c.loggedIn << " checks " << c.employee << " / " << c.rights;
    }
    EXPECT_TRUE(messages.empty());

    EditStartup().OperatorId = AdministratorId;
    EXPECT_EQ(EmployeeHasRight(RightLogin, Clerk, QStringLiteral("101"), QStringLiteral("您没有登录权")), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], std::make_pair(QStringLiteral("||您没有登录权"), QStringLiteral("h")));
    // The empty code adds a box here as well, even though the administrator is logged in.
    EXPECT_EQ(EmployeeHasRight(QString(), Clerk, QStringLiteral("100")), 0);
    EXPECT_EQ(boxes.size(), 1u);
}

} // namespace
