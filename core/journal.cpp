/*
 * Turns a saved row, a deletion or a caller's ready text into one line of the form
 * "TABLE=n|NAME=value|..." and inserts it into DWUP. WriteJournal picks the builder from the
 * operation and the context's edit mode, and an empty text ends the call before anything is
 * written. A change is found by comparing the pending row with the one still stored, so the
 * journal must be written before the row itself is updated. AuditStamp belongs before that,
 * because most builders copy the date and time from the row. The caches and screens supply the
 * shop figures through g_sources, and ReloadScope keeps the refill flag.
 */
#include "core/journal.h"

#include "core/clock.h"
#include "core/numbers.h"
#include "core/recordkeys.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"

#include <QHash>

namespace {

JournalSources g_sources;
bool g_reloading = false; // written only by ReloadScope

// Calling an empty std::function would throw, so a source that is not installed yet counts as 0.
std::int64_t sourceValue(const std::function<std::int64_t()> &source) { return source ? source() : 0; }

// A column the row does not have gives an empty text, so its field still appears as "NAME=" in the
// line.
QString valueText(const Recordset &row, const QString &column) {
    return row.hasField(column) ? FieldText(row.value(column)) : QString();
}

// The values of the built lines pass through here, which keeps a bar inside a value from starting
// a new field.
QString field(const QString &name, const QString &value) { return name + u'=' + JournalValue(value); }

QString stampText() { return CurrentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// The two tables whose deletion line carries the key as KD instead of K1.
bool isDocumentTable(const QString &table) { return table == u"KCLS" || table == u"CGLS"; }

// Lists the row's columns in the row's own order, empty ones included, and leaves out only ID. A
// ZLCP row with ID 12, N1 "A|B" and an empty BZ gives "ZLCP=1|N1=A｜B|BZ=".
QString additionText(const Recordset &row, const QString &table) {
    QStringList fields{table + QStringLiteral("=1")};
    for (const QString &column : row.fieldNames()) {
        if (column.compare(QStringLiteral("ID"), Qt::CaseInsensitive) != 0)
            fields << field(column, valueText(row, column));
    }
    return fields.join(u'|');
}

// The stamp part of a change text, by table.
QStringList changeStamp(const Recordset &row, const QString &table, std::int64_t shopId) {
    QStringList fields;
    const QString shop = NumberText(shopId);
    // ZLK1 takes BR from the row itself and adds KD; the other tables take BR from the shop passed
    // in.
    if (table == u"ZLK1") {
        for (const char *column : {"BR", "DT", "TM", "VE", "OP", "KD"})
            fields << field(QString::fromLatin1(column), valueText(row, QString::fromLatin1(column)));
        return fields;
    }
    fields << field(QStringLiteral("BR"), shop);
    for (const char *column : {"DT", "TM", "VE", "OP"})
        fields << field(QString::fromLatin1(column), valueText(row, QString::fromLatin1(column)));
    // ZLCP lines name CB and ZB whether or not they changed.
    if (table == u"ZLCP") {
        fields << field(QStringLiteral("CB"), valueText(row, QStringLiteral("CB")))
               << field(QStringLiteral("ZB"), valueText(row, QStringLiteral("ZB")));
    }
    return fields;
}

// Tells whether a differing column counts as a change. The stamp columns are left out because a
// new date or time alone would make each save look like a change. For ZLK1 a fresh KD would do the
// same; for the other tables KCSS and TJSS are left out instead.
bool isCompared(const QString &table, const QString &column) {
    static const QStringList never = {QStringLiteral("BR"), QStringLiteral("ID"), QStringLiteral("DT"),
                                      QStringLiteral("TM"), QStringLiteral("VE"), QStringLiteral("OP")};
    const QString name = column.toUpper();
    if (never.contains(name))
        return false;
    if (table == u"ZLK1")
        return name != u"KD";
    return name != u"KCSS" && name != u"TJSS";
}

// Compares the pending row with the stored one and returns "TABLE=2", the key, the stamp and then
// the changed columns, or an empty text when none differ. Once the row has been updated both sides
// are equal and the change would go unnoticed. With key 7 and N1 going from "A" to "B", a ZLCP
// line starts "ZLCP=2|K1=7|BR=" and ends "|N1=B".
QString changeText(const Recordset *row, const QString &table, std::int64_t id, std::int64_t key,
                   std::int64_t shopId) {
    if (!row)
        return QString();
    // No connection is a failure, never "nothing changed".
    if (!OpenDB())
        throw DbError(QStringLiteral("no connection to compare the row of %1").arg(table));
    // A placeholder cannot stand for a table name, so table goes into the statement as text and
    // must be one of the program's own names; only the ID is bound.
    const SqlResult stored =
        DbConnection()->query(QStringLiteral("SELECT * FROM %1 WHERE ID=?").arg(table), {SqlValue(static_cast<long long>(id))});
    if (stored.rows.size() != 1)
        return QString();
    QStringList changed;
    for (int c = 0; c < stored.columns.size(); ++c) {
        // The loop follows the stored columns: a field that only the pending row has is not
        // journalled, and a column the pending row lacks counts as unchanged.
        const QString &column = stored.columns[c];
        if (!isCompared(table, column) || !row->hasField(column))
            continue;
        const QString pending = valueText(*row, column);
        // The raw texts are compared and only the journalled value is cleaned, so replacing a bar
        // by "｜" in the row still counts as a change.
        if (FieldText(stored.rows[0][static_cast<size_t>(c)]) != pending)
            changed << field(column, pending);
    }
    if (changed.isEmpty())
        return QString();
    QStringList fields{table + QStringLiteral("=2"), field(QStringLiteral("K1"), NumberText(key))};
    fields << changeStamp(*row, table, shopId) << changed;
    return fields.join(u'|');
}

QString deletionText(const QString &table, std::int64_t key, const SaveContext &context) {
    // The clock is read once, so DT and TM cannot fall on two sides of midnight. No row is needed
    // here: shop and operator come from the context.
    const QDateTime now = CurrentDateTime();
    return QStringList{table + QStringLiteral("=3"),
                       field(isDocumentTable(table) ? QStringLiteral("KD") : QStringLiteral("K1"), NumberText(key)),
                       field(QStringLiteral("BR"), NumberText(context.shopId)),
                       field(QStringLiteral("DT"), now.toString(QStringLiteral("yyyy-MM-dd"))),
                       field(QStringLiteral("TM"), now.toString(QStringLiteral("HH:mm:ss"))),
                       field(QStringLiteral("VE"), NumberText(Startup().RecordVersion)),
                       field(QStringLiteral("OP"), NumberText(context.operatorId))}
        .join(u'|');
}

// A special price saved on 商品特价: the product's key, the row's stamp and
// its new TJSS (the change compare leaves TJSS out).
QString specialPriceText(const Recordset &row, std::int64_t key, std::int64_t shopId) {
    // DT and TM are read from the row, so it must be stamped before this runs; BR is the shop
    // passed in.
    return QStringList{QStringLiteral("ZLCP=4"), field(QStringLiteral("K1"), NumberText(key)),
                       field(QStringLiteral("BR"), NumberText(shopId)),
                       field(QStringLiteral("DT"), valueText(row, QStringLiteral("DT"))),
                       field(QStringLiteral("TM"), valueText(row, QStringLiteral("TM"))),
                       field(QStringLiteral("TJSS"), valueText(row, QStringLiteral("TJSS")))}
        .join(u'|');
}

// A code-table change that touched no data column is not worth a line.
bool namesADataColumn(const QString &text) {
    // Each name is matched with its "=" at the start of a field. "ZLK1=2|K1=7|BR=1|DT=..." has no
    // match, while a further "|PX=3" makes the line worth writing. A value that merely contains
    // "N1=" does not match, because cleaned values hold no bar to split at.
    static const QStringList data = {QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("S1"),
                                     QStringLiteral("T1"), QStringLiteral("B1"), QStringLiteral("PY"),
                                     QStringLiteral("BZ"), QStringLiteral("TY"), QStringLiteral("PX")};
    for (const QString &f : text.split(u'|')) {
        for (const QString &name : data) {
            if (f.startsWith(name + u'='))
                return true;
        }
    }
    return false;
}

// The value for DWUP.DB: the schedule's shop filter, the context's shop for attendance, the row's
// shop for attendance history, and 0 for other screens.
std::int64_t targetShop(const SaveContext &context) {
    if (context.screen == ScreenTitle::ShiftScheduleScreen)
        return sourceValue(g_sources.scheduleShop);
    if (context.screen == ScreenTitle::AttendanceScreen)
        return context.shopId;
    if (context.screen == ScreenTitle::AttendanceHistoryScreen)
        return context.rowShop;
    return 0;
}

// Which changes are forwarded to the other shops of the chain.
std::int64_t forwardingMark(const SaveContext &context, const Recordset *row, const QString &table, bool addition,
                            bool deletion) {
    // The tests run from general to special: table and shop type first, then deletion, then
    // addition, and only then the change rule. A deletion is therefore marked 1 even on the
    // wholesale screen, while an addition there carries the target shop's number.
    if (table != u"KCLS" && table != u"ZLCP" && table != u"CGLS")
        return 0;
    if (context.shopType != 1 && context.shopType != 2)
        return 0;
    const QString &screen = context.screen;
    const bool wholesale = screen == ScreenTitle::WholesaleScreen;
    if (deletion)
        return 1;
    if (addition)
        return wholesale ? sourceValue(g_sources.wholesaleShop) : 0;
    // A change counts only for a ZLCP row whose GHBR is filled, and not on the three stock
    // screens. With shop type 1 and GHBR "3", a save on the products screen gives 1 and the same
    // save on the stock-in screen gives 0.
    if (table == u"ZLCP" && row && !valueText(*row, QStringLiteral("GHBR")).isEmpty() &&
        screen != ScreenTitle::StockTakeScreen && screen != ScreenTitle::StockInScreen &&
        screen != ScreenTitle::StockOutScreen)
        return wholesale ? sourceValue(g_sources.wholesaleShop) : 1;
    return 0;
}

} // namespace

namespace {

// The unit a journal line holds for c: itself for all but a bar and the
// breaking characters.
QChar journalUnit(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80) // printable ASCII keeps its unit without a table look-up
        return u == u'|' ? QChar(0xFF5C) : (u < 0x20 || u == 0x7F ? QChar(u' ') : c);
    // This also catches the control characters from 0x80 to 0x9F. Halves of a surrogate pair are
    // not controls and pass unchanged, so looking at single units does not damage such characters.
    if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
        return QChar(u' ');
    return c;
}

} // namespace

