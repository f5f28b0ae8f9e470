#pragma once

// The stock document screens of the kill-test driver, another process on
// the same program folder: the five screens built as at a start (each
// unsaved document restored), then the kind's screen opened and
//   killsave_driver <folder> save <kind>: 保存 confirmed; the process is
//     killed just after the commit, before the document's copy in the
//     temporary store goes (exits 3 when it was not killed);
//   killsave_driver <folder> open <kind> [full|readonly]: prints the number
//     of lines the screen shows as "lines=<n>", while every write of the
//     temporary store fails as on a full disk, or while the process writes
//     no file it may not write.
int RunStockDocumentScreen(int argc, char **argv);

inline const char *const KillSaveScreenSave = "save";
inline const char *const KillSaveScreenOpen = "open";
inline const char *const KillSaveFullDisk = "full";
inline const char *const KillSaveReadOnly = "readonly";
