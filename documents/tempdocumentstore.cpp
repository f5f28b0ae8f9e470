/*
 * Keeps at most one unfinished document of each stored kind in a SQLite file, the header in
 * columns and the lines packed into one text. A save turns the screen's header and grid into a row
 * that is inserted or updated by kind; a read splits the text back into lines. Writing, reading
 * and deleting each open their own connection and answer a failure with false or nothing instead
 * of an exception. Failed deletions are remembered in memory and retried first, so they decide
 * whether the next read or write of that kind goes ahead.
 */
#include "documents/tempdocumentstore.h"

#include "core/database.h"
#include "core/databasebuilder.h"
#include "core/documentheader.h"
#include "core/documentkindrules.h"
#include "core/linerow.h"
#include "core/numbers.h"
#include "core/schema.h"
#include "core/startupvalues.h"
#include "documents/stockdocumentscreen.h"
#include "platform/gridmodel.h"
#include "platform/sqlitedb.h"
#include "ui/screenhost.h"

#include <QFile>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <array>
#include <exception>

namespace {

// A write waits this long for another connection's lock, then gives up:
// typing never waits on the store.
constexpr int BusyMilliseconds = 200;

// The stored form: records one per grid row separated by a line break,
// fields by a tab; a backslash, tab or line break inside a cell text is
// written as \\, \t or \n.
constexpr QChar RecordEnd = u'\n';
constexpr QChar FieldEnd = u'\t';
constexpr QChar Escape = u'\\';

// Leaves no raw tab or line break inside a field, which is what lets UnpackLines split the text on
// those two characters alone. The backslash must be escaped as well, or a cell that really holds
// \t would come back as a tab.
void appendEscaped(QString &to, const QString &text) {
    // Most texts hold nothing to escape and go in whole.
    if (std::none_of(text.cbegin(), text.cend(),
                     [](QChar c) { return c == Escape || c == FieldEnd || c == RecordEnd; })) {
        to += text;
        return;
    }
    for (const QChar c : text) {
        if (c == Escape)
            to += QStringLiteral("\\\\");
        else if (c == FieldEnd)
            to += QStringLiteral("\\t");
        else if (c == RecordEnd)
            to += QStringLiteral("\\n");
        else
            to += c;
    }
}

// The fields of one record of each kind.
int fieldCountOf(DocumentKind kind) {
    // These counts must match what packedLinesOf and PackLines write, since UnpackLines drops a
    // record with another count. All start with mark, highlight, product key and variant key; a
    // movement adds the quantity, a priced line also the price, a counted line four fields of its
    // own. The largest count, 8, is also the size of the array in UnpackLines, and 0 marks a kind
    // that is not stored.
    switch (KindRulesOf(kind).lines) {
    case LineShape::Priced: return 6;
    case LineShape::Movement: return 5;
    case LineShape::Counted: return 8;
    case LineShape::Retail:
    case LineShape::None: break;
    }
    return 0;
}

QString flagText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// Anything but exactly 0 or 1 is refused and leaves the flag as it was, so the caller can reject
// the whole record.
bool readFlag(const QString &text, bool &on) {
    if (text != QStringLiteral("0") && text != QStringLiteral("1"))
        return false;
    on = text == QStringLiteral("1");
    return true;
}

// Empty, non-numeric or overflowing text answers false.
bool readWhole(const QString &text, std::int64_t &value) {
    bool ok = false;
    value = text.toLongLong(&ok);
    return ok;
}

// The header columns each kind writes; the others keep the values a new
// row takes.
QStringList headerColumnsOf(DocumentKind kind) {
    // The names serve twice in writeRow: they choose which values an insert takes from the
    // document and which columns an update overwrites. A header value of a kind reaches the store
    // only if its column is listed here.
    switch (kind) {
    case DocumentKind::StockTake: return {"RQ", "YG", "BR", "FS", "TR", "BZ", "KD"};
    case DocumentKind::StockIn: return {"RQ", "YG", "BZ", "S0", "S1", "S2", "S3", "KD"};
    case DocumentKind::StockOut: return {"RQ", "YG", "BZ", "S0", "S1", "S2", "KD"};
    case DocumentKind::Wholesale: return {"RQ", "YG", "QT", "BZ", "KD"};
    case DocumentKind::Purchase: return {"RQ", "YG", "QT", "QS", "BZ", "KD"};
    default: return {};
    }
}

bool isStoredKind(DocumentKind kind) { return fieldCountOf(kind) > 0; }

// The table as this program writes it: with the document's key.
bool hasCurrentTable(SqliteDatabase &db) {
    // A missing table yields no column rows either, so it counts as not current just like a table
    // without KD.
    return !db.query(QStringLiteral("SELECT 1 FROM pragma_table_info('PDRKCK') WHERE name='KD'")).rows.empty();
}

// Created on first use; an empty function means that no hook is set.
std::function<void(TempStoreWrite)> &writeHook() {
    static std::function<void(TempStoreWrite)> hook;
    return hook;
}

// The hook is looked up again when a write happens, so one replaced or cleared after this call is
// respected.
void hookWrites(SqliteDatabase &db, TempStoreWrite what) {
    if (writeHook())
        db.setWriteHook([what] {
            if (writeHook())
                writeHook()(what);
        });
}

void openOnce(SqliteDatabase &db, const QString &path) {
    db.open(path, SqliteDatabase::OpenMode::ReadWrite, {}, SqliteDatabase::Synchronous::Normal);
    db.setBusyTimeout(BusyMilliseconds);
}

// Runs one operation of the store, keeping its failures: a failed one
// answers fallback.
template <typename Result, typename Work>
Result contained(Result fallback, Work work) {
    // A lock that outlasts the busy time, a file that cannot be opened and a failing statement all
    // end as the fallback, so callers cannot tell them apart.
    try {
        return work();
    } catch (const std::exception &) {
        return fallback;
    } catch (...) {
        return fallback;
    }
}

// The stored form of a document's lines.
QString packedLinesOf(DocumentKind kind, const QList<TempDocumentLine> &lines) {
    // Must give the same text as PackLines, because both end up in the same column and are read by
    // UnpackLines. With | for the tab, a highlighted priced line of product 12, variant 7,
    // quantity 3 and price 9.5 without a mark becomes 0|1|12|7|3|9.5. The separator goes before
    // every record but the first, so there is no trailing line break.
    QString packed;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const TempDocumentLine &l = lines[i];
        if (i > 0)
            packed += RecordEnd;
        packed += NumberText(static_cast<std::int64_t>(l.mark));
        packed += FieldEnd;
        packed += flagText(l.highlighted);
        packed += FieldEnd;
        appendEscaped(packed, l.productKey);
        packed += FieldEnd;
        appendEscaped(packed, l.variantKey);
        packed += FieldEnd;
        if (KindRulesOf(kind).counted()) {
            appendEscaped(packed, l.counted);
            packed += FieldEnd;
            appendEscaped(packed, l.countedTotal);
            packed += FieldEnd;
            packed += NumberText(l.groupMark);
            packed += FieldEnd;
            packed += flagText(l.addedByAllProducts);
            continue;
        }
        appendEscaped(packed, l.quantity);
        if (KindRulesOf(kind).priced()) {
            packed += FieldEnd;
            appendEscaped(packed, l.price);
        }
    }
    return packed;
}

