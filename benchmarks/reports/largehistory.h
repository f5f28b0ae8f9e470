#pragma once

#include <QString>

// The large shop (benchmarks/caches/largeshop.h) with a year of trade in a
// chain of ten shops of unequal size: a million document lines (KCLS) of
// every kind with their headers (CGLS): receipts of one to five lines, some
// to members, wholesale, purchases, stock receipts, issues and transfers,
// stock-takes, open and settled items; member top-ups and withdrawals and
// each shop's daily deposit as headers without lines. The same size always
// gives the same file. Every report benchmark runs on it.
struct LargeHistorySize {
    int lines = 1000000;
    int shops = 10;
    int year = 2026;
};

// Creates the file (it must not exist yet).
void BuildLargeHistory(const QString &path, const LargeHistorySize &size = {});

// The history a benchmark runs on: the file its --history=FILE argument
// names, else the fallback path; built there first when missing.
QString UseLargeHistory(int argc, char **argv, const QString &fallbackPath);
