/*
 * Decides who may log in and carries the choice through, from the employee table to the start-up
 * values the program reads afterwards. Fill_OperatorList reads the rows and BuildOperatorList
 * turns them into entries with one preselected. Do_Login later takes one entry back and reads its
 * employee again by key, so password and right are checked against what is stored at that moment.
 * The functions that query employees or count rows open the database and close it again before
 * they return. LoadProgress and the colour functions only compute and need no database.
 */
#include "shell/loginlogic.h"

#include "caches/employeekeepers.h"
#include "core/database.h"
#include "core/databasefile.h"
#include "core/gridsetup.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/passwords.h"
#include "core/rights.h"
#include "core/settingsfile.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"

#include <algorithm>
#include <limits>

namespace {

SqlValue whole(std::int64_t value) { return SqlValue(static_cast<long long>(value)); }

LoginEmployee employeeFrom(const Recordset &rs) {
    LoginEmployee e;
    e.key = FieldWhole(rs.value(QStringLiteral("K1")));
    e.code = FieldText(rs.value(QStringLiteral("CODE")));
    e.name = FieldText(rs.value(QStringLiteral("NAME")));
    e.rights = FieldText(rs.value(QStringLiteral("QXXX")));
    e.password = FieldText(rs.value(QStringLiteral("PASS")));
    return e;
}


} // namespace

OperatorList BuildOperatorList(const QList<LoginEmployee> &inService, bool reLogin, const QString &lastOperator,
                               std::int64_t currentOperator) {
    OperatorList list;
    if (inService.isEmpty()) {
        list.entries.append({AdministratorEntryText, AdministratorId, true});
        list.current = 0;
        return list;
    }
    for (const LoginEmployee &e : inService) {
        // This filter can leave the list empty, with current at -1: the administrator entry above
        // is made only when inService itself is empty, not when its employees lack the right.
        if (!e.rights.contains(RightLogin))
            continue;
        if (reLogin && e.key == currentOperator)
            continue;
        const QString text = e.code + u'/' + e.name;
        list.entries.append({text, e.key, false});
        // The first match wins, because current is set only while it is negative. With 01/A and
        // 02/B listed and 02/B as last operator, current becomes 1; at re-login the first entry
        // kept gives 0, whatever the last operator was.
        if (list.current < 0 && (reLogin || text == lastOperator))
            list.current = static_cast<int>(list.entries.size()) - 1;
    }
    if (list.current < 0 && !list.entries.isEmpty())
        list.current = 0;
    return list;
}

std::optional<OperatorList> Fill_OperatorList() {
    const QString lastOperator = ReadSetting(QStringLiteral("LOGIN"), QStringLiteral("op"));
    if (!OpenDB())
        return std::nullopt;
    QList<LoginEmployee> inService;
    try {
        Recordset rs(*DbConnection(), QStringLiteral("SELECT * FROM ZLYG WHERE ") + EmployeesInServiceCondition +
                                          QStringLiteral(" ORDER BY ID"),
                     {whole(Startup().ThisShopId)}, false);
        for (; !rs.eof(); rs.moveNext())
            inService.append(employeeFrom(rs));
    } catch (const DbError &) {
        // An unread table is not an empty one: offering the administrator
        // alone would let anyone in with every right.
        CloseDB();
        ShowMessage(ConnectFailedText, QStringLiteral("*"));
        return std::nullopt;
    }
    CloseDB();
    return BuildOperatorList(inService, !CurrentScreen.isEmpty(), lastOperator, Startup().OperatorId);
}

LoginEmployee FindLoginEmployee(std::int64_t key) {
    // A key below 1 is answered with an empty employee before the database is opened.
    if (key < 1 || !OpenDB())
        return {};
    LoginEmployee found;
    if (auto rs = OpenRecordset(QStringLiteral("SELECT K1,CODE,NAME,QXXX,PASS FROM ZLYG WHERE K1=? AND ") +
                                    EmployeesInServiceCondition + QStringLiteral(" ORDER BY ID LIMIT 1"),
                                0, {whole(key), whole(Startup().ThisShopId)});
        rs && !rs->eof())
        found = employeeFrom(*rs);
    CloseDB();
    return found;
}

