#include "exchange/copytool.h"

#include "caches/packedtexts.h"
#include "core/controlcharacters.h"
#include "core/database.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/pinyin.h"
#include "core/recordkeys.h"
#include "core/startupvalues.h"
#include "exchange/copycolumns.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

namespace {

const QString SourceName = QStringLiteral("Data/1.db");

[[noreturn]] void fail(const QString &cause) {
    throw SaveFailedError(SaveFailure{CopyFailedText + QLatin1Char('|') + cause, QStringLiteral("*")});
}

QString writeCause() { return QStringLiteral("写入本数据库时出错"); }

QString counterText(const SqlValue &counter) {
    return counter.isNull() ? QStringLiteral("空") : FieldText(counter);
}
QString counterNotWholeCause(const SqlValue &counter) {
    return QStringLiteral("%1 的计数器 KEY1（%2）不是 0 到 %3 的整数")
        .arg(SourceName, counterText(counter))
        .arg(LastKeyCounter);
}

// The source counter as the copy stores it (a text holding a number is
// that number); none when NewKey could not go on from it.
std::optional<std::int64_t> broughtCounter(const SqlValue &counter) {
    if (!counter.isText())
        return UsableKeyCounter(counter);
    bool number = false;
    const double value = counter.text().trimmed().toDouble(&number);
    return number ? UsableKeyCounter(SqlValue(value)) : std::nullopt;
}

enum class Affinity { Whole, Real, Text };

// The declared columns of a table, upper-cased, with their kind of value;
// empty when the table does not exist.
QHash<QString, Affinity> columnsOf(SqliteDatabase &db, const QString &table) {
    QHash<QString, Affinity> columns;
    db.forEachRow(QStringLiteral("PRAGMA table_info(%1)").arg(table), {}, [&](const SqlRow &row) {
        const QString type = row.value(2).text().toUpper();
        Affinity a = Affinity::Text;
        if (type.contains(QLatin1String("INT")))
            a = Affinity::Whole;
        else if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA")) ||
                 type.contains(QLatin1String("DOUB")))
            a = Affinity::Real;
        columns.insert(row.value(1).text().toUpper(), a);
    });
    return columns;
}

// A value as the working column keeps it: a text in a number column is
// its leading number, a number in a text column its number text.
SqlValue asColumn(const SqlValue &value, Affinity affinity) {
    if (value.isNull())
        return value;
    if (affinity == Affinity::Text)
        return value.isText() ? value : SqlValue(FieldText(value));
    if (!value.isText())
        return value;
    const double n = FieldNumber(value);
    if (n == std::floor(n) && std::fabs(n) < 9e15)
        return SqlValue(static_cast<long long>(n));
    return SqlValue(n);
}

// The first value of a query on the shared connection, Null for no row.
SqlValue firstValue(const QString &sql, const SqlParams &params) {
    const SqlResult result = DbConnection()->query(sql, params);
    if (result.rows.empty() || result.rows.front().empty())
        return SqlValue();
    return result.rows.front().front();
}

struct TablePlan {
    const CopyTable *table = nullptr;
    QStringList read;              // the source columns, ID first
    std::vector<int> readIndex;    // per written column: its place in read, -1 for none
    std::vector<int> fromIndex;    // NewRowValue: the written column it repeats
    std::vector<Affinity> types;   // per written column
    QString select;
    QString insert;
    int mice = -1, kd = -1, kh = -1, cs = -1, cb = -1, k1 = -1, rq = -1, dh = -1;
};

TablePlan planOf(const CopyTable &table, const QHash<QString, Affinity> &working) {
    TablePlan plan;
    plan.table = &table;
    plan.read = table.sourceColumns();
    const QStringList written = table.writtenColumns();
    for (int i = 0; i < int(table.columns.size()); ++i) {
        const CopyColumn &c = table.columns[size_t(i)];
        const QString readName = c.rule == CopyRule::SourceAsIs ? c.from : c.name;
        plan.readIndex.push_back(c.rule == CopyRule::Source || c.rule == CopyRule::PartyLevel ||
                                         c.rule == CopyRule::SourceAsIs
                                     ? int(plan.read.indexOf(readName))
                                     : -1);
        plan.fromIndex.push_back(c.rule == CopyRule::NewRowValue ? int(written.indexOf(c.from)) : -1);
        plan.types.push_back(working.value(c.name, Affinity::Text));
    }
    plan.mice = int(written.indexOf(QStringLiteral("MICE")));
    plan.kd = int(written.indexOf(QStringLiteral("KD")));
    plan.kh = int(written.indexOf(QStringLiteral("KH")));
    plan.cs = int(written.indexOf(QStringLiteral("CS")));
    plan.rq = int(written.indexOf(QStringLiteral("RQ")));
    plan.dh = int(written.indexOf(QStringLiteral("DH")));
    plan.cb = int(written.indexOf(QStringLiteral("CB")));
    plan.k1 = int(written.indexOf(QStringLiteral("K1")));
    plan.select = QStringLiteral("SELECT %1 FROM %2 ORDER BY ID").arg(plan.read.join(u','), table.name);
    QStringList marks;
    for (int i = 0; i < written.size(); ++i)
        marks << QStringLiteral("?");
    plan.insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table.name, written.join(u','), marks.join(u','));
    return plan;
}

