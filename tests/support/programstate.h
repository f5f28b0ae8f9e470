#pragma once

// Puts the program's run-time state back as a fresh start leaves it: the
// mode words, nobody logged in, no shop of this installation, no reload
// under way, the option store and the operator's rights reader removed and
// the four caches empty. Every program folder of the tests does it when it
// is made and when it goes, so no test sees another's state.
void ResetProgramState();