// The lines of a grid as the store keeps them.
QList<TempDocumentLine> linesOf(DocumentKind kind, const GridModel &grid) {
    QList<TempDocumentLine> out;
    if (!isStoredKind(kind))
        return out;
    out.reserve(grid.rows());
    // Row 0 holds the headings and is not stored.
    for (int r = 1; r < grid.rows(); ++r) {
        const ConstLineRow row(grid, kind, r);
        TempDocumentLine l;
        const RowFlag flag = row.rowFlag();
        // Any flag other than Mark and Pink is stored as 0 and cannot be told from no flag when
        // read back; PackLines uses the same numbers.
        l.mark = flag == RowFlag::Mark ? 1 : flag == RowFlag::Pink ? 2 : 0;
        l.highlighted = row.highlighted();
        l.productKey = row.productKeyText();
        l.variantKey = row.variantKeyText();
        if (KindRulesOf(kind).counted()) {
            l.counted = row.countedText();
            l.countedTotal = row.countedTotalText();
            l.groupMark = ValWhole(row.groupMarkText());
            l.addedByAllProducts = row.addedByAllProducts();
        } else {
            l.quantity = row.quantityText();
            l.price = row.priceText();
        }
        out << l;
    }
    return out;
}

} // namespace

// The folder is joined on without a separator, so AppPath has to end in one.
QString TempDocumentPath() { return Startup().AppPath + QStringLiteral("Data/Linshi.db"); }

