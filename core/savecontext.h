#pragma once

#include <QString>
#include <cstdint>

// What a save writes about where and by whom it was made: the mode words
// and identities as they stood when its unit of work began. A focus change
// or a re-login while the save lets window events through changes the
// globals, never the context of the save already running.
struct SaveContext {
    QString screen;   // CurrentScreen, or the screen the caller named
    QString editMode; // EditMode
    QString subMode;  // SubMode
    std::int64_t shopId = 0;   // ThisShopId
    int shopType = 0;          // ThisShopType
    std::int64_t operatorId = 0; // OperatorId
    int reloadInProgress = 0;  // ReloadInProgress
    bool practice = false;     // running on the practice database
    // The shop of the row written where no screen filter names it (an
    // attendance day's note): the journal's target shop.
    std::int64_t rowShop = 0;
};

// The context as the globals stand now.
SaveContext LiveSaveContext();

// While a unit of work is open, the context it took when it began;
// otherwise the live one.
SaveContext CurrentSaveContext();
