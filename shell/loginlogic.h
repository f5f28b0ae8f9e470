#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

// The rules of logging in, without a window: who is offered, how the
// chosen entry is checked, and the practice mode.

// The one entry offered when the shop has no employee in service.
inline const QString AdministratorEntryText = QStringLiteral("管理员");

// One entry of an operator list: the text shown (CODE/NAME, or 管理员) and
// the employee behind it. The login checks that employee by its key, never
// by looking the text up again.
struct OperatorEntry {
    QString text;
    std::int64_t key = 0;
    bool administrator = false;
};

struct OperatorList {
    QList<OperatorEntry> entries;
    int current = -1; // the preselected entry, -1 for none
};

// An employee row as the login reads it.
struct LoginEmployee {
    std::int64_t key = 0; // 0: none found
    QString code;
    QString name;
    QString rights;   // QXXX
    QString password; // PASS as stored
};

// The list from employees in service of this shop or of all shops, in
// table order. At login (CurrentScreen empty) every holder of the login
// right is offered and the last operator, or else the first entry,
// preselected; at re-login the current operator is left out and the first
// other one preselected. Without any such employee the list holds only the
// administrator.
OperatorList BuildOperatorList(const QList<LoginEmployee> &inService, bool reLogin, const QString &lastOperator,
                               std::int64_t currentOperator);

// Reads the employees and the last operator (Settings.ini [LOGIN] OP) and
// builds the list for CurrentScreen. No value when the database cannot be
// opened or the employees cannot be read (the connection message has been
// shown): the list shown stays as it was.
std::optional<OperatorList> Fill_OperatorList();

// The employee in service of this shop or of all shops with that key.
// key 0 when there is none or the database cannot be read (its message has
// been shown).
LoginEmployee FindLoginEmployee(std::int64_t key);

// The steps of loading the caches: the rows of the four cached tables +
// 20, or 20 when the database cannot be opened.
int Get_LoadStepCount();

// The login form's bar while the caches load. The loads step once per row;
// the bar moves only when the rows read reach the next whole percent of the
// steps, a hundred moves in all, so that painting never slows a large
// shop's load.
class LoadProgress {
public:
    explicit LoadProgress(std::int64_t steps);
    // One row read; true when the whole percent moved on (see percent()).
    bool step();
    // 0 to 100.
    int percent() const { return m_percent; }

private:
    void aimAtNextPercent();

    std::int64_t m_steps;
    std::int64_t m_done = 0;
    std::int64_t m_nextPercentAt = 0;
    int m_percent = 0;
};

// The program needs a screen at least 1024 pixels wide.
bool ScreenWideEnough(int screenWidthPixels);
inline const QString NarrowScreenText =
    QStringLiteral("您的电脑桌面像素小于1024，不能运行软件，请修改(桌面点击鼠标右键 在弹出菜单上点击属性)");

// The screen colour probe reads three pixels just above the operator box;
// any two equal make the first the screen colour.
struct ProbedColour {
    bool found = false;
    QColor colour;
};
ProbedColour ChooseProbedColour(const QColor &first, const QColor &second, const QColor &third);
// Sets ScreenColourFound and, when found, ScreenColour.
void ApplyProbedColour(const ProbedColour &probe);

enum class LoginOutcome {
    NoOperator,    // nothing chosen
    WrongPassword, // wrong password, or the employee is not found
    NoRight,       // the employee lacks the login right
    Entered,       // OperatorId and OperatorName are set
};

// "登 录": remembers the chosen entry in Settings.ini, checks the employee
// behind it and its password and login right, shows the refusal, and on
// success sets OperatorId and OperatorName. The administrator entry enters
// without a password.
LoginOutcome Do_Login(const std::optional<OperatorEntry> &chosen, const QString &typedPassword);

// "员工练习": every database access from now on goes to the practice
// database and the administrator is the operator. The start-up values
// (this shop, the dictionaries) stay those of the working database. When
// the practice database cannot be opened, shows the connection message,
// changes nothing and answers false.
bool EnterPracticeMode();
QString PracticeDatabaseFile();
