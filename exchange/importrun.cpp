/*
 * Turns the visible grid rows into stored records, one unit of work per row, so a row that fails
 * does not undo the others. runImport takes the kind's steps from stepsOf, then for each row turns
 * names into keys held in the cell tags, checks the row and writes it from text and tags. A saved
 * row is hidden; a refused one keeps its reason in the tag of column 1 until the reasons are
 * copied to an extra column at the end. Lookups must run before the write, and a rollback has to
 * restore tags, change key and supplier names together.
 */
#include "exchange/importrun.h"

#include "caches/codecache.h"
#include "caches/docnumbers.h"
#include "caches/employeecache.h"
#include "caches/employeerow.h"
#include "caches/membercache.h"
#include "caches/packedtexts.h"
#include "caches/partyrow.h"
#include "caches/productcache.h"
#include "caches/productrow.h"
#include "core/coderow.h"
#include "core/controlcharacters.h"
#include "core/database.h"
#include "core/datereader.h"
#include "core/journal.h"
#include "core/numbers.h"
#include "core/pinyin.h"
#include "core/recordkeys.h"
#include "core/rights.h"
#include "core/unitofwork.h"
#include "platform/gridmodel.h"
#include "ui/notice.h"

#include <algorithm>

namespace {

constexpr std::int64_t LeaveReasonType = 103;
constexpr std::int64_t WarehouseType = 102;
constexpr std::int64_t UnitType = 106;
constexpr std::int64_t YearType = 109;
constexpr std::int64_t SeasonType = 110;
constexpr std::int64_t EducationType = 112;
constexpr std::int64_t PostType = 114;
constexpr std::int64_t BrandType = 120;
constexpr std::int64_t MajorClassType = 121;
constexpr std::int64_t MinorClassType = 122;
constexpr std::int64_t MemberLevelType = 123;
constexpr std::int64_t SupplierClassType = 124;
constexpr std::int64_t BankType = 136;

// Code names and party texts are cut to their length without a word, whereas product codes and
// names beyond theirs make productChecks refuse the row.
constexpr int CodeNameLength = 50;
constexpr int PartyNumberLength = 20;
constexpr int PartyTextLength = 50;
constexpr int ProductCodeLength = 20;
constexpr int ProductNameLength = 50;

const QString SupplierSeries = QStringLiteral("GH");

SqlValue whole(std::int64_t value) { return SqlValue(static_cast<long long>(value)); }

QString trimmedCell(const GridModel &grid, int row, int col) { return grid.text(row, col).trimmed(); }
// Trims before cutting, so leading blanks do not use up the length.
QString cut(const GridModel &grid, int row, int col, int length) { return trimmedCell(grid, row, col).left(length); }
std::int64_t tagKey(const GridModel &grid, int row, int col) { return ValWhole(grid.tag(row, col)); }

// The stored form of the row's number, as the duplicate check and the
// store both take it.
QString storedNumber(const GridModel &grid, ImportKind kind, int row) {
    switch (kind) {
    case ImportKind::Employees: return cut(grid, row, 1, EmployeeLength::Code);
    case ImportKind::Customers:
    // Two party numbers that agree in their first 20 characters are the same number here, because
    // the check sees what would be stored.
    case ImportKind::Suppliers: return cut(grid, row, 1, PartyNumberLength);
    // Not cut, so that productChecks still sees the full length and can refuse a code of 21
    // characters instead of storing a shortened one.
    case ImportKind::Products: return trimmedCell(grid, row, 1);
    case ImportKind::None: break;
    }
    return QString();
}

// A non-empty cell that is not a date.
bool badDate(const GridModel &grid, int row, int col) {
    const QString text = trimmedCell(grid, row, col);
    return !text.isEmpty() && !ReadDateText(text);
}

// A text that yields no date becomes an empty string here. The kinds with dates run badDate on the
// same columns first, so the operator is told about an unreadable one.
QString dateOf(const GridModel &grid, int row, int col) { return StoredDateText(grid.text(row, col)).value_or(QString()); }

// A non-empty price cell that the number parser refuses.
bool badPrice(const GridModel &grid, int row, int col) { return !ReadNumberBox(grid.text(row, col), AmountBox).ok; }
// Ignores the parser's ok flag, so it may only be used on a cell that badPrice has let through.
float priceOf(const GridModel &grid, int row, int col) {
    return static_cast<float>(ReadNumberBox(grid.text(row, col), AmountBox).value);
}

// The lookups merely clear the tag of a cell with a control character; without this check such a
// row would be saved with that key missing. Column 0 and the failure-reason column are not data
// and are left out.
bool rowHasControlCharacter(const GridModel &grid, ImportKind kind, int row) {
    const int columns = ImportColumnCount(kind);
    for (int c = 1; c < columns; ++c)
        if (HasControlCharacter(grid.text(row, c)))
            return true;
    return false;
}

// The kind's own parts of a run.
struct KindSteps {
    ImportKind kind;
    QString noNumber, noName, numberUsed;
    // The names turned into keys, before the checks.
    std::function<void(const SaveContext &, GridModel &, int row, std::int64_t changeKey, SupplierNames &)> lookups;
    // The kind's own checks after the three: a reason, or empty.
    std::function<QString(const GridModel &, int row)> checks;
    // Writes the row's record; the change key may move (products).
    std::function<void(const SaveContext &, const GridModel &, int row, std::int64_t &changeKey)> write;
};

// The first failing test gives the reason, so a row with a bad price and a bad date reports only
// the price until that is corrected.
QString productChecks(const GridModel &grid, int row) {
    if (badPrice(grid, row, 14) || badPrice(grid, row, 15))
        return ImportReason::PriceNotNumber;
    if (badDate(grid, row, 10) || badDate(grid, row, 11))
        return ImportReason::DateInvalid;
    if (trimmedCell(grid, row, 1).size() > ProductCodeLength)
        return ImportReason::CodeTooLong;
    if (trimmedCell(grid, row, 2).size() > ProductNameLength)
        return ImportReason::NameTooLong;
    return QString();
}

QString employeeChecks(const GridModel &grid, int row) {
    if (badDate(grid, row, 8) || badDate(grid, row, 9))
        return ImportReason::DateInvalid;
    return QString();
}

void writeEmployee(const SaveContext &context, const GridModel &grid, int row, std::int64_t &changeKey) {
    EmployeeForm f;
    f.code = storedNumber(grid, ImportKind::Employees, row);
    f.name = trimmedCell(grid, row, 2);
    f.idCard = trimmedCell(grid, row, 3);
    f.education = tagKey(grid, row, 4);
    f.post = tagKey(grid, row, 5);
    f.contact = trimmedCell(grid, row, 6);
    f.hireDate = dateOf(grid, row, 8);
    f.leaveDate = dateOf(grid, row, 9);
    f.leaveReason = tagKey(grid, row, 10);
    f.shop = context.shopId;
    // The status follows from the leave date alone: 0 without one, 1 with one.
    f.status = f.leaveDate.isEmpty() ? 0 : 1;
    f.rights = QString();
    f.changeKey = changeKey;
    const SaveResult<WrittenEmployee> written = WriteEmployeeRow(f, 0);
    // The write step returns nothing, so an exception is its way to fail the row; runImport then
    // treats the row as rolled back.
    if (!written.saved())
        throw DbError(QStringLiteral("the imported employee was not written"));
}

// Draws two keys, one for the change and one for the record, and writes the product under them.
// Each imported product thus has a change key of its own, unlike the other kinds, which use the
// run's key throughout.
void writeProduct(const SaveContext &context, const GridModel &grid, int row, std::int64_t &changeKey) {
    QString noTag;
    const std::int64_t productChangeKey = NewKey(context, noTag);
    const std::int64_t key = NewKey(context, noTag);
    ProductRowValues v;
    v.key = key;
    v.style = trimmedCell(grid, row, 1);
    v.name = trimmedCell(grid, row, 2);
    v.initials = PinyinCode(v.name, PinyinInitials, QString());
    v.pinyin = PinyinCode(v.name, PinyinSyllables, QString());
    v.brand = tagKey(grid, row, 3);
    v.majorClass = tagKey(grid, row, 4);
    v.minorClass = tagKey(grid, row, 5);
    v.year = tagKey(grid, row, 6);
    v.season = tagKey(grid, row, 7);
    v.launchDate = dateOf(grid, row, 10);
    v.endDate = dateOf(grid, row, 11);
    v.purchasePrice = priceOf(grid, row, 14);
    v.salePrice = priceOf(grid, row, 15);
    v.supplier = tagKey(grid, row, 17);
    v.variantList = QString();
    v.shopStock = QString();
    // The condition 0 selects no rows: the recordset only supplies the table's columns for addNew.
    auto rs = OpenRecordset(QStringLiteral("SELECT * FROM ZLCP WHERE 0"), 1);
    rs->addNew();
    WriteProductRow(context, *rs, v);
    // Set after WriteProductRow, so this change key is the one that stands when the row is stored.
    rs->setValue(QStringLiteral("KD"), whole(productChangeKey));
    rs->update();
    // The row must be in the table before it is cached by its key. The duplicate check goes
    // through the cache, so a later grid row with the same code is refused only because of this
    // step.
    if (Add_ZLCPCache(key) <= 0)
        throw DbError(QStringLiteral("the imported product cannot be cached"));
    // Passes the new key on to the next row's lookups. It comes last, so a throw above leaves the
    // caller's key alone, and runImport puts the old one back if the unit rolls back afterwards.
    changeKey = productChangeKey;
}

// A party's row through the party writer, with the import's own columns.
void writeParty(const SaveContext &context, const GridModel &grid, int row, std::int64_t changeKey, bool supplier) {
    // Both kinds share ZLKH and this writer; the kind matters for the stored number, the flag for
    // which grid columns go to which fields.
    const ImportKind kind = supplier ? ImportKind::Suppliers : ImportKind::Customers;
    PartyForm f;
    f.supplier = supplier;
    f.number = storedNumber(grid, kind, row);
    f.name = cut(grid, row, 2, PartyTextLength);
    if (supplier) {
        f.contact = cut(grid, row, 5, PartyTextLength);
        f.address = cut(grid, row, 6, PartyTextLength);
        f.bank = cut(grid, row, 9, PartyTextLength);
    }
    auto rs = OpenRecordset(QStringLiteral("SELECT * FROM ZLKH WHERE 0"), 1);
    rs->addNew();
    WritePartyRow(context, *rs, f);
    // The fields from here on are set over what WritePartyRow left in the pending row, so they
    // have to follow it.
    rs->setValue(QStringLiteral("KD"), whole(changeKey));
    rs->setValue(QStringLiteral("FELE"), whole(tagKey(grid, row, 3)));
    if (supplier) {
        rs->setValue(QStringLiteral("LXRM"), cut(grid, row, 4, PartyTextLength));
        rs->setValue(QStringLiteral("MAIL"), cut(grid, row, 7, PartyTextLength));
        rs->setValue(QStringLiteral("KHYH"), whole(tagKey(grid, row, 8)));
    } else {
        rs->setValue(QStringLiteral("LXDH"), cut(grid, row, 4, PartyTextLength));
        rs->setValue(QStringLiteral("MAIL"), QString());
    }
    // K1 is not set in this function: it is read back after WritePartyRow and then names the row
    // for the journal and the cache.
    const std::int64_t key = FieldWhole(rs->value(QStringLiteral("K1")));
    // Journalled while the new row is still pending in the recordset, before update stores it.
    WriteJournal(context, rs.get(), QStringLiteral("ZLKH"), 0, key, JournalOperation::Add);
    rs->update();
    if (Add_ZLKHCache(key) <= 0)
        throw DbError(QStringLiteral("the imported party cannot be cached"));
}

// Sets the shared reasons and a check that passes everything, then lets each kind replace what
// differs. The column numbers in the lambdas are positions in the kind's caption list and have to
// move with it.
KindSteps stepsOf(ImportKind kind) {
    KindSteps s;
    s.kind = kind;
    s.noNumber = ImportReason::NoNumber;
    s.numberUsed = ImportReason::NumberUsed;
    s.checks = [](const GridModel &, int) { return QString(); };
    switch (kind) {
    case ImportKind::Employees:
        s.noNumber = ImportReason::NoEmployeeNumber;
        s.noName = ImportReason::NoPersonName;
        s.numberUsed = ImportReason::EmployeeNumberUsed;
        s.lookups = [](const SaveContext &c, GridModel &g, int r, std::int64_t key, SupplierNames &) {
            FindOrAdd_ZLK1(c, g, r, 4, EducationType, key);
            FindOrAdd_ZLK1(c, g, r, 5, PostType, key);
            FindOrAdd_ZLK1(c, g, r, 10, LeaveReasonType, key);
        };
        s.checks = employeeChecks;
        s.write = writeEmployee;
        break;
    case ImportKind::Products:
        s.noName = ImportReason::NoName;
        s.lookups = [](const SaveContext &c, GridModel &g, int r, std::int64_t key, SupplierNames &suppliers) {
            const std::pair<int, std::int64_t> codes[] = {{3, BrandType}, {4, MajorClassType}, {5, MinorClassType},
                                                          {6, YearType},  {7, SeasonType},     {8, UnitType},
                                                          {9, WarehouseType}};
            for (const auto &[col, type] : codes)
                FindOrAdd_ZLK1(c, g, r, col, type, key);
            // The supplier is a ZLKH party and not a ZLK1 code, so it has its own lookup with the
            // name list kept for the run.
            FindOrAdd_ZLKH_GH(c, g, r, 17, key, suppliers);
        };
        s.checks = productChecks;
        s.write = writeProduct;
        break;
    case ImportKind::Customers:
        s.noName = ImportReason::NoPersonName;
        s.lookups = [](const SaveContext &c, GridModel &g, int r, std::int64_t key, SupplierNames &) {
            FindOrAdd_ZLK1(c, g, r, 3, MemberLevelType, key);
        };
        s.write = [](const SaveContext &c, const GridModel &g, int r, std::int64_t &key) {
            writeParty(c, g, r, key, false);
        };
        break;
    case ImportKind::Suppliers:
        s.noName = ImportReason::NoName;
        s.lookups = [](const SaveContext &c, GridModel &g, int r, std::int64_t key, SupplierNames &) {
            FindOrAdd_ZLK1(c, g, r, 3, SupplierClassType, key);
            FindOrAdd_ZLK1(c, g, r, 8, BankType, key);
        };
        s.write = [](const SaveContext &c, const GridModel &g, int r, std::int64_t &key) {
            writeParty(c, g, r, key, true);
        };
        break;
    case ImportKind::None:
        break;
    }
    return s;
}

// How one row's unit ended.
struct RowEnd {
    QString reason; // empty: saved
};

// Runs the import for one kind and returns how many rows were saved and refused. Hidden rows count
// as neither. An empty summary also comes back when the kind is None or no change key could be
// drawn.
ImportSummary runImport(GridModel &grid, ImportKind kind, const ImportProgress &progress) {
    ImportSummary summary;
    if (kind == ImportKind::None)
        return summary;
    const KindSteps steps = stepsOf(kind);
    // Drawn before and apart from the row units, so a row that rolls back does not take back the
    // key the following rows use.
    const std::optional<std::int64_t> keyTaken = NewKeyInOwnUnit({});
    if (!keyTaken)
        return summary;
    std::int64_t changeKey = *keyTaken;
    SupplierNames suppliers;
    // Only the products' lookups search supplier names, so the walk over the member cache is
    // spared for the other kinds.
    if (kind == ImportKind::Products)
        suppliers.build();

    SaveRequest quiet;
    // One message per failed row would stop a long run; the rows carry their reasons in the grid
    // instead.
    quiet.failure.quiet = true;
    const int rows = grid.rows();
    const int columns = ImportColumnCount(kind);
    // No percentage equals -1, so the first one is reported even when it is 0.
    int shownPercent = -1;
    // The rows' connection stays in use for the whole run.
    const bool opened = OpenDB();
    for (int row = 1; row < rows; ++row) {
        // Height 0 covers rows the operator hid as well as those saved by an earlier run, so
        // starting again after corrections retries just the rows still showing.
        if (grid.rowHeight(row) > 0) {
            // Taken before the lookups overwrite them, together with the change key and the
            // supplier mark: these are what a rollback must restore outside the database.
            QStringList tags;
            for (int c = 0; c < columns; ++c)
                tags << grid.tag(row, c);
            const std::int64_t keyBefore = changeKey;
            const int supplierMark = suppliers.mark();
            const SaveResult<RowEnd> end = RunSave(quiet, [&](const SaveContext &context) -> SaveResult<RowEnd> {
                steps.lookups(context, grid, row, changeKey, suppliers);
                QString reason;
                // Tested in its stored form, so a cell of blanks counts as missing. The first
                // reason found in the chain is the one shown, and nothing is written once there is
                // one.
                const QString number = storedNumber(grid, kind, row);
                if (number.isEmpty())
                    reason = steps.noNumber;
                else if (trimmedCell(grid, row, 2).isEmpty())
                    reason = steps.noName;
                else if (Find_CachedRecord(grid, kind, row) > 0)
                    reason = steps.numberUsed;
                else if (const QString own = steps.checks(grid, row); !own.isEmpty())
                    reason = own;
                else if (rowHasControlCharacter(grid, kind, row))
                    reason = ImportReason::ControlCharacters;
                if (!reason.isEmpty())
                    return {SaveOutcome::Unchanged, RowEnd{reason}};
                steps.write(context, grid, row, changeKey);
                return {SaveOutcome::Saved, RowEnd{}};
            });
            if (end.rolledBack()) {
                // The lookups may have tagged cells with keys of code or supplier rows that the
                // rollback removed; left in place they would name records that do not exist.
                for (int c = 0; c < columns; ++c)
                    grid.setTag(row, c, tags[c]);
                changeKey = keyBefore;
                suppliers.rollBackTo(supplierMark);
                // Must follow the restoring loop, which also resets the tag of column 1. No lookup
                // stores a key in that column, so its tag is free for the reason.
                grid.setTag(row, 1, ImportReason::SaveFailed);
                ++summary.refused;
            } else if (!end.value.reason.isEmpty()) {
                grid.setTag(row, 1, end.value.reason);
                ++summary.refused;
            } else {
                // Hiding the row marks it as done and keeps a second run from importing it twice.
                grid.setRowHeight(row, 0);
                ++summary.saved;
            }
        }
        // Skipped rows count towards the progress too. With 31 rows, row 15 gives 1500 / 30 = 50;
        // with 1001 rows the figure changes every tenth row, and only a change is reported. The
        // 64-bit product cannot overflow for a large row number.
        const int percent = static_cast<int>(static_cast<std::int64_t>(row) * 100 / std::max(1, rows - 1));
        if (percent != shownPercent && progress) {
            shownPercent = percent;
            progress(percent);
        }
    }
    // Closes only what this run opened. If OpenDB failed, the rows were still tried, each in its
    // own unit.
    if (opened)
        CloseDB();

    if (summary.refused > 0) {
        // A repeated run finds the column already there and leaves the grid's shape alone; only
        // the first refusal adds it.
        if (grid.cols() == columns || grid.text(0, grid.cols() - 1) != FailureReasonCaption) {
            grid.setCols(columns + 1);
            grid.setText(0, columns, FailureReasonCaption);
        }
        for (int row = 1; row < grid.rows(); ++row) {
            // Saved rows now have height 0 and are passed over, so just the rows left for
            // correction get a text.
            if (grid.rowHeight(row) > 0 && !grid.tag(row, 1).isEmpty())
                grid.setText(row, columns, grid.tag(row, 1));
        }
    }
    return summary;
}

} // namespace

