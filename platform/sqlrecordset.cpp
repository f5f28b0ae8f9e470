/*
 * Keeps a query's whole result in memory as rows with a cursor, and writes edits back to the one
 * table the query reads. For an updatable recordset the SQL text is scanned for that table, and a
 * plain SELECT * is rewritten to fetch the rowid as well, which later picks out the row to change.
 * Edits gather in m_pending by column index until update turns them into an INSERT or UPDATE and
 * copies them into the rows in memory; moving the cursor drops them.
 */
#include "platform/sqlrecordset.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace {

const SqlValue &nullValue() {
    // Static because originalValue returns a reference to it.
    static const SqlValue v;
    return v;
}

// The words of a query outside brackets and comments: names as written
// (quoted names without their quotes), a text literal as "'" and every
// bracket opened at the outer level as one "(".
QStringList outerWords(const QString &sql) {
    // For "SELECT (SELECT 1 FROM b) AS n FROM [a]" the list is SELECT, (, AS, n, FROM, a. The
    // inner FROM is left out, so the first FROM in the list is the outer one.
    QStringList words;
    int depth = 0;
    for (qsizetype i = 0; i < sql.size();) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            // The whole quoted stretch is jumped over, so brackets and keywords inside it count
            // for nothing. Without a closing quote it runs to the end of the text. The literal
            // 'it''s' reads as two side by side, which gives two "'" words.
            const qsizetype end = sql.indexOf(close, i + 1);
            if (depth == 0)
                words << (c == u'\'' ? QStringLiteral("'") : sql.mid(i + 1, (end < 0 ? sql.size() : end) - i - 1));
            i = end < 0 ? sql.size() : end + 1;
        } else if (c == u'-' && sql.mid(i, 2) == u"--") {
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? sql.size() : end + 1;
        } else if (c == u'(') {
            if (depth++ == 0)
                words << QStringLiteral("(");
            ++i;
        } else if (c == u')') {
            // Held at 0, so a stray closing bracket cannot make later outer words look nested.
            depth = std::max(0, depth - 1);
            ++i;
        } else if (c.isLetterOrNumber() || c == u'_') {
            qsizetype end = i;
            while (end < sql.size() && (sql[end].isLetterOrNumber() || sql[end] == u'_'))
                ++end;
            if (depth == 0)
                words << sql.mid(i, end - i);
            i = end;
        } else {
            if (depth == 0 && !c.isSpace())
                words << QString(c);
            ++i;
        }
    }
    return words;
}

// The listed keywords are ones that can follow a table name; without them the WHERE in "FROM t
// WHERE" would pass for an alias. The "(" and "'" marks fail the first-letter test.
bool isIdentifier(const QString &word) {
    static const QStringList keywords = {
        QStringLiteral("WHERE"), QStringLiteral("ORDER"), QStringLiteral("LIMIT"), QStringLiteral("GROUP"),
        QStringLiteral("HAVING"), QStringLiteral("UNION"), QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"),
        QStringLiteral("JOIN"), QStringLiteral("LEFT"), QStringLiteral("RIGHT"), QStringLiteral("FULL"),
        QStringLiteral("INNER"), QStringLiteral("OUTER"), QStringLiteral("CROSS"), QStringLiteral("NATURAL"),
        QStringLiteral("WINDOW"), QStringLiteral("INDEXED"), QStringLiteral("NOT"), QStringLiteral("ON"),
        QStringLiteral("USING")};
    return !word.isEmpty() && (word[0].isLetter() || word[0] == u'_') && !keywords.contains(word.toUpper());
}

bool isWord(const QString &word, const char *keyword) { return word.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0; }

