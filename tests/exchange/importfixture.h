/*
 * Gives an import test a program state with its caches loaded and a grid to import from. layOut
 * shapes the grid for a kind and remembers that kind, paste writes clipboard text into it, and run
 * and tags rely on the remembered kind, so layOut comes first. The two footprints boil the
 * database and the caches down to short strings that a test can compare before and after a run.
 */
#pragma once

#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/database.h"
#include "core/gridsetup.h"
#include "core/numbers.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "exchange/importlayout.h"
#include "exchange/importrun.h"
#include "exchange/pastetext.h"
#include "platform/gridmodel.h"
#include "tests/support/testfolder.h"

#include <gtest/gtest.h>

// A fresh program folder (this shop 本店, the administrator logged in, the
// four caches loaded) and the wizard's grid of a kind, 30 data rows.
class ImportFixture : public ::testing::Test {
protected:
    void SetUp() override {
        EditStartup().OperatorId = AdministratorId;
        InitGlobals();
        CloseDB();
        loadCaches();
    }
    // GoogleTest calls this even when a fatal assertion ended the test early, so the setting is
    // put back to 0 in that case too.
    void TearDown() override { FailNthWrite(0); }

    static void loadCaches() {
        Load_ZLK1Cache();
        Load_ZLYGCache();
        Load_ZLKHCache();
        Load_ZLCPCache();
    }

    void layOut(ImportKind kind, int rows = 31) {
        m_kind = kind;
        // Cutting back to the caption row first keeps cells of an earlier layout out when a test
        // lays out several kinds in turn.
        grid.setRows(1);
        grid.setRows(rows);
        grid.setCols(ImportColumnCount(kind));
        ApplyImportLayout(grid, PlanImportLayout(kind, grid.cols(), 1000));
    }

    void paste(const QString &text, int row = 1, int col = 1) {
        PasteBlock(grid, row, col, ParsePastedBlock(text), 1000000);
    }

    ImportSummary run() { return RunImport(grid, m_kind); }

    static void sql(const QString &statement, const SqlParams &params = {}) { ExecuteSQL(statement, true, params); }
    static QString value(const QString &query, const SqlParams &params = {}) { return QueryValue(query, true, params); }
    static std::int64_t number(const QString &query, const SqlParams &params = {}) {
        return ValWhole(value(query, params));
    }

    // Every row of the tables an import writes, and the counters.
    static QString databaseFootprint() {
        // Each table reads as count/highest ID. ifnull matters for an empty table: its MAX is
        // null, which would turn the whole concatenation null instead of giving 0/0.
        QStringList parts;
        for (const char *table : {"ZLK1", "ZLYG", "ZLKH", "ZLCP", "DWUP", "KEY1"})
            parts << value(QStringLiteral("SELECT COUNT(*)||'/'||ifnull(MAX(ID),0) FROM ") + QLatin1String(table));
        // An update in place changes neither count nor highest ID, so the counters are read by
        // value.
        parts << value(QStringLiteral("SELECT K1 FROM KEY1"));
        parts << value(QStringLiteral("SELECT N2 FROM ZLK1 WHERE Z0=101 AND S1 LIKE 'GH%'"));
        return parts.join(u' ');
    }

    // The four caches as counts and their last entries' keys.
    static QString cacheFootprint() {
        const auto last = [](auto &cache) {
            // The caches count from 1, so the last entry sits at count(); an empty cache gives 0:0
            // without being indexed.
            return QStringLiteral("%1:%2").arg(cache.count()).arg(cache.count() > 0 ? cache[cache.count()].K1 : 0);
        };
        QString gh;
        for (int i = 1; i <= Codes().count(); ++i)
            if (Codes()[i].Z0 == 101 && Codes()[i].S1.startsWith(QStringLiteral("GH")))
                gh = QString::number(Codes()[i].N2);
        return QStringList{last(Codes()), last(Employees()), last(Members()), last(Products()), gh}.join(u' ');
    }

    QString tags(int row) const {
        QStringList t;
        for (int c = 0; c < ImportColumnCount(m_kind); ++c)
            t << grid.tag(row, c);
        return t.join(u'|');
    }

    TestProgramFolder folder;
    GridModel grid;
    ImportKind m_kind = ImportKind::None;
};
