/*
 * Sets the program-wide mode words for tests and clears the state one test could leave to the
 * next. SetModeWords replaces all three words, so an omitted edit or sub word becomes empty, while
 * each single setter leaves the other two as they were.
 */
#include "tests/support/programstate.h"

#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/journal.h"
#include "core/options.h"
#include "core/popupcommands.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "core/voiceprompts.h"

void SetModeWords(const QString &screen, const QString &edit, const QString &sub) {
    CurrentScreen = screen;
    EditMode = edit;
    SubMode = sub;
}

void SetCurrentScreen(const QString &screen) { CurrentScreen = screen; }
void SetEditMode(const QString &mode) { EditMode = mode; }
void SetSubMode(const QString &mode) { SubMode = mode; }

void ResetProgramState() {
    SetModeWords({});
    EditStartup().OperatorId = 0;
    EditStartup().OperatorName.clear();
    EditStartup().ThisShopId = 0;
    EditStartup().ThisShopName.clear();
    EditStartup().ThisShopType = 0;
    // ScreenFixture hands over a pointer to its own member and a reader that captures the fixture;
    // left in place, both would outlast it.
    SetOptions(nullptr);
    SetOperatorRightsReader({});
    Codes().clear();
    Employees().clear();
    Members().clear();
    Products().clear();
    PopupTargets() = PopupCommandTargets();
    InstallVoicePromptPlayers({});
}
