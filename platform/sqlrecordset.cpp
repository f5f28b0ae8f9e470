#include "platform/sqlrecordset.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

const SqlValue &nullValue() {
    static const SqlValue v;
    return v;
}

QString tableOf(const QString &sql) {
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+([A-Za-z_][A-Za-z0-9_]*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto match = from.match(sql);
    return match.hasMatch() ? match.captured(1) : QString();
}

const QString kRowIdColumn = QStringLiteral("__rowid__");

} // namespace

SqlRecordset::SqlRecordset(SqliteDatabase &db, const QString &sql, const SqlParams &params, bool updatable)
    : m_db(db), m_updatable(updatable) {
    QString text = sql;
    bool withRowId = false;
    if (updatable) {
        m_table = tableOf(sql);
        if (m_table.isEmpty())
            throw DbError(QStringLiteral("updatable query names no table: ") + sql);
        static const QRegularExpression selectStar(QStringLiteral("^\\s*SELECT\\s+\\*\\s+FROM\\b"),
                                                   QRegularExpression::CaseInsensitiveOption);
        if (selectStar.match(sql).hasMatch()) {
            text.replace(selectStar, QStringLiteral("SELECT rowid AS %1, * FROM").arg(kRowIdColumn));
            withRowId = true;
        }
    }
    SqlResult result = db.query(text, params);
    m_columns = result.columns;
    m_hasRowIds = withRowId;
    if (withRowId) {
        m_columns.removeFirst();
        m_rowIds.reserve(result.rows.size());
        for (auto &row : result.rows) {
            m_rowIds.push_back(row.front().integer());
            row.erase(row.begin());
        }
    }
    m_rows = std::move(result.rows);
    for (int i = 0; i < m_columns.size(); ++i) {
        const QString key = m_columns[i].toUpper();
        if (!m_index.contains(key))
            m_index.insert(key, i);
    }
}

void SqlRecordset::moveFirst() {
    cancelUpdate();
    m_position = 0;
}

void SqlRecordset::moveNext() {
    cancelUpdate();
    if (m_position < recordCount())
        ++m_position;
}

void SqlRecordset::move(int row) {
    cancelUpdate();
    m_position = std::clamp(row, 0, recordCount());
}

int SqlRecordset::fieldIndex(const QString &name) const { return m_index.value(name.toUpper(), -1); }

int SqlRecordset::requireField(const QString &name) const {
    const int index = fieldIndex(name);
    if (index < 0)
        throw DbError(QStringLiteral("no field %1 in %2").arg(name, m_table));
    return index;
}

void SqlRecordset::requireRow() const {
    if (!m_adding && eof())
        throw DbError(QStringLiteral("no current row"));
}

const SqlValue &SqlRecordset::value(int index) const {
    requireRow();
    if (index < 0 || index >= fieldCount())
        throw DbError(QStringLiteral("field index out of range"));
    if (const auto it = m_pending.find(index); it != m_pending.end())
        return it->second;
    if (m_adding)
        return m_newRow[static_cast<size_t>(index)];
    return m_rows[static_cast<size_t>(m_position)][static_cast<size_t>(index)];
}

const SqlValue &SqlRecordset::value(const QString &name) const { return value(requireField(name)); }

const SqlValue &SqlRecordset::originalValue(const QString &name) const {
    const int index = requireField(name);
    requireRow();
    if (m_adding)
        return nullValue();
    return m_rows[static_cast<size_t>(m_position)][static_cast<size_t>(index)];
}

void SqlRecordset::addNew() {
    if (!m_updatable)
        throw DbError(QStringLiteral("recordset is read-only"));
    m_pending.clear();
    m_adding = true;
    m_newRow.assign(static_cast<size_t>(fieldCount()), SqlValue());
}

void SqlRecordset::setValue(const QString &name, const SqlValue &value) {
    if (!m_updatable)
        throw DbError(QStringLiteral("recordset is read-only"));
    requireRow();
    m_pending[requireField(name)] = value;
}

QStringList SqlRecordset::pendingFields() const {
    QStringList names;
    for (const auto &[index, value] : m_pending)
        names << m_columns[index];
    return names;
}

void SqlRecordset::cancelUpdate() {
    m_pending.clear();
    m_adding = false;
    m_newRow.clear();
}

void SqlRecordset::update() {
    if (!m_updatable)
        throw DbError(QStringLiteral("recordset is read-only"));
    requireRow();
    SqlParams params;
    QStringList names;
    for (const auto &[index, value] : m_pending) {
        names << m_columns[index];
        params.push_back(value);
    }
    if (m_adding) {
        QString sql;
        if (names.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_table);
        } else {
            QStringList marks;
            for (int i = 0; i < names.size(); ++i)
                marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(m_table, names.join(u','), marks.join(u','));
        }
        m_db.execute(sql, params);
        const std::int64_t rowId = m_db.lastInsertId();
        std::vector<SqlValue> row = m_newRow;
        for (const auto &[index, value] : m_pending)
            row[static_cast<size_t>(index)] = value;
        const int idIndex = fieldIndex(QStringLiteral("ID"));
        if (idIndex >= 0 && !m_pending.contains(idIndex))
            row[static_cast<size_t>(idIndex)] = SqlValue(static_cast<long long>(rowId));
        m_rows.push_back(std::move(row));
        if (m_hasRowIds)
            m_rowIds.push_back(rowId);
        m_position = recordCount() - 1;
    } else if (!m_pending.empty()) {
        QStringList sets;
        for (const QString &name : names)
            sets << name + QStringLiteral("=?");
        QString where;
        if (m_hasRowIds) {
            where = QStringLiteral("rowid=?");
            params.push_back(SqlValue(static_cast<long long>(m_rowIds[static_cast<size_t>(m_position)])));
        } else {
            const int idIndex = fieldIndex(QStringLiteral("ID"));
            if (idIndex < 0)
                throw DbError(QStringLiteral("cannot update a row of %1 without its id").arg(m_table));
            where = QStringLiteral("ID=?");
            params.push_back(m_rows[static_cast<size_t>(m_position)][static_cast<size_t>(idIndex)]);
        }
        m_db.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(m_table, sets.join(u','), where), params);
        auto &row = m_rows[static_cast<size_t>(m_position)];
        for (const auto &[index, value] : m_pending)
            row[static_cast<size_t>(index)] = value;
    }
    m_pending.clear();
    m_adding = false;
    m_newRow.clear();
}
