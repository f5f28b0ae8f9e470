#include "masterdata/shopsave.h"

#include "caches/codecache.h"
#include "core/database.h"
#include "core/journal.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "masterdata/codetypes.h"
#include "masterdata/saveunit.h"
#include "platform/gridmodel.h"

#include <QSet>

namespace {

constexpr std::int64_t HeadOffice = 1;
constexpr std::int64_t Branch = 2;

// The two leading characters of a key read as a number ("11000000" 11).
int prefixOf(std::int64_t key) { return static_cast<int>(QString::number(key).left(2).toInt()); }

// The last two characters of "01" followed by the number: 1 gives "11",
// 2 to 9 give "12" to "19", 10 to 99 themselves.
QString prefixText(int n) { return (QStringLiteral("01") + QString::number(n)).right(2); }

SqlValue whole(std::int64_t value) { return SqlValue(static_cast<long long>(value)); }

std::unique_ptr<Recordset> openShopRow(bool adding, std::int64_t id) {
    auto row = OpenRecordset(QStringLiteral("SELECT * FROM ZLK1 WHERE ID=? AND Z0=?"), 1,
                             {whole(adding ? 0 : id), whole(CodeType::Shop)});
    if (!row)
        throw DbError(QStringLiteral("the shop row cannot be read"));
    if (adding)
        row->addNew();
    else if (row->recordCount() != 1)
        throw DbError(QStringLiteral("the shop row is gone"));
    return row;
}

// No other shop row keeps the mark of this installation's shop.
void clearOtherThisShopMarks(std::int64_t keptId) {
    auto others = OpenRecordset(QStringLiteral("SELECT * FROM ZLK1 WHERE Z0=? AND N2=1 AND ID<>?"), 1,
                                {whole(CodeType::Shop), whole(keptId)});
    if (!others)
        throw DbError(QStringLiteral("the other shop rows cannot be read"));
    for (; !others->eof(); others->moveNext()) {
        const std::int64_t id = FieldWhole(others->value(QStringLiteral("ID")));
        const std::int64_t key = FieldWhole(others->value(QStringLiteral("K1")));
        AuditStamp(*others, true);
        others->setValue(QStringLiteral("N2"), whole(0));
        WriteJournal(others.get(), QStringLiteral("ZLK1"), id, key, JournalOperation::Update);
        others->update();
        Refresh_ZLK1Cache(CodeType::Shop, key, 0);
    }
}

} // namespace

std::int64_t NextShopNumber(const CodeCache &codes) {
    QSet<int> used;
    int n = 0;
    for (int i = 1; i <= codes.count(); ++i) {
        const CodeCacheEntry &e = codes[i];
        if (e.Z0 != CodeType::Shop)
            continue;
        const int prefix = prefixOf(e.K1);
        used.insert(prefix);
        n = std::max(n, prefix);
    }
    QString prefix;
    if (n <= 98) {
        prefix = prefixText(n + 1);
    } else {
        for (int m = 2; m <= 99 && prefix.isEmpty(); ++m) {
            const QString candidate = prefixText(m);
            if (!used.contains(candidate.toInt()))
                prefix = candidate;
        }
        if (prefix.isEmpty())
            return 0;
    }
    return (prefix + QStringLiteral("000000")).toLongLong();
}

bool Check_ZLK1Shop(const ShopForm &form) {
    if (!form.name.trimmed().isEmpty())
        return true;
    ShowMessage(ShopNameMissingText, QStringLiteral("h"));
    return false;
}

ShopSaveResult Save_ZLK1Shop(const ShopForm &form, const ShopSaveRequest &request) {
    ShopSaveResult result;
    std::int64_t newKey = 0;
    if (request.adding) {
        newKey = NextShopNumber(Codes());
        if (newKey == 0) {
            ShowMessage(ShopNumbersUsedUpText, QStringLiteral("h"));
            return result;
        }
    }
    const MasterDataSaveOutcome outcome =
        RunMasterDataSave(ShopSaveFailedText, QStringLiteral("H"), [&](const SaveContext &context) -> bool {
            auto row = openShopRow(request.adding, request.id);
            if (request.adding) {
                row->setValue(QStringLiteral("TDX"), whole(0));
                row->setValue(QStringLiteral("Z0"), whole(CodeType::Shop));
                row->setValue(QStringLiteral("K1"), whole(newKey));
            }
            const std::int64_t key = FieldWhole(row->value(QStringLiteral("K1")));
            AuditStamp(*row, true);
            // While no shop is confirmed, the shop saved becomes this
            // installation's shop at the next start; once one is, a new shop
            // is a branch and a change keeps what the row says.
            bool marksThisShop = false;
            if (context.shopType == 0) {
                if (request.adding)
                    row->setValue(QStringLiteral("N1"), whole(HeadOffice));
                row->setValue(QStringLiteral("N2"), whole(1));
                marksThisShop = true;
            } else if (request.adding) {
                row->setValue(QStringLiteral("N1"), whole(Branch));
                row->setValue(QStringLiteral("N2"), whole(0));
            }
            row->setValue(QStringLiteral("S1"), form.name.trimmed().left(30));
            row->setValue(QStringLiteral("T1"), ShopDetailsText(form.details));
            row->setValue(QStringLiteral("B1"), QString());
            row->setValue(QStringLiteral("BZ"), form.remark.trimmed());
            row->setValue(QStringLiteral("TY"), whole(0));
            row->setValue(QStringLiteral("PX"), whole(0));
            // The row is written even when only its stamp changed.
            WriteJournal(row.get(), QStringLiteral("ZLK1"), request.adding ? 0 : request.id, key,
                         request.adding ? JournalOperation::Add : JournalOperation::Update);
            row->update();
            const std::int64_t id = FieldWhole(row->value(QStringLiteral("ID")));
            if (marksThisShop)
                clearOtherThisShopMarks(id);
            result.cacheIndex = request.adding ? Add_ZLK1Cache(CodeType::Shop, key)
                                               : Refresh_ZLK1Cache(CodeType::Shop, key, 0);
            return result.cacheIndex > 0;
        });
    result.saved = outcome == MasterDataSaveOutcome::Saved;
    return result;
}

void WriteSavedShopRow(GridModel &list, bool adding, int row, int cacheIndex) {
    const CodeCacheEntry &entry = Codes()[cacheIndex];
    list.setRedraw(false);
    if (adding) {
        list.setRows(list.rows() + 1);
        row = list.rows() - 1;
    }
    if (row >= 1 && row < list.rows()) {
        const QStringList cells = ShopListCells(row, entry, cacheIndex, ShopKindText(entry.N1));
        // A changed shop keeps its place and number in the list.
        const int first = adding ? ShopListColumn::Number : ShopListColumn::Id;
        for (int col = first; col <= cells.size(); ++col)
            list.setText(row, col, cells.at(col - 1));
    }
    RefreshThisShopTicks(list);
    list.setRedraw(true);
    list.refresh();
}