QString ImportSummaryText(const ImportSummary &summary) {
    return QStringLiteral("||保存成功记录数位 %1 条，保存失败记录数位 %2 条").arg(summary.saved).arg(summary.refused);
}

// None has no right and yields an empty name, so Show_Frmg and StartImport both turn it away
// before they ask.
QString ImportRight(ImportKind kind) {
    switch (kind) {
    case ImportKind::Employees: return RightEmployeesAdd;
    case ImportKind::Products: return RightProductsAdd;
    case ImportKind::Customers: return RightCustomersAdd;
    case ImportKind::Suppliers: return RightSuppliersAdd;
    case ImportKind::None: break;
    }
    return QString();
}

// Returns a cache index, with 0 for not found, for an empty number and for None. Members and
// suppliers are each searched under their own party type.
int Find_CachedRecord(const GridModel &grid, ImportKind kind, int row) {
    const QString number = storedNumber(grid, kind, row);
    if (number.isEmpty())
        return 0;
    switch (kind) {
    case ImportKind::Employees: return Find_ZLYGCode(number);
    case ImportKind::Products: return Find_ZLCPCode(number);
    case ImportKind::Customers: return Find_ZLKHCode(MemberParty, number);
    case ImportKind::Suppliers: return Find_ZLKHCode(SupplierParty, number);
    case ImportKind::None: break;
    }
    return 0;
}