void OpenTempDocumentStore(SqliteDatabase &db, const QString &path) {
    if (!QFile::exists(path))
        EnsureTemporaryDatabase(path);
    try {
        openOnce(db, path);
    } catch (const DbError &e) {
        // Only a file that is no database is made again. Other errors, such as a lock held
        // elsewhere, go up to the caller, so a good file is not replaced because it was busy.
        if (!e.fileIsNoDatabase())
            throw;
        // Scratch data: a damaged file is made again.
        EnsureTemporaryDatabase(path);
        openOnce(db, path);
    }
    if (!hasCurrentTable(db)) {
        // The connection is closed before the file is set up again, and a fresh one is opened on
        // the result.
        db.close();
        EnsureTemporaryDatabase(path);
        openOnce(db, path);
    }
}

namespace {

// The header columns of a screen's document; no lines.
TempDocument headerOf(DocumentKind kind, const DocumentHeader &header, const GridModel &lines) {
    // Fields a kind does not set keep their defaults. The same field means different things by
    // kind: s0 is the method's key for stock-in but the shop's key for stock-out, so a stored
    // header can only be read with its kind known. The document key is left out here;
    // SaveTempDocument fills it in.
    TempDocument d;
    d.date = header.date.caption;
    d.employee = header.employee.key();
    d.remark = header.remark.caption;
    switch (kind) {
    case DocumentKind::StockTake:
        d.shop = header.shop.key();
        d.method = header.method.key();
        d.activeRow = lines.activeRow();
        break;
    case DocumentKind::StockIn:
        d.s0 = NumberText(header.method.key());
        d.s1 = NumberText(Val(header.method.caption));
        // The tag is kept as text rather than as a key number, so an empty tag stays distinct from
        // 0.
        d.s2 = header.source.tag;
        d.s3 = header.source.caption;
        break;
    case DocumentKind::StockOut:
        d.s0 = NumberText(header.shop.key());
        d.s1 = NumberText(header.secondShop.key());
        d.s2 = NumberText(header.method.key());
        break;
    case DocumentKind::Purchase:
        d.partyFlag = 1;
        d.party = header.party.key();
        break;
    case DocumentKind::Wholesale: d.party = header.party.key(); break;
    default: break;
    }
    return d;
}

} // namespace

// Takes a copy in memory without touching the store; its document key keeps the default.
TempDocument TempDocumentOf(DocumentKind kind, const DocumentHeader &header, const GridModel &lines) {
    TempDocument d = headerOf(kind, header, lines);
    d.lines = linesOf(kind, lines);
    return d;
}

QString PackLines(DocumentKind kind, const GridModel &lines) {
    // Straight from the cells, in the form packedLinesOf writes: a long
    // grid is stored after every change.
    QString packed;
    if (!isStoredKind(kind))
        return packed;
    // The 32 characters a row are only a guess to save reallocations; longer rows still fit.
    packed.reserve(static_cast<qsizetype>(lines.rows()) * 32);
    const bool priced = KindRulesOf(kind).priced();
    for (int r = 1; r < lines.rows(); ++r) {
        const ConstLineRow row(lines, kind, r);
        if (r > 1)
            packed += RecordEnd;
        const RowFlag flag = row.rowFlag();
        packed += flag == RowFlag::Mark ? u'1' : flag == RowFlag::Pink ? u'2' : u'0';
        packed += FieldEnd;
        packed += row.highlighted() ? u'1' : u'0';
        packed += FieldEnd;
        appendEscaped(packed, row.productKeyText());
        packed += FieldEnd;
        appendEscaped(packed, row.variantKeyText());
        packed += FieldEnd;
        if (KindRulesOf(kind).counted()) {
            appendEscaped(packed, row.countedText());
            packed += FieldEnd;
            appendEscaped(packed, row.countedTotalText());
            packed += FieldEnd;
            // The mark has to come out as plain digits, because UnpackLines reads it as a whole
            // number and drops the record when that fails.
            AppendFullNumberText(packed, static_cast<double>(ValWhole(row.groupMarkText())));
            packed += FieldEnd;
            packed += row.addedByAllProducts() ? u'1' : u'0';
            continue;
        }
        appendEscaped(packed, row.quantityText());
        if (priced) {
            packed += FieldEnd;
            appendEscaped(packed, row.priceText());
        }
    }
    return packed;
}