class Copy {
public:
    Copy(CaptionCounter &caption, CopyPasses passes, std::int64_t shopId)
        : m_caption(caption), m_passes(passes), m_shopId(shopId) {}

    void run() {
        openSource();
        check();
        const SqlValue workingCounter = firstValue(QStringLiteral("SELECT K1 FROM KEY1 ORDER BY ID LIMIT 1"), {});
        for (const TablePlan &plan : m_plans) {
            DbConnection()->execute(QStringLiteral("DELETE FROM ") + plan.table->name);
            copyTable(plan);
            if (plan.table->name == QLatin1String("KEY1"))
                keepCounter(workingCounter);
        }
        checkCounterCoversKeys();
        m_caption.clear();
        relink();
        m_caption.clear();
        lineCosts();
        m_caption.clear();
        headerCosts();
        m_caption.flush();
    }

private:
    void openSource() {
        const QString path = CopySourcePath();
        if (!QFileInfo(path).isFile())
            fail(QStringLiteral("找不到 %1").arg(SourceName));
        std::error_code error;
        if (std::filesystem::equivalent(std::filesystem::path(path.toStdString()),
                                        std::filesystem::path(DbConnection()->path().toStdString()), error))
            fail(QStringLiteral("%1 就是本数据库").arg(SourceName));
        try {
            m_source.open(path, SqliteDatabase::OpenMode::ReadOnly);
        } catch (const DbError &e) {
            fail(e.fileIsNoDatabase() ? QStringLiteral("%1 不是数据库或已损坏").arg(SourceName)
                                      : QStringLiteral("无法打开 %1").arg(SourceName));
        }
    }

    // Every column the lists read in the source, every column they write
    // in the working database, before anything is deleted.
    void check() {
        for (const CopyTable &table : CopyTables()) {
            QHash<QString, Affinity> source;
            try {
                source = columnsOf(m_source, table.name);
            } catch (const DbError &e) {
                fail(e.fileIsNoDatabase() ? QStringLiteral("%1 不是数据库或已损坏").arg(SourceName)
                                          : QStringLiteral("无法读取 %1").arg(SourceName));
            }
            if (source.isEmpty())
                fail(QStringLiteral("%1 缺少表 %2").arg(SourceName, table.name));
            for (const QString &column : table.sourceColumns())
                if (!source.contains(column))
                    fail(QStringLiteral("%1 的 %2 表缺少列 %3").arg(SourceName, table.name, column));
            const QHash<QString, Affinity> working = columnsOf(*DbConnection(), table.name);
            if (working.isEmpty())
                fail(QStringLiteral("本数据库缺少表 %1").arg(table.name));
            for (const QString &column : table.writtenColumns())
                if (!working.contains(column))
                    fail(QStringLiteral("本数据库的 %1 表缺少列 %2").arg(table.name, column));
            m_plans.push_back(planOf(table, working));
        }
        checkSourceCounter();
    }

    // A counter the source brings must be one NewKey can go on from; a
    // source without one (no row, Null) leaves the working counter.
    void checkSourceCounter() {
        SqlValue counter;
        try {
            const SqlResult first = m_source.query(QStringLiteral("SELECT K1 FROM KEY1 ORDER BY ID LIMIT 1"));
            if (!first.rows.empty() && !first.rows.front().empty())
                counter = first.rows.front().front();
        } catch (const DbError &) {
            fail(QStringLiteral("无法读取 %1").arg(SourceName));
        }
        if (!counter.isNull() && !broughtCounter(counter))
            fail(counterNotWholeCause(counter));
    }