// Collects supplier names once so that each product row needs only a lookup. The cache counts from
// 1, and where two suppliers share a name the first in cache order keeps it. Clearing m_added
// makes marks taken before a build meaningless.
void SupplierNames::build() {
    m_keys.clear();
    m_added.clear();
    const MemberCache &members = Members();
    for (int i = 1; i <= members.count(); ++i) {
        const MemberCacheEntry &e = members[i];
        if (e.CS == SupplierParty && e.KD > 0) {
            const QString name = e.MICE.toString();
            if (!m_keys.contains(name))
                m_keys.insert(name, e.K1);
        }
    }
}

// Only a name that was really new is logged in m_added, so rolling back cannot remove one that
// build found.
void SupplierNames::add(const QString &name, std::int64_t key) {
    if (m_keys.contains(name))
        return;
    m_keys.insert(name, key);
    m_added.push_back(name);
}

void SupplierNames::rollBackTo(int mark) {
    // Undoes additions from the newest back to the mark: with a mark of 2 and four logged names,
    // the last two go and the first two, from rows already saved, stay.
    while (static_cast<int>(m_added.size()) > mark) {
        m_keys.remove(m_added.back());
        m_added.pop_back();
    }
}

// Leaves the key of the named code in the cell's tag, adding the code when no live one of that
// type has the name. Must run inside a unit of work, since it may draw a key and insert a row.
void FindOrAdd_ZLK1(const SaveContext &context, GridModel &grid, int row, int col, std::int64_t codeType,
                    std::int64_t changeKey) {
    const QString text = grid.text(row, col);
    if (text.trimmed().isEmpty() || HasControlCharacter(text)) {
        // Clearing matters on a repeated run: an emptied cell would otherwise keep the key of its
        // former name.
        grid.setTag(row, col, QString());
        return;
    }
    const QString name = text.left(CodeNameLength);
    std::int64_t key = 0;
    if (const int index = Find_ZLK1LiveName(codeType, name); index > 0) {
        key = Codes()[index].K1;
    } else {
        CodeRowTarget target;
        target.codeType = codeType;
        QString noTag;
        target.newKey = NewKey(context, noTag);
        // No change key of its own is asked for; KD gets the caller's key below, so codes added
        // for one row carry the same one.
        target.newChangeKey = false;
        const SaveResult<WrittenCodeRow> written = WriteCodeRow(target, [&](SqlRecordset &r) {
            r.setValue(QStringLiteral("KD"), whole(changeKey));
            r.setValue(QStringLiteral("PX"), whole(10000));
            r.setValue(QStringLiteral("N1"), whole(0));
            r.setValue(QStringLiteral("N2"), whole(0));
            r.setValue(QStringLiteral("S1"), name);
            r.setValue(QStringLiteral("T1"), QString());
            r.setValue(QStringLiteral("B1"), QString());
            r.setValue(QStringLiteral("BZ"), QString());
            r.setValue(QStringLiteral("TY"), whole(0));
        });
        // Find_ZLK1LiveName returns an index into Codes(), so without the cache update the next
        // row with this name would not find the new code and would add it again.
        if (!written.saved() || Update_ZLK1Cache(written.value) <= 0)
            throw DbError(QStringLiteral("the code row %1 was not added").arg(name));
        key = written.value.key;
    }
    grid.setTag(row, col, KeyText(key));
}