QList<TempDocumentLine> UnpackLines(DocumentKind kind, const QString &packed) {
    QList<TempDocumentLine> out;
    const int wanted = fieldCountOf(kind);
    // Empty text is normal: a document first stored by a header-only write has no lines yet.
    if (wanted == 0 || packed.isEmpty())
        return out;
    out.reserve(packed.count(RecordEnd) + 1);
    // The fields of the record being read; a record with more or fewer
    // than its kind's is passed over.
    std::array<QString, 8> fields;
    int count = 0;
    // Closes the record at a line break or at the end of the text. A wrong field count, mark, flag
    // or group mark drops this record alone, and reading goes on with the next one.
    const auto endRecord = [&] {
        if (count == wanted) {
            TempDocumentLine line;
            bool ok = fields[0] == QStringLiteral("0") || fields[0] == QStringLiteral("1") ||
                      fields[0] == QStringLiteral("2");
            line.mark = fields[0].toInt();
            ok = ok && readFlag(fields[1], line.highlighted);
            // Moving the texts out is fine, because a record is only used when its count matches,
            // and by then every slot it uses has been filled anew.
            line.productKey = std::move(fields[2]);
            line.variantKey = std::move(fields[3]);
            if (KindRulesOf(kind).counted()) {
                line.counted = std::move(fields[4]);
                line.countedTotal = std::move(fields[5]);
                ok = ok && readWhole(fields[6], line.groupMark) && readFlag(fields[7], line.addedByAllProducts);
            } else {
                line.quantity = std::move(fields[4]);
                if (wanted == 6)
                    line.price = std::move(fields[5]);
            }
            if (ok)
                out.push_back(std::move(line));
        }
        count = 0;
    };
    const qsizetype n = packed.size();
    // The loop ends only when a field reaches the end of the text, not when i does. So a priced
    // record ending in a tab, 0|0|12|7|3| with | for the tab, takes one more turn with i equal to
    // n and gets its sixth field, an empty price. Stopping at i equal to n would leave five fields
    // and lose the line.
    for (qsizetype i = 0;;) {
        // A field runs to the next tab or line break; most hold no escape
        // and are cut out whole.
        qsizetype j = i;
        while (j < n && packed[j] != FieldEnd && packed[j] != RecordEnd && packed[j] != Escape)
            ++j;
        QString field = j > i ? packed.mid(i, j - i) : QString();
        // Entered only when the plain run stopped at a backslash. For a\tb the run has cut out a,
        // the pair adds a real tab and b follows.
        while (j < n && packed[j] != FieldEnd && packed[j] != RecordEnd) {
            const QChar c = packed[j];
            if (c == Escape && j + 1 < n) {
                const QChar next = packed[++j];
                // A character other than t and n stands for itself, which is how a doubled
                // backslash turns back into one.
                field += next == u't' ? FieldEnd : next == u'n' ? RecordEnd : next;
            } else {
                field += c; // a backslash at the very end stays as it is
            }
            ++j;
        }
        // Surplus fields are counted but not stored, so an overlong record cannot write past the
        // array and still fails the count check.
        if (count < wanted)
            fields[static_cast<std::size_t>(count)] = std::move(field);
        ++count;
        if (j >= n) {
            endRecord();
            break;
        }
        if (packed[j] == RecordEnd)
            endRecord();
        i = j + 1;
    }
    return out;
}