    // New keys of this shop go on from the counter: it must not lie below
    // the counter part of any key of this shop's series that was copied
    // (keys of other shops never meet this shop's new ones).
    void checkCounterCoversKeys() {
        const SqlValue stored = firstValue(QStringLiteral("SELECT K1 FROM KEY1 ORDER BY ID LIMIT 1"), {});
        const std::optional<std::int64_t> counter = UsableKeyCounter(stored);
        if (!counter)
            fail(counterNotWholeCause(stored));
        const std::int64_t highest = highestCopiedCounter();
        if (*counter < highest)
            fail(QStringLiteral("%1 的计数器 KEY1（%2）小于复制的编号已用到的 %3")
                     .arg(SourceName)
                     .arg(*counter)
                     .arg(highest));
    }

    // The highest counter part among the copied keys of this shop's series:
    // every K1 and KD of the copied tables and the variant keys of the
    // copied products; -1 for none.
    std::int64_t highestCopiedCounter() const {
        const std::int64_t first = MakeRecordKey(m_shopId, 0);
        const std::int64_t last = MakeRecordKey(m_shopId, 999999);
        QStringList keys;
        for (const TablePlan &plan : m_plans)
            for (const char *column : {"K1", "KD"})
                if (plan.table->name != QLatin1String("KEY1") &&
                    plan.table->writtenColumns().contains(QLatin1String(column)))
                    keys << QStringLiteral("SELECT %1 AS k FROM %2").arg(QLatin1String(column), plan.table->name);
        std::int64_t highest = -1;
        const QString everyKey = keys.join(QStringLiteral(" UNION ALL "));
        const SqlValue top =
            firstValue(QStringLiteral("SELECT MAX(k) FROM (%1) WHERE k BETWEEN ? AND ?").arg(everyKey),
                       {SqlValue(static_cast<long long>(first)), SqlValue(static_cast<long long>(last))});
        if (!top.isNull())
            highest = FieldWhole(top) - first;
        DbConnection()->forEachRow(QStringLiteral("SELECT KCXX FROM ZLCP WHERE KCXX<>''"), {}, [&](const SqlRow &row) {
            for (const VariantEntry &variant : ParseVariantList(FieldText(row.value(0)))) {
                const std::int64_t key = ValWhole(variant.variantKey);
                if (key >= first && key <= last)
                    highest = std::max(highest, key - first);
            }
        });
        return highest;
    }

    void copyTable(const TablePlan &plan) {
        const bool lines = plan.table->name == QLatin1String("KCLS");
        const bool bulkLines = lines && m_passes == CopyPasses::Bulk;
        std::vector<SqlValue> source(size_t(plan.read.size()));
        SqlParams row(plan.table->columns.size());
        try {
            m_source.forEachRow(plan.select, {}, [&](const SqlRow &r) {
                for (int i = 0; i < plan.read.size(); ++i)
                    source[size_t(i)] = r.value(i);
                try {
                    fillRow(plan, source, row);
                    if (bulkLines)
                        relinkLine(plan, row);
                    DbConnection()->execute(plan.insert, row);
                } catch (const SaveFailedError &) {
                    throw;
                } catch (const DbError &) {
                    fail(writeCause());
                }
                if (plan.table->counted)
                    m_caption.step();
            });
        } catch (const SaveFailedError &) {
            throw;
        } catch (const DbError &) {
            fail(QStringLiteral("读取 %1 时出错").arg(SourceName));
        }
    }

    void fillRow(const TablePlan &plan, const std::vector<SqlValue> &source, SqlParams &row) {
        const auto &columns = plan.table->columns;
        for (size_t i = 0; i < columns.size(); ++i) {
            const CopyColumn &c = columns[i];
            const Affinity type = plan.types[i];
            SqlValue v;
            switch (c.rule) {
            case CopyRule::Source:
            case CopyRule::PartyLevel: {
                const SqlValue &s = source[size_t(plan.readIndex[i])];
                v = s.isNull() ? c.fallback : asColumn(s, type);
                break;
            }
            case CopyRule::SourceAsIs: v = asColumn(source[size_t(plan.readIndex[i])], type); break;
            case CopyRule::Constant: v = c.fallback; break;
            case CopyRule::Initials: v = PinyinCode(FieldText(row[size_t(plan.mice)]), PinyinInitials, QString()); break;
            case CopyRule::Syllables:
                v = PinyinCode(FieldText(row[size_t(plan.mice)]), PinyinSyllables, QString());
                break;
            case CopyRule::NewRowValue: v = row[size_t(plan.fromIndex[i])]; break;
            case CopyRule::HeaderNumber:
                // Bulk: relinkLine looks the header up once the line is complete.
                v = m_passes == CopyPasses::Bulk ? SqlValue(QString()) : headerNumber(row[size_t(plan.kd)]);
                break;
            }
            // A header without a level takes its party's (none found: 0).
            if (c.rule == CopyRule::PartyLevel && FieldNumber(v) == 0 && FieldNumber(row[size_t(plan.kh)]) > 0) {
                const SqlValue level = firstValue(QStringLiteral("SELECT FELE FROM ZLKH WHERE K1=? ORDER BY ID LIMIT 1"),
                                                  {row[size_t(plan.kh)]});
                v = level.isNull() ? SqlValue(0) : asColumn(level, type);
            }
            if (c.listText && HasControlCharacter(FieldText(v)))
                fail(QStringLiteral("%1 的 %2 表 ID %3 的 %4 含有控制字符")
                         .arg(SourceName, plan.table->name, FieldText(source[0]), c.name));
            row[i] = std::move(v);
        }
    }