// Leaves the named supplier's key in the cell's tag. A name missing from the run's list becomes a
// new ZLKH party that has a number from the supplier series and little more than its name.
void FindOrAdd_ZLKH_GH(const SaveContext &context, GridModel &grid, int row, int col, std::int64_t changeKey,
                       SupplierNames &suppliers) {
    const QString text = grid.text(row, col);
    const QString name = text.trimmed().left(PartyTextLength);
    if (name.isEmpty() || HasControlCharacter(text)) {
        grid.setTag(row, col, QString());
        return;
    }
    // 0 means the name is not in the list, so a row is added only then.
    std::int64_t key = suppliers.find(name);
    if (key == 0) {
        const QString number = NextDocNumber(context, SupplierSeries);
        PartyForm f;
        f.supplier = true;
        f.number = number;
        f.name = name;
        auto rs = OpenRecordset(QStringLiteral("SELECT * FROM ZLKH WHERE 0"), 1);
        rs->addNew();
        WritePartyRow(context, *rs, f);
        rs->setValue(QStringLiteral("KD"), whole(changeKey));
        rs->setValue(QStringLiteral("LXRM"), QString());
        rs->setValue(QStringLiteral("MAIL"), QString());
        key = FieldWhole(rs->value(QStringLiteral("K1")));
        WriteJournal(context, rs.get(), QStringLiteral("ZLKH"), 0, key, JournalOperation::Add);
        rs->update();
        // The series moves on only after the row is written, and not at all when no number was
        // given out.
        if (!number.isEmpty())
            AdvanceDocNumber(SupplierSeries, number);
        if (Add_ZLKHCache(key) <= 0)
            throw DbError(QStringLiteral("the supplier %1 cannot be cached").arg(name));
        // Entered last, so a failure above leaves the name unknown. If the row's unit rolls back
        // later, runImport takes it out again through the mark.
        suppliers.add(name, key);
    }
    grid.setTag(row, col, KeyText(key));
}

