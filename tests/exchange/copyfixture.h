#pragma once

#include "core/captioncounter.h"
#include "core/database.h"
#include "core/schema.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "exchange/copytool.h"
#include "tests/support/testfolder.h"

#include <QFile>
#include <gtest/gtest.h>

// A fresh program folder with this shop's working database and, beside it,
// Data/1.db made from the same schema; rows go into either by SQL.
class CopyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        EditStartup().OperatorId = 0;
        InitGlobals();
        CloseDB();
        SqliteDatabase source;
        source.open(sourcePath(), SqliteDatabase::OpenMode::Create);
        source.executeScript(WorkingSchemaSql());
    }
    void TearDown() override {
        FailNthWrite(0);
        CloseDB();
    }

    QString sourcePath() const { return folder.dataFile(QStringLiteral("1.db")); }

    void inSource(const QString &statement) const {
        SqliteDatabase source;
        source.open(sourcePath());
        source.executeScript(statement);
    }
    static void inWorking(const QString &statement) {
        ASSERT_TRUE(OpenDB());
        DbConnection()->executeScript(statement);
        CloseDB();
    }

    // The rows of a query, one line each, cells joined by " | ", Null as NULL.
    static QString rowsOf(const QString &query) {
        EXPECT_TRUE(OpenDB());
        QStringList lines;
        DbConnection()->forEachRow(query, {}, [&](const SqlRow &row) {
            QStringList cells;
            for (int c = 0; c < row.columnCount(); ++c) {
                const SqlValue v = row.value(c);
                cells << (v.isNull() ? QStringLiteral("NULL") : FieldText(v));
            }
            lines << cells.join(QStringLiteral(" | "));
        });
        CloseDB();
        return lines.join(u'\n');
    }

    // Every row of the tables the tools write, ZLK1 and the journal too.
    static QString footprint() {
        QStringList parts;
        for (const char *table : {"KEY1", "ZLCP", "ZLKH", "ZLYG", "CGLS", "KCLS", "ZLK1", "DWUP"})
            parts << rowsOf(QStringLiteral("SELECT * FROM ") + QLatin1String(table));
        return parts.join(QStringLiteral("\n--\n"));
    }

    // A counter that shows every step; shown holds what it showed.
    CaptionCounter counter(const QString &caption = QStringLiteral("复制数据")) {
        shown = QStringList{caption};
        return CaptionCounter(caption, [this](const QString &text) { shown << text; }, 0);
    }
    // The caption at each clear, then at the end: the count of the tables,
    // then of each pass.
    QStringList passCounts(const CaptionCounter &caption) const {
        QStringList counts;
        for (int i = 1; i < shown.size(); ++i)
            if (shown[i].isEmpty())
                counts << shown[i - 1];
        counts << caption.text();
        return counts;
    }

    TestProgramFolder folder;
    QStringList shown;
};