QString JournalValue(const QString &value) {
    // Most values need no change: they come back shared, without a copy
    // (a sale journals every column of fifty line rows).
    qsizetype i = 0;
    // Stops at the first unit that has to change; the copy below starts its work there.
    while (i < value.size() && journalUnit(value[i]) == value[i])
        ++i;
    if (i == value.size())
        return value;
    QString text = value;
    // The non-const data() detaches text from value, so the caller's string stays as it was. One
    // unit replaces one unit and the length is kept: "a|b" with a carriage return and line feed
    // behind it becomes "a｜b" and two blanks.
    for (QChar *c = text.data() + i, *end = text.data() + text.size(); c != end; ++c)
        *c = journalUnit(*c);
    return text;
}

// Replaces all three readers together. To install one and keep the others, start from a copy of
// CurrentJournalSources().
void SetJournalSources(JournalSources sources) { g_sources = std::move(sources); }
const JournalSources &CurrentJournalSources() { return g_sources; }

int CachedShopType() { return g_sources.cachedShopType ? g_sources.cachedShopType() : 0; }

int JournalCodeOf(const QString &screen) {
    // The settings and code-table screens share 1011, so a code does not always identify one
    // screen. A title that is not listed gives 0.
    static const QHash<QString, int> codes = {
        {ScreenTitle::ShopsScreen, 1100},          {ScreenTitle::SettingsScreen, 1011},
        {ScreenTitle::CodeTablesScreen, 1011},     {ScreenTitle::EmployeesScreen, 1012},
        {ScreenTitle::ProductsScreen, 1013},       {ScreenTitle::CustomersScreen, 1014},
        {ScreenTitle::SuppliersScreen, 1015},      {ScreenTitle::AttendanceScreen, 1016},
        {ScreenTitle::ShiftScheduleScreen, 1017},  {ScreenTitle::SpecialPricesScreen, 1018},
        {ScreenTitle::StockScreen, 1019},          {ScreenTitle::StockTakeScreen, 1020},
        {ScreenTitle::StockInScreen, 1021},        {ScreenTitle::StockOutScreen, 1022},
        {ScreenTitle::MemberAbsenceScreen, 1023},  {ScreenTitle::WholesaleScreen, 1024},
        {ScreenTitle::PurchaseScreen, 1025},       {ScreenTitle::ReceivablesScreen, 1026},
        {ScreenTitle::RetailSaleScreen, 1027},     {ScreenTitle::PurchaseHistoryScreen, 1028},
        {ScreenTitle::WholesaleHistoryScreen, 1029}, {ScreenTitle::SalesHistoryScreen, 1030},
    };
    return codes.value(screen, 0);
}