ImportSummary Import_ZLYG(GridModel &grid, const ImportProgress &progress) {
    return runImport(grid, ImportKind::Employees, progress);
}
ImportSummary Import_ZLCP(GridModel &grid, const ImportProgress &progress) {
    return runImport(grid, ImportKind::Products, progress);
}
ImportSummary Import_ZLKH_KH(GridModel &grid, const ImportProgress &progress) {
    return runImport(grid, ImportKind::Customers, progress);
}
ImportSummary Import_ZLKH_GH(GridModel &grid, const ImportProgress &progress) {
    return runImport(grid, ImportKind::Suppliers, progress);
}

// Like the four functions above it, this asks for no right; a caller that starts from the operator
// should go through StartImport.
ImportSummary RunImport(GridModel &grid, ImportKind kind, const ImportProgress &progress) {
    return runImport(grid, kind, progress);
}

// None as a result means the import was not started; a summary of zeros means it ran and had
// nothing to save or could not draw its change key. The right is checked at each start, not only
// when the dialog is opened.
std::optional<ImportSummary> StartImport(GridModel &grid, ImportKind kind, const ImportProgress &progress) {
    if (kind == ImportKind::None)
        return std::nullopt;
    if (HasRight(ImportRight(kind), QStringLiteral("||") + NoRightNotice) == 0)
        return std::nullopt;
    return runImport(grid, kind, progress);
}
