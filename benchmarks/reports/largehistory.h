#pragma once

#include "benchmarks/caches/largeshop.h"

#include <QString>

// The large shop (benchmarks/caches/largeshop.h) with a year of trade in a
// chain of ten shops of unequal size: a million document lines (KCLS) of
// every kind with their headers (CGLS), each row with its recording shop
// (RB) beside its shop (BR): receipts of one to five lines, some to members;
// wholesale and purchases with their returns as open, part-settled and
// settled items (FS 1 receivable, 2 payable); stock receipts, some made from
// a supplier's purchase and some of those short (KJ above SL); issues and
// transfers; stock-takes; sundry items; member top-ups and withdrawals as
// headers without lines; and this shop's daily bank deposit, one code row
// of type 197 a date. The same size always gives the same file. Every
// report benchmark runs on it.
struct LargeHistorySize {
    int lines = 1000000;
    int shops = 10;
    int year = 2026;
    LargeShopSize shop;
};

// Kept in the file's user_version: a file another version of the generator
// wrote holds other rows, so a benchmark never runs on it. Raise it with
// every change to what the generator writes.
constexpr int LargeHistoryVersion = 4;

// Creates the file (it must not exist yet).
void BuildLargeHistory(const QString &path, const LargeHistorySize &size = {});

// The generator version the file at path was written by; 0 for a file of
// none (or of the generator before versions were kept).
int LargeHistoryFileVersion(const QString &path);

// The history a benchmark runs on: the file its --history=FILE argument
// names, else the fallback path; built there first when missing, and built
// anew when another version of the generator wrote it.
QString UseLargeHistory(int argc, char **argv, const QString &fallbackPath, const LargeHistorySize &size = {});

class SqliteDatabase;

// The indexes a start makes when they are missing, made on the history
// (an older file lacks the newer ones), and ANALYZE when any was made, so
// that its statements plan as on a shop's database.
void AddMissingWorkingIndexes(SqliteDatabase &db);