    // The working counter as it stood before the copy, when it is the
    // larger: keys already in the tables the copy keeps are not given again.
    void keepCounter(const SqlValue &before) {
        if (before.isNull())
            return;
        const SqlValue copied = firstValue(QStringLiteral("SELECT K1 FROM KEY1 ORDER BY ID LIMIT 1"), {});
        if (firstValue(QStringLiteral("SELECT COUNT(*) FROM KEY1"), {}).integer() == 0)
            DbConnection()->execute(QStringLiteral("INSERT INTO KEY1 (K1) VALUES (?)"), {before});
        else if (copied.isNull() || FieldNumber(copied) < FieldNumber(before))
            DbConnection()->execute(QStringLiteral("UPDATE KEY1 SET K1=? WHERE ID=(SELECT MIN(ID) FROM KEY1)"), {before});
    }

    // Bulk: the line takes at once what passes 1 and 2 would give it: RQ
    // and DH of the last header with its CS and KD (else its own DT and the
    // number of the first header with its KD), CB the purchase price of its
    // product.
    void relinkLine(const TablePlan &plan, SqlParams &row) {
        const SqlResult header =
            DbConnection()->query(QStringLiteral("SELECT RQ,DH FROM CGLS WHERE CS=? AND KD=? ORDER BY ID DESC LIMIT 1"),
                                  {row[size_t(plan.cs)], row[size_t(plan.kd)]});
        if (!header.rows.empty()) {
            row[size_t(plan.rq)] = header.rows[0][0];
            row[size_t(plan.dh)] = header.rows[0][1];
        } else {
            row[size_t(plan.dh)] = headerNumber(row[size_t(plan.kd)]);
        }
        const double cost = productCost(row[size_t(plan.k1)]);
        row[size_t(plan.cb)] = SqlValue(cost);
        if (cost > 0)
            ++m_linesCosted;
        ++m_lines;
    }

    static SqlValue headerNumber(const SqlValue &kd) {
        return SqlValue(FieldText(firstValue(QStringLiteral("SELECT DH FROM CGLS WHERE KD=? ORDER BY ID LIMIT 1"), {kd})));
    }

    // The default purchase price of the first product with the key, 0 for none.
    static double productCost(const SqlValue &k1) {
        return FieldNumber(firstValue(QStringLiteral("SELECT MRJJ FROM ZLCP WHERE K1=? ORDER BY ID LIMIT 1"), {k1}));
    }

    void steps(std::int64_t n) {
        for (std::int64_t i = 0; i < n; ++i)
            m_caption.step();
    }

    // Pass 1: every line takes RQ and DH of the header with its CS and KD;
    // of several such headers the last one.
    void relink() {
        if (m_passes == CopyPasses::Bulk) {
            steps(2 * firstValue(QStringLiteral("SELECT COUNT(*) FROM CGLS"), {}).integer());
            return;
        }
        DbConnection()->forEachRow(QStringLiteral("SELECT RQ,DH,CS,KD FROM CGLS ORDER BY ID"), {}, [&](const SqlRow &h) {
            DbConnection()->execute(QStringLiteral("UPDATE KCLS SET RQ=?,DH=? WHERE CS=? AND KD=?"),
                                    {h.value(0), h.value(1), h.value(2), h.value(3)});
            m_caption.step();
            m_caption.step();
        });
    }

    // Pass 2: each line's unit cost is its product's purchase price.
    void lineCosts() {
        if (m_passes == CopyPasses::Bulk) {
            steps(m_lines + m_linesCosted);
            return;
        }
        DbConnection()->forEachRow(QStringLiteral("SELECT ID,K1 FROM KCLS ORDER BY ID"), {}, [&](const SqlRow &line) {
            const double cost = productCost(line.value(1));
            if (cost > 0)
                m_caption.step();
            DbConnection()->execute(QStringLiteral("UPDATE KCLS SET CB=? WHERE ID=?"), {SqlValue(cost), line.value(0)});
            m_caption.step();
        });
    }