// The one table an updatable query reads. A join, a list of tables, a
// sub-query as the source, a grouping or a compound query has no single
// row to write back: DbError, rather than a guess at the table.
QString updatableTableOf(const QString &sql) {
    const QStringList words = outerWords(sql);
    const auto from = std::find_if(words.cbegin(), words.cend(), [](const QString &w) { return isWord(w, "FROM"); });
    if (from == words.cend() || from + 1 == words.cend() || !isIdentifier(*(from + 1)))
        throw DbError(QStringLiteral("updatable query names no table: ") + sql);
    const QString table = *(from + 1);
    // Moves past an alias, with or without AS, to the word that shows whether the source ends
    // there. "FROM orders o WHERE" stops on WHERE and is accepted; "FROM a, b" stops on the comma
    // and "FROM a JOIN b" on JOIN, and both are refused.
    auto next = from + 2;
    if (next != words.cend() && isWord(*next, "AS"))
        next = next + 1 == words.cend() ? words.cend() : next + 2;
    else if (next != words.cend() && isIdentifier(*next))
        ++next; // an alias
    const bool clauseFollows = next == words.cend() || isWord(*next, "WHERE") || isWord(*next, "ORDER") ||
                               isWord(*next, "LIMIT") || *next == u";";
    // Searches all the words, because UNION or GROUP may come after a WHERE that looks fine by
    // itself.
    const bool compound = std::any_of(words.cbegin(), words.cend(), [](const QString &w) {
        return isWord(w, "UNION") || isWord(w, "INTERSECT") || isWord(w, "EXCEPT") || isWord(w, "GROUP");
    });
    if (!clauseFollows || compound)
        throw DbError(QStringLiteral("an updatable query reads one table only: ") + sql);
    return table;
}

// The constructor takes this column off again by its position, so the name does not show among the
// fields.
const QString kRowIdColumn = QStringLiteral("__rowid__");

// What an updatable query's text says: its table, and the text read with
// the row ids when it selects every column.
struct UpdatableQuery {
    QString table;
    QString text;
    bool withRowId = false;
};

UpdatableQuery updatableQueryOf(const QString &sql) {
    UpdatableQuery q{updatableTableOf(sql), sql, false};
    static const QRegularExpression selectStar(QStringLiteral("^\\s*SELECT\\s+\\*\\s+FROM\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    if (selectStar.match(sql).hasMatch()) {
        // "SELECT * FROM t" becomes "SELECT rowid AS __rowid__, * FROM t". The rowid must come
        // first, as the constructor strips the first column. Any other column list stays as
        // written, and update then needs an ID column.
        q.text.replace(selectStar, QStringLiteral("SELECT rowid AS %1, * FROM").arg(kRowIdColumn));
        q.withRowId = true;
    }
    return q;
}

// A save opens the same few queries once a line: each text is read once
// a thread. A text that names no single table is not kept and throws again.
const UpdatableQuery &knownUpdatableQuery(const QString &sql) {
    // One cache for each thread, so no lock is needed. The returned reference holds only until a
    // later call adds or clears entries, which is why the constructor copies what it needs at
    // once.
    thread_local QHash<QString, UpdatableQuery> known;
    if (const auto it = known.constFind(sql); it != known.cend())
        return *it;
    UpdatableQuery q = updatableQueryOf(sql);
    // Texts made with their values in them would grow it without end.
    if (known.size() >= 512)
        known.clear();
    return *known.insert(sql, std::move(q));
}

} // namespace

// Keeps a reference to db, which must therefore outlive the recordset. The query runs here, so a
// bad text throws from the constructor.
SqlRecordset::SqlRecordset(SqliteDatabase &db, const QString &sql, const SqlParams &params, bool updatable)
    : m_db(db), m_updatable(updatable) {
    QString text = sql;
    bool withRowId = false;
    if (updatable) {
        const UpdatableQuery &q = knownUpdatableQuery(sql);
        m_table = q.table;
        text = q.text;
        withRowId = q.withRowId;
    }
    SqlResult result = db.query(text, params);
    m_columns = result.columns;
    m_hasRowIds = withRowId;
    if (withRowId) {
        m_columns.removeFirst();
        m_rowIds.reserve(result.rows.size());
        // A fetched row (7, 'x') becomes row id 7 and row ('x'). m_rowIds and m_rows stay in step:
        // the same index means the same row in both.
        for (auto &row : result.rows) {
            m_rowIds.push_back(row.front().integer());
            row.erase(row.begin());
        }
    }
    m_rows = std::move(result.rows);
    for (int i = 0; i < m_columns.size(); ++i) {
        const QString key = m_columns[i].toUpper();
        // When two columns share a name, it finds the first; the other is reached by index.
        if (!m_index.contains(key))
            m_index.insert(key, i);
    }
}