int GetJournalCode() { return JournalCodeOf(CurrentSaveContext().screen); }

void AuditStamp(Recordset &row, bool newChangeKey) { AuditStamp(CurrentSaveContext(), row, newChangeKey); }

// Date and time come from one reading of the clock. Without newChangeKey the row's KD is left as
// it is.
void AuditStamp(const SaveContext &context, Recordset &row, bool newChangeKey) {
    const QDateTime now = CurrentDateTime();
    row.setValue(QStringLiteral("BR"), SqlValue(static_cast<long long>(context.shopId)));
    row.setValue(QStringLiteral("DT"), now.toString(QStringLiteral("yyyy-MM-dd")));
    row.setValue(QStringLiteral("TM"), now.toString(QStringLiteral("HH:mm:ss")));
    row.setValue(QStringLiteral("VE"), SqlValue(Startup().RecordVersion));
    row.setValue(QStringLiteral("OP"), SqlValue(static_cast<long long>(context.operatorId)));
    if (newChangeKey) {
        QString noTag;
        row.setValue(QStringLiteral("KD"), SqlValue(static_cast<long long>(NewKey(context, noTag))));
    }
}

void AuditStamp(const SaveContext &context, Recordset &row, const DocumentStamp &stamp) {
    row.setValue(QStringLiteral("BR"), SqlValue(static_cast<long long>(stamp.shop)));
    row.setValue(QStringLiteral("DT"), stamp.date);
    row.setValue(QStringLiteral("TM"), stamp.time);
    row.setValue(QStringLiteral("VE"), SqlValue(Startup().RecordVersion));
    row.setValue(QStringLiteral("OP"), SqlValue(static_cast<long long>(context.operatorId)));
    // The test is whether a key is present, not its value: a key of 0 is written too, and without
    // a key the row keeps its KD.
    if (stamp.documentKey)
        row.setValue(QStringLiteral("KD"), SqlValue(static_cast<long long>(*stamp.documentKey)));
}

