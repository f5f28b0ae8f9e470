#pragma once

// Puts the program's run-time state back as a fresh start leaves it: the
// mode words, nobody logged in, no shop of this installation, no reload
// under way, the option store and the operator's rights reader removed,
// the popup menus' command targets unset, the voice prompts without
// players and the four caches empty. Every program folder of the tests does
// it when it is made and when it goes, so no test sees another's state.
void ResetProgramState();

#include <QString>

// Sets the three mode words as a test needs them before it calls what reads
// them (the program itself sets them only when a screen opens and through
// ModeWordScope).
void SetModeWords(const QString &screen, const QString &edit = {}, const QString &sub = {});
void SetCurrentScreen(const QString &screen);
void SetEditMode(const QString &mode);
void SetSubMode(const QString &mode);
