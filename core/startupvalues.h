#pragma once

#include <QColor>
#include <QString>
#include <cstdint>

// The run-time values fixed before anyone logs in and read everywhere.

extern QString AppPath;     // the program folder, ending in "/"
extern QString DesktopPath; // the user's desktop folder, for exports

extern int RecordVersion;       // 100, the VE of every stamped row
extern int TradeKind;           // 1, the clothing trade
extern int VariantFieldCount;   // 6 comma fields per packed variant
extern QString TodayBirthdayKeys; // today's solar and lunar birthday keys

// The three pinyin dictionaries of code row 350, each "," + the trimmed text.
extern QString PinyinDictT1;
extern QString PinyinDictB1;
extern QString PinyinDictBZ;

// This installation's shop: the shop row carrying N2 = 1; 0 and "" when
// no shop is confirmed. ThisShopType: 1 head office, 2 branch, 3 franchise.
extern std::int64_t ThisShopId;
extern QString ThisShopName;
extern int ThisShopType;

// Keys with a meaning of their own.
constexpr std::int64_t NoKeyBelow = 10000000;      // keys below mean none
constexpr std::int64_t AdministratorId = 10000000; // the built-in operator
constexpr std::int64_t AllKey = 99999999;          // all, or no choice

// The named colours. Grid cells keep their state in their colours and code
// compares against exactly these.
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