namespace {

// The temporary documents of saved documents that could not be deleted
// (store and kind): deleted before the store next reads or writes that
// kind, so a saved document never comes back as a new one.
QSet<QString> &owedDeletions() {
    // Held for the life of the process and not written to disk.
    static QSet<QString> owed;
    return owed;
}
// The path is part of the key so that the same kind in two stores is owed separately.
QString owedKey(DocumentKind kind, const QString &path) {
    return path + u'#' + QString::number(static_cast<int>(kind));
}
// True when nothing is owed or the retry has just worked; DeleteTempDocument takes the entry out
// of the set itself. While the retry fails, the entry stays and the caller must not use the row.
bool settleOwedDeletion(DocumentKind kind, const QString &path) {
    return !owedDeletions().contains(owedKey(kind, path)) || DeleteTempDocument(kind, path);
}

bool writeRow(DocumentKind kind, const TempDocument &d, const QString &packed, bool headerOnly, const QString &path) {
    // Writing over a row still owed a deletion would mix two documents, since a header-only write
    // keeps the lines already stored there.
    if (!isStoredKind(kind) || !settleOwedDeletion(kind, path))
        return false;
    return contained(false, [&] {
        const QStringList mine = headerColumnsOf(kind);
        // Gives a column outside the kind's list its blank or zero value for a new row. An
        // existing row keeps what it has there, because the update names only the listed columns.
        const auto pick = [&mine](const char *column, SqlValue value, SqlValue created) {
            return mine.contains(QLatin1String(column)) ? value : created;
        };
        const SqlValue zero(std::int64_t(0));
        const SqlValue blank(QString{});
        // The order must follow the column list of the INSERT below, as the values are bound by
        // position.
        const SqlParams params = {
            SqlValue(static_cast<std::int64_t>(kind)),
            pick("RQ", SqlValue(d.date), blank),
            pick("YG", SqlValue(d.employee), zero),
            pick("BR", SqlValue(d.shop), zero),
            pick("FS", SqlValue(d.method), zero),
            pick("QT", SqlValue(d.party), zero),
            pick("QS", SqlValue(d.partyFlag), zero),
            pick("TR", SqlValue(d.activeRow), zero),
            pick("BZ", SqlValue(d.remark), blank),
            pick("S0", SqlValue(d.s0), blank),
            pick("S1", SqlValue(d.s1), blank),
            pick("S2", SqlValue(d.s2), blank),
            pick("S3", SqlValue(d.s3), blank),
            headerOnly ? blank : SqlValue(packed),
            pick("KD", SqlValue(d.documentKey), zero),
        };
        // Here excluded stands for the values the insert tried to store. Leaving SP out of a
        // header-only update is what keeps the stored lines; when the row is new, its lines start
        // blank.
        QStringList updates;
        for (const QString &column : mine)
            updates << column + QStringLiteral("=excluded.") + column;
        if (!headerOnly)
            updates << QStringLiteral("SP=excluded.SP");
        SqliteDatabase db;
        OpenTempDocumentStore(db, path);
        // Set after opening, so that statements run while the store is being prepared do not reach
        // the hook.
        hookWrites(db, TempStoreWrite::Row);
        db.execute(QStringLiteral("INSERT INTO PDRKCK (CS,RQ,YG,BR,FS,QT,QS,TR,BZ,S0,S1,S2,S3,SP,KD) "
                                  "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?) ON CONFLICT(CS) DO UPDATE SET ") +
                       updates.join(u','),
                   params);
        db.close();
        return true;
    });
}

} // namespace

// Packs the lines only when they will be stored; a header-only call ignores them even if the
// document has some.
bool WriteTempDocument(DocumentKind kind, const TempDocument &document, bool headerOnly, const QString &path) {
    return writeRow(kind, document, headerOnly ? QString() : packedLinesOf(kind, document.lines), headerOnly, path);
}

