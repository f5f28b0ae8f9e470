/*
 * Steps one history statement through SQLite with as little work around it as possible, giving the
 * benchmarks a row count to compare and a time to measure against.
 */
#pragma once

#include "reportengine/historysteps.h"

#include <QByteArray>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstddef>
#include <vector>

// A report's floor: the statement stepped through SQLite's C interface
// with every column read; its row count.
inline std::size_t floorRead(sqlite3 *db, const HistoryStatement &s) {
    sqlite3_stmt *stmt = nullptr;
    const QByteArray sql = s.sql.toUtf8();
    sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    std::vector<QByteArray> texts;
    for (std::size_t i = 0; i < s.params.size(); ++i) {
        const SqlValue &v = s.params[i];
        if (v.isText()) {
            texts.push_back(v.text().toUtf8());
            // SQLITE_TRANSIENT makes SQLite copy the text at once, so the binding does not depend
            // on the buffer afterwards.
            sqlite3_bind_text(stmt, static_cast<int>(i + 1), texts.back().constData(), -1, SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int64(stmt, static_cast<int>(i + 1), v.integer());
        }
    }
    const int columns = sqlite3_column_count(stmt);
    std::size_t n = 0, bytes = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            // The length is asked for after the text, so it is that of the UTF-8 form just read.
            bytes += static_cast<std::size_t>(sqlite3_column_bytes(stmt, c));
        }
        ++n;
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(bytes);
    return n;
}
