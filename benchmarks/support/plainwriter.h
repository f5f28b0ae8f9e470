/*
 * A base for benchmark floors that write through SQLite directly. A derived class gets its
 * statements from prepare, fills them with bind and text and runs them with step, which leaves
 * each ready for the next row. Failures in opening, preparing and stepping are thrown as
 * std::runtime_error with SQLite's message.
 */
#pragma once

// The floor of a save benchmark: a plain SQLite connection opened as the
// program opens its database (WAL, synchronous FULL), the statements a
// floor prepares (finalized with it) and the journal row every save writes.

#include <QByteArray>
#include <QString>
#include <sqlite3.h>

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <vector>

class PlainWriter {
public:
    explicit PlainWriter(const QString &file) {
        check(sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr));
        sqlite3_busy_timeout(m_db, 5000);
        check(sqlite3_exec(m_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr));
        m_journal = prepare("INSERT INTO DWUP (SS) VALUES (?)");
    }
    ~PlainWriter() {
        // Statements go before the connection; sqlite3_close_v2 would otherwise keep it open until
        // the last one is finalized.
        for (sqlite3_stmt *s : m_statements)
            sqlite3_finalize(s);
        sqlite3_close_v2(m_db);
    }
    PlainWriter(const PlainWriter &) = delete;
    PlainWriter &operator=(const PlainWriter &) = delete;

protected:
    sqlite3_stmt *prepare(const char *sql) {
        sqlite3_stmt *s = nullptr;
        check(sqlite3_prepare_v2(m_db, sql, -1, &s, nullptr));
        m_statements.push_back(s);
        return s;
    }
    // SQLite counts parameters from 1: three values with first 2 fill parameters 2, 3 and 4.
    static void bind(sqlite3_stmt *s, std::initializer_list<std::int64_t> values, int first) {
        for (std::int64_t v : values)
            sqlite3_bind_int64(s, first++, v);
    }
    static void text(sqlite3_stmt *s, int index, const QString &value) {
        const QByteArray utf8 = value.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is gone before the statement is
        // stepped.
        sqlite3_bind_text(s, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    }
    void journal(const QString &change) {
        text(m_journal, 1, change);
        step(m_journal);
    }
    void step(sqlite3_stmt *s) {
        // For statements that return no rows: a row counts as a failure. The reset keeps the
        // bindings, so a parameter not bound again keeps its last value.
        if (sqlite3_step(s) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        sqlite3_reset(s);
    }
    void check(int rc) const {
        if (rc != SQLITE_OK)
            throw std::runtime_error(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
    }

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_journal = nullptr;

private:
    std::vector<sqlite3_stmt *> m_statements;
};