std::optional<TempDocument> ReadTempDocument(DocumentKind kind, const QString &path) {
    if (!isStoredKind(kind) || !settleOwedDeletion(kind, path))
        return std::nullopt;
    return contained(std::optional<TempDocument>{}, [&]() -> std::optional<TempDocument> {
        SqliteDatabase db;
        OpenTempDocumentStore(db, path);
        const SqlResult result =
            db.query(QStringLiteral("SELECT RQ,YG,BR,FS,QT,QS,TR,BZ,S0,S1,S2,S3,SP,KD FROM PDRKCK WHERE CS=?"),
                     {SqlValue(static_cast<std::int64_t>(kind))});
        db.close();
        // No row for the kind gives the same empty answer as a failed read.
        if (result.rows.size() != 1)
            return std::nullopt;
        const std::vector<SqlValue> &v = result.rows.front();
        // The indexes follow the column order of the SELECT above, so a column added in its middle
        // shifts every later one.
        const auto whole = [&v](int i) { return ValWhole(FieldText(v[static_cast<size_t>(i)])); };
        const auto text = [&v](int i) { return FieldText(v[static_cast<size_t>(i)]); };
        TempDocument d;
        d.date = text(0);
        d.employee = whole(1);
        d.shop = whole(2);
        d.method = whole(3);
        d.party = whole(4);
        d.partyFlag = whole(5);
        d.activeRow = whole(6);
        d.remark = text(7);
        d.s0 = text(8);
        d.s1 = text(9);
        d.s2 = text(10);
        d.s3 = text(11);
        // Records that cannot be read are skipped, so the document may hold fewer lines than were
        // stored.
        d.lines = UnpackLines(kind, text(12));
        d.documentKey = whole(13);
        return d;
    });
}

bool DeleteTempDocument(DocumentKind kind, const QString &path) {
    if (!isStoredKind(kind))
        return false;
    // Deleting where no row exists also succeeds, so a caller need not check first.
    const bool deleted = contained(false, [&] {
        SqliteDatabase db;
        OpenTempDocumentStore(db, path);
        hookWrites(db, TempStoreWrite::Deletion);
        db.execute(QStringLiteral("DELETE FROM PDRKCK WHERE CS=?"), {SqlValue(static_cast<std::int64_t>(kind))});
        db.close();
        return true;
    });
    // Every outcome updates the owed set: success clears an earlier debt, failure records one that
    // the next read or write of this kind must settle. No debt is checked on the way in, which
    // keeps the retry from calling itself.
    if (deleted)
        owedDeletions().remove(owedKey(kind, path));
    else
        owedDeletions().insert(owedKey(kind, path));
    return deleted;
}

// Drops the debts without carrying out the deletions, so rows still in the store become readable
// again.
void ForgetOwedTempDocumentDeletions() { owedDeletions().clear(); }

// Passing an empty function turns the reports off.
void SetTempDocumentWriteHook(std::function<void(TempStoreWrite)> hook) { writeHook() = std::move(hook); }

namespace {

// Null for a kind that is not stored or has no document screen.
StockDocumentScreen *stockScreenOf(DocumentKind kind) {
    const std::optional<ScreenId> id = DocumentScreenOf(kind);
    return id && isStoredKind(kind) ? ScreenOf<StockDocumentScreen>(*id) : nullptr;
}

} // namespace

bool SaveTempDocument(DocumentKind kind, const DocumentHeader &header, const GridModel &lines, bool headerOnly) {
    if (!isStoredKind(kind))
        return false;
    StockDocumentScreen *screen = stockScreenOf(kind);
    // Only the header is taken here; the lines are packed straight from the grid below, without
    // building a list of line objects.
    TempDocument document = headerOf(kind, header, lines);
    // The screen is asked for the key before the write, because the key is stored in the same row.
    // Without a screen the document is still written, with the default key.
    if (screen)
        document.documentKey = screen->keyForCopy(lines);
    const bool kept = writeRow(kind, document, headerOnly ? QString() : PackLines(kind, lines), headerOnly,
                               TempDocumentPath());
    // The screen hears of a failure as well as a success.
    if (screen)
        screen->copyKept(kept);
    return kept;
}

// Takes header and lines from the kind's own screen. Unlike the longer form, it saves nothing when
// there is no such screen.
bool SaveTempDocument(DocumentKind kind, bool headerOnly) {
    StockDocumentScreen *screen = stockScreenOf(kind);
    if (!screen)
        return false;
    return SaveTempDocument(kind, screen->header(), screen->LineModel(), headerOnly);
}