    // Pass 3: each header's cost is the sum of its lines' (by KD alone); an
    // open amount with a payment text is folded into it as settled.
    void headerCosts() {
        const auto fold = [&](const SqlValue &id, const SqlValue &sd, const SqlValue &ws, const QString &zf,
                              const std::optional<SqlValue> &cost) {
            const double open = FieldNumber(ws);
            if (open == 0 || zf.isEmpty()) {
                if (cost)
                    DbConnection()->execute(QStringLiteral("UPDATE CGLS SET CB=? WHERE ID=?"), {*cost, id});
                return;
            }
            const SqlParams values{SqlValue(FieldNumber(sd) + open), SqlValue(FoldOpenAmount(zf, open)), id};
            if (cost)
                DbConnection()->execute(QStringLiteral("UPDATE CGLS SET SD=?,WS=0,ZF=?,CB=? WHERE ID=?"),
                                        {values[0], values[1], *cost, id});
            else
                DbConnection()->execute(QStringLiteral("UPDATE CGLS SET SD=?,WS=0,ZF=? WHERE ID=?"), values);
            m_caption.step();
        };
        if (m_passes == CopyPasses::Bulk) {
            DbConnection()->execute(
                QStringLiteral("UPDATE CGLS SET CB=ifnull((SELECT SUM(SL*CB) FROM KCLS WHERE KCLS.KD=CGLS.KD),0)"));
            steps(firstValue(QStringLiteral("SELECT COUNT(*) FROM CGLS WHERE CB>0"), {}).integer());
            DbConnection()->forEachRow(QStringLiteral("SELECT ID,SD,WS,ZF FROM CGLS WHERE WS<>0 AND ZF<>'' ORDER BY ID"),
                                       {}, [&](const SqlRow &h) {
                                           fold(h.value(0), h.value(1), h.value(2), FieldText(h.value(3)), std::nullopt);
                                       });
            return;
        }
        DbConnection()->forEachRow(QStringLiteral("SELECT ID,KD,SD,WS,ZF FROM CGLS ORDER BY ID"), {}, [&](const SqlRow &h) {
            SqlValue cost = firstValue(QStringLiteral("SELECT SUM(SL*CB) FROM KCLS WHERE KD=?"), {h.value(1)});
            if (cost.isNull())
                cost = SqlValue(0);
            if (FieldNumber(cost) > 0)
                m_caption.step();
            fold(h.value(0), h.value(2), h.value(3), FieldText(h.value(4)), cost);
        });
    }

    CaptionCounter &m_caption;
    CopyPasses m_passes;
    std::int64_t m_shopId; // whose new keys go on from the counter
    SqliteDatabase m_source;
    std::vector<TablePlan> m_plans;
    std::int64_t m_lines = 0;
    std::int64_t m_linesCosted = 0;
};

} // namespace

QString CopySourcePath() { return Startup().AppPath + SourceName; }

QString FoldOpenAmount(const QString &zf, double ws) {
    const QStringList fields = zf.split(u',');
    QStringList kept;
    bool added = false;
    for (int i = 0; i + 1 < fields.size(); i += 2) {
        const QString &key = fields[i];
        QString amount = fields[i + 1];
        double value = Val(amount);
        if (value != 0 && !added) {
            value += ws;
            amount = NumberText(value);
            added = true;
        }
        if (value != 0)
            kept << key << amount;
    }
    if (fields.size() % 2 == 1)
        kept << fields.last();
    return kept.join(u',');
}

SaveResult<> CopyDatabase(CaptionCounter &caption, CopyPasses passes) {
    // The working database first: without it nothing is tried.
    if (!OpenDB()) {
        ShowMessage(CopyFailedText, QStringLiteral("*"));
        return SaveOutcome::RolledBack;
    }
    SaveRequest request;
    request.failure = SaveFailure{CopyFailedText + QLatin1Char('|') + writeCause(), QStringLiteral("*")};
    const SaveResult<> result = RunSave(request, [&](const SaveContext &context) -> SaveResult<> {
        Copy(caption, passes, context.shopId).run();
        return SaveOutcome::Saved;
    });
    CloseDB();
    caption.flush();
    return result;
}

SaveResult<> Command5_Click(CaptionCounter &caption) {
    if (ShowMessage(CopyQuestionText, QStringLiteral("?")) != 1)
        return SaveOutcome::Unchanged;
    return CopyDatabase(caption);
}
