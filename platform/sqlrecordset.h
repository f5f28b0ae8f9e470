#pragma once

#include "platform/sqlitedb.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

// A query's rows held in memory with a cursor. An updatable recordset also
// keeps, for the current row, the values as stored and the values set but
// not yet written, so a caller can compare them before the update; Update
// writes one INSERT or one UPDATE (by row id) with bound values.
class SqlRecordset {
public:
    // Runs the query. With updatable set, sql must read from one table; a
    // plain "SELECT * FROM T ..." also carries each row's id, so rows of a
    // table without an ID column can be changed too.
    SqlRecordset(SqliteDatabase &db, const QString &sql, const SqlParams &params, bool updatable);

    int recordCount() const { return static_cast<int>(m_rows.size()); }
    bool eof() const { return m_position >= recordCount(); }
    bool bof() const { return m_position < 0 || recordCount() == 0; }
    int position() const { return m_position; }
    void moveFirst();
    void moveNext();
    void move(int row);

    int fieldCount() const { return static_cast<int>(m_columns.size()); }
    QString fieldName(int index) const { return m_columns.value(index); }
    const QStringList &fieldNames() const { return m_columns; }
    // Case-insensitive, -1 when the query has no such column.
    int fieldIndex(const QString &name) const;
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }

    // The current row's value: the pending value where one was set, else the
    // stored one. Throws DbError at the end of the rows or for a bad name.
    const SqlValue &value(const QString &name) const;
    const SqlValue &value(int index) const;
    // The value as stored (Null for a row being added).
    const SqlValue &originalValue(const QString &name) const;

    bool isUpdatable() const { return m_updatable; }
    QString tableName() const { return m_table; }

    void addNew();
    void setValue(const QString &name, const SqlValue &value);
    bool isNewRow() const { return m_adding; }
    bool hasPending() const { return m_adding || !m_pending.empty(); }
    // The fields set since the last update, in column order.
    QStringList pendingFields() const;
    void update();
    void cancelUpdate();

private:
    void requireRow() const;
    int requireField(const QString &name) const;

    SqliteDatabase &m_db;
    QString m_table;
    bool m_updatable;
    QStringList m_columns;
    QHash<QString, int> m_index; // upper-case name -> column
    std::vector<std::vector<SqlValue>> m_rows;
    std::vector<std::int64_t> m_rowIds;
    bool m_hasRowIds = false;
    int m_position = 0;
    bool m_adding = false;
    std::vector<SqlValue> m_newRow;
    std::map<int, SqlValue> m_pending;
};