void SqlRecordset::moveFirst() {
    // Pending edits are stored by column and not by row, so edits left standing would land on the
    // row moved to.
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
    // One past the last row is a valid position, with no current row. With 3 rows, move(9) gives 3
    // and move(-2) gives 0.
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
    // While a row is being added no current row is needed, so addNew works on an empty result.
    if (!m_adding && eof())
        throw DbError(QStringLiteral("no current row"));
}

const SqlValue &SqlRecordset::value(int index) const {
    requireRow();
    if (index < 0 || index >= fieldCount())
        throw DbError(QStringLiteral("field index out of range"));
    // A pending edit hides the stored value. The reference returned points into the edits or the
    // rows, so copy the value before changing either.
    if (const auto it = m_pending.find(index); it != m_pending.end())
        return it->second;
    if (m_adding)
        return m_newRow[static_cast<size_t>(index)];
    return m_rows[static_cast<size_t>(m_position)][static_cast<size_t>(index)];
}

const SqlValue &SqlRecordset::value(const QString &name) const { return value(requireField(name)); }

// Looks past pending edits to the value as last read or saved; a row being added has none and
// gives NULL.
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
    // Edits begun on the current row are dropped. The position stays, so cancelUpdate leads back
    // to that row.
    m_pending.clear();
    m_adding = true;
    m_newRow.assign(static_cast<size_t>(fieldCount()), SqlValue());
}

void SqlRecordset::setValue(const QString &name, const SqlValue &value) {
    if (!m_updatable)
        throw DbError(QStringLiteral("recordset is read-only"));
    requireRow();
    // Setting a field twice keeps the last value; nothing reaches the database before update.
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
    // Names and values are gathered in one pass, so the nth placeholder gets the nth value.
    for (const auto &[index, value] : m_pending) {
        names << m_columns[index];
        params.push_back(value);
    }
    if (m_adding) {
        QString sql;
        if (names.isEmpty()) {
            // A new row with no field set still has to be inserted, and an empty column list is
            // not valid SQL.
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_table);
        } else {
            QStringList marks;
            for (int i = 0; i < names.size(); ++i)
                marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(m_table, names.join(u','), marks.join(u','));
        }
        m_db.execute(sql, params);
        // Read straight after the insert, before another one on this connection can change it.
        const std::int64_t rowId = m_db.lastInsertId();
        std::vector<SqlValue> row = m_newRow;
        for (const auto &[index, value] : m_pending)
            row[static_cast<size_t>(index)] = value;
        const int idIndex = fieldIndex(QStringLiteral("ID"));
        // An ID the caller did not set is taken from the new rowid. Other unset columns stay NULL
        // in the copy in memory, whatever default the table has.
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
            // Goes last because WHERE follows SET: two edits give "UPDATE t SET NAME=?,QTY=? WHERE
            // rowid=?" with three values.
            params.push_back(SqlValue(static_cast<long long>(m_rowIds[static_cast<size_t>(m_position)])));
        } else {
            const int idIndex = fieldIndex(QStringLiteral("ID"));
            if (idIndex < 0)
                throw DbError(QStringLiteral("cannot update a row of %1 without its id").arg(m_table));
            where = QStringLiteral("ID=?");
            // The stored ID and not the pending one, so the row is found even when the edit
            // changes its ID.
            params.push_back(m_rows[static_cast<size_t>(m_position)][static_cast<size_t>(idIndex)]);
        }
        // The row in memory changes only after this succeeds. When it throws, the edits stay
        // pending and update can be called again.
        m_db.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(m_table, sets.join(u','), where), params);
        auto &row = m_rows[static_cast<size_t>(m_position)];
        for (const auto &[index, value] : m_pending)
            row[static_cast<size_t>(index)] = value;
    }
    m_pending.clear();
    m_adding = false;
    m_newRow.clear();
}