int Get_LoadStepCount() {
    if (!OpenDB())
        return 20;
    std::int64_t rows = 0;
    for (const char *table : {"ZLK1", "ZLYG", "ZLKH", "ZLCP"})
        rows += ValWhole(QueryValue(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table), false));
    CloseDB();
    // The sum is kept in 64 bits and capped before it is narrowed, so a huge count cannot turn
    // negative. 480 rows give 500 steps.
    return static_cast<int>(std::min<std::int64_t>(rows + 20, std::numeric_limits<int>::max()));
}

// At least one step is assumed, since step() divides by the count.
LoadProgress::LoadProgress(std::int64_t steps) : m_steps(std::max<std::int64_t>(steps, 1)) { aimAtNextPercent(); }

// Adding 99 before the division rounds up. With 250 steps and 0 percent shown, (250 + 99) / 100
// gives 3: three rows are 1 percent, two are still 0.
void LoadProgress::aimAtNextPercent() {
    // The first row count whose whole percent is above the shown one.
    m_nextPercentAt = ((m_percent + 1) * m_steps + 99) / 100;
}

bool LoadProgress::step() {
    ++m_done;
    if (m_done < m_nextPercentAt || m_percent >= 100)
        return false;
    // Below a hundred steps the percent jumps. With 20 steps the first row gives 5, and the next
    // aim is (6 * 20 + 99) / 100 = 2, the second row. Rows beyond the announced steps leave it at
    // 100.
    m_percent = static_cast<int>(std::min<std::int64_t>(m_done * 100 / m_steps, 100));
    aimAtNextPercent();
    return true;
}

bool ScreenWideEnough(int screenWidthPixels) { return screenWidthPixels >= 1024; }

ProbedColour ChooseProbedColour(const QColor &first, const QColor &second, const QColor &third) {
    if (!first.isValid() || !second.isValid() || !third.isValid())
        return {};
    if (first == second || first == third || second == third)
        return {true, first};
    return {};
}

void ApplyProbedColour(const ProbedColour &probe) {
    EditStartup().ScreenColourFound = probe.found ? 1 : 0;
    // Without a find the earlier ScreenColour stays, so ScreenColourFound has to be read first.
    if (probe.found)
        EditStartup().ScreenColour = probe.colour;
}

LoginOutcome Do_Login(const std::optional<OperatorEntry> &chosen, const QString &typedPassword) {
    if (!chosen || chosen->text.isEmpty()) {
        ShowMessage(QStringLiteral("||没有选择操作员"), QStringLiteral("h"));
        return LoginOutcome::NoOperator;
    }
    // Written before the checks, so a refused choice is remembered too.
    WriteSetting(QStringLiteral("LOGIN"), QStringLiteral("OP"), chosen->text);
    if (chosen->administrator) {
        EditStartup().OperatorId = AdministratorId;
        EditStartup().OperatorName = AdministratorEntryText;
        return LoginOutcome::Entered;
    }
    const LoginEmployee employee = FindLoginEmployee(chosen->key);
    // A missing employee and a wrong password give the same message. The key is tested first, so
    // the typed password is never compared with the empty one of an employee not found.
    if (employee.key < 1 || !PasswordMatches(typedPassword, employee.password)) {
        ShowMessage(QStringLiteral("||密码错误"), QStringLiteral("h"));
        return LoginOutcome::WrongPassword;
    }
    // The employee becomes the operator only once the right is confirmed.
    if (EmployeeHasRight(RightLogin, employee.key, employee.rights, QStringLiteral("您没有登录权")) <= 0)
        return LoginOutcome::NoRight;
    EditStartup().OperatorId = employee.key;
    EditStartup().OperatorName = employee.name;
    return LoginOutcome::Entered;
}

QString PracticeDatabaseFile() { return Startup().AppPath + QStringLiteral("Data/demoLX.db"); }

bool EnterPracticeMode() {
    // Tried before switching, so a missing or damaged practice database
    // leaves the working one in use.
    try {
        // A separate connection for the trial only; the one in use is not touched until
        // SwitchDatabaseFile below.
        SqliteDatabase practice;
        OpenWorkingDatabase(practice, PracticeDatabaseFile());
    } catch (const DbError &) {
        ShowMessage(ConnectFailedText, QStringLiteral("*"));
        return false;
    }
    SwitchDatabaseFile(PracticeDatabaseFile(), true);
    EditStartup().OperatorId = AdministratorId;
    EditStartup().OperatorName = AdministratorEntryText;
    return true;
}
