#pragma once

#include <QColor>
#include <QString>
#include <cstdint>

// The run's values fixed at start-up or at login and read everywhere, held
// in one place. Everyone reads them through Startup(); only their owners
// write them, through EditStartup(): the program start and InitGlobals (the
// folders, the fixed values, the dictionaries, this shop), the database's
// file switch (ConnectionString), the login and re-login (the operator), the
// settings page (the product captions), the login's screen probe (the
// colour) and the demo shop's seeding (the dictionaries while it runs).
// Tests and benchmarks set what their fixture needs the same way.
struct StartupValues {
    // The program folder and the files it is run on.
    QString AppPath;     // the program folder, ending in "/"
    QString DesktopPath; // the user's desktop folder, for exports
    // The database file the shared connection opens. Empty until the first
    // OpenDB, which sets it to AppPath + "Data/demo.db"; the practice login
    // points it at "Data/demoLX.db" first (SwitchDatabaseFile).
    QString ConnectionString;
    // "--maintenance": the login form widens to show its maintenance tools
    // and the four list screens offer the import wizard. Off unless given.
    bool MaintenanceMode = false;

    int RecordVersion = 100;       // the VE of every stamped row
    int TradeKind = 1;             // the clothing trade
    int VariantFieldCount = 6;     // comma fields per packed variant
    QString TodayBirthdayKeys;     // today's solar and lunar birthday keys

    // The three pinyin dictionaries of code row 350, each "," + the trimmed text.
    QString PinyinDictT1;
    QString PinyinDictB1;
    QString PinyinDictBZ;

    // This installation's shop: the shop row carrying N2 = 1; 0 and "" when
    // no shop is confirmed. ThisShopType: 1 head office, 2 branch, 3 franchise.
    std::int64_t ThisShopId = 0;
    QString ThisShopName;
    int ThisShopType = 0;

    // The logged-in operator, set by the login and changed only by a re-login.
    std::int64_t OperatorId = 0; // ZLYG.K1, or AdministratorId for the built-in administrator
    QString OperatorName;        // the employee's NAME, "管理员" for the administrator

    // The captions that InitGrid puts in place of the product columns'
    // standard captions, set from the settings page: the style number and
    // name are "款号" and "款名", the two variant dimensions carry the names
    // the shop gave them ("规格" and "型号" unless renamed).
    QString StyleNoCaption = QStringLiteral("款号");
    QString StyleNameCaption = QStringLiteral("款名");
    QString SpecCaption = QStringLiteral("规格");
    QString ModelCaption = QStringLiteral("型号");

    // The colour probed from the screen at login; grids take it as their
    // background when ScreenColourFound is 1.
    int ScreenColourFound = 0;
    QColor ScreenColour;
};

// The values, for reading.
const StartupValues &Startup();
// The same values, for their owners (above) to write.
StartupValues &EditStartup();

// Keys with a meaning of their own.
constexpr std::int64_t NoKeyBelow = 10000000;      // keys below mean none
constexpr std::int64_t AdministratorId = 10000000; // the built-in operator
constexpr std::int64_t AllKey = 99999999;          // all, or no choice

// The named colours the grids paint with. Decisions read the rows' states;
// only a few grid contracts read a colour back, each in a function of its own.
inline const QColor PanelColour{226, 241, 255};
inline const QColor BlackColour{0, 0, 0};
inline const QColor WhiteColour{255, 255, 255};
inline const QColor ToolbarColour{245, 248, 250};
inline const QColor MarkColour{236, 233, 216};
inline const QColor MarkColourLight{246, 244, 236};
inline const QColor PinkColour{255, 128, 128};
inline const QColor DarkRedColour{192, 0, 0};
inline const QColor MagentaColour{255, 0, 255};
inline const QColor BlueColour{0, 0, 192};

// The program folder: ORLINSOFT_HOME when set, else the executable's
// folder; always ending in "/".
QString ProgramFolder();
// The user's desktop folder, created when missing.
QString GetDesktopPath();

// Sets the run-time values, opens the database and reads the dictionaries
// and this shop. False when the database cannot be opened (the connection
// message has been shown); the program must then end at once.
bool InitGlobals();