QString WriteJournal(const Recordset *row, const QString &table, std::int64_t id, std::int64_t key,
                     JournalOperation operation, const QString &callerText) {
    return WriteJournal(CurrentSaveContext(), row, table, id, key, operation, callerText);
}

QString WriteJournal(const SaveContext &context, const Recordset *row, const QString &table, std::int64_t id,
                     std::int64_t key, JournalOperation operation, const QString &callerText) {
    // The context's flag is tested here, not ReloadInProgress(). The empty answer makes the caller
    // drop its update as well.
    if (context.reloadInProgress == 1)
        return QString();
    const bool sorting = context.editMode == RecordCommand::Sort;
    // While sorting, an update and a deletion are both journalled as changes; an addition stays an
    // addition.
    const bool asChange = operation == JournalOperation::Update || (operation != JournalOperation::Add && sorting);
    QString text;
    if (!callerText.isEmpty()) {
        text = callerText.trimmed();
    } else {
        if (operation == JournalOperation::Add && row)
            text = additionText(*row, table);
        else if (operation == JournalOperation::Update && row && table == u"ZLCP" &&
                 context.editMode == RecordCommand::SpecialPrices)
            text = specialPriceText(*row, key, context.shopId);
        else if (asChange)
            text = changeText(row, table, id, key, context.shopId);
        else if (operation == JournalOperation::Delete)
            text = deletionText(table, key, context);
        // The text starts with the table name, so trimming can only shorten the end: trailing
        // blanks of the last value are lost in the journal.
        text = text.trimmed();
        if (text.endsWith(u'|'))
            text.chop(1);
    }
    // Also reached by an addition or a change without a row, and by a caller's text of blanks
    // only.
    if (text.isEmpty())
        return QString();
    // A caller's own text is exempt and is written even if it names no data column.
    if (table == u"ZLK1" && asChange && callerText.isEmpty() && !namesADataColumn(text))
        return QString();

    const bool deletion = operation == JournalOperation::Delete && !sorting;
    // The bound values follow the order FL, CS, SN, SS, D0, BR, DB, GH; a column added to the
    // statement needs its value at the same place. SN is the length of the text in UTF-16 units,
    // not in bytes.
    const bool written =
        ExecuteSQL(QStringLiteral("INSERT INTO DWUP (SD,ZT,FL,CS,SN,SS,D0,D1,D2,D3,BR,DB,NM,GH) "
                                  "VALUES (0,0,?,?,?,?,?,'','','',?,?,0,?)"),
                   false,
                   {SqlValue(CachedShopType()), SqlValue(JournalCodeOf(context.screen)),
                    SqlValue(static_cast<long long>(text.size())), text, stampText(),
                    SqlValue(static_cast<long long>(context.shopId)),
                    SqlValue(static_cast<long long>(targetShop(context))),
                    SqlValue(static_cast<long long>(forwardingMark(context, row, table,
                                                                   operation == JournalOperation::Add, deletion)))});
    // Returning an empty text here would tell the caller that nothing had changed.
    if (!written)
        throw DbError(QStringLiteral("the journal row of %1 could not be written").arg(table));
    return text;
}

bool ReloadInProgress() { return g_reloading; }

// Remembers the earlier state instead of assuming false, so that closing an inner scope leaves the
// flag set while an outer one is still open. Scopes must end in the reverse order of their start.
ReloadScope::ReloadScope() : m_before(g_reloading) { g_reloading = true; }

ReloadScope::~ReloadScope() { g_reloading = m_before; }
