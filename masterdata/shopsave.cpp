/*
 * Checks a shop form, picks a number for a new shop, stores the row and shows it in the list.
 * Check_ZLK1Shop has to run before Save_ZLK1Shop, which does not repeat the checks. The save
 * writes the row and updates the code cache within one unit of work, then returns the cache index.
 * WriteSavedShopRow draws from the cache by that index, so it belongs after a successful save. New
 * numbers are also chosen from the cached shops, not by a query.
 */
#include "masterdata/shopsave.h"

#include "caches/codecache.h"
#include "core/coderow.h"
#include "core/controlcharacters.h"
#include "core/database.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "masterdata/codetypes.h"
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

// No other shop row keeps the mark of this installation's shop.
void clearOtherThisShopMarks(std::int64_t keptId) {
    auto others = OpenRecordset(QStringLiteral("SELECT ID FROM ZLK1 WHERE Z0=? AND N2=1 AND ID<>? ORDER BY ID"), 0,
                                {whole(CodeType::Shop), whole(keptId)});
    // Each row goes through WriteCodeRow instead of one bulk update, because the cache is updated
    // from the written row it returns.
    for (; !others->eof(); others->moveNext()) {
        CodeRowTarget target;
        target.codeType = CodeType::Shop;
        target.id = FieldWhole(others->value(QStringLiteral("ID")));
        target.writeUnchanged = true;
        const SaveResult<WrittenCodeRow> written =
            WriteCodeRow(target, [](SqlRecordset &row) { row.setValue(QStringLiteral("N2"), whole(0)); });
        Update_ZLK1Cache(written.value);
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
    // Without any shop n is 0 and prefixText(1) gives "11", so the first key is 11000000; with 12
    // as the highest prefix the next key is 13000000.
    if (n <= 98) {
        prefix = prefixText(n + 1);
    } else {
        // Values 2 to 9 try 12 to 19, then 10, 11 and upwards follow, so 12 to 19 come up a second
        // time without effect. With 11, 12 and 99 in use, the first free prefix is 13.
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

ShopBox Check_ZLK1Shop(const ShopForm &form) {
    // The name is judged trimmed, as it is stored, so blanks alone count as no name.
    if (form.name.trimmed().isEmpty()) {
        ShowMessage(ShopNameMissingText, QStringLiteral("h"));
        return ShopBox::Name;
    }
    if (HasControlCharacter(form.name.trimmed())) {
        ShowMessage(ControlCharacterHint(QStringLiteral("店名")), QStringLiteral("h"));
        return ShopBox::Name;
    }
    // A separator inside one of these values would split the packed text in the wrong place when
    // it is read back. The order of the entries decides which box is reported first.
    const struct {
        const QString &value;
        const char *caption;
        ShopBox box;
    } packed[] = {
        {form.details.phone, "电话", ShopBox::Phone},
        {form.details.manager, "店长", ShopBox::Manager},
        {form.details.address, "地址", ShopBox::Address},
    };
    for (const auto &field : packed) {
        if (const std::optional<QChar> c = ForbiddenPackedCharacter(field.value, ShopDetailsSeparator)) {
            ShowMessage(PackedCharacterHint(QString::fromUtf8(field.caption), *c), QStringLiteral("h"));
            return field.box;
        }
    }
    if (HasControlCharacter(form.remark.trimmed(), true)) {
        ShowMessage(ControlCharacterHint(QStringLiteral("备注")), QStringLiteral("h"));
        return ShopBox::Remark;
    }
    return ShopBox::None;
}

SaveResult<int> Save_ZLK1Shop(const ShopForm &form, const ShopSaveRequest &request) {
    std::int64_t newKey = 0;
    // The number is settled before the unit of work starts, so running out of numbers shows only
    // its own message and not the general failure text.
    if (request.adding) {
        newKey = NextShopNumber(Codes());
        if (newKey == 0) {
            ShowMessage(ShopNumbersUsedUpText, QStringLiteral("h"));
            return SaveOutcome::RolledBack;
        }
    }
    SaveRequest save;
    save.failure = {ShopSaveFailedText, QStringLiteral("H")};
    const SaveResult<int> result = RunSave(save, [&](const SaveContext &context) -> SaveResult<int> {
        CodeRowTarget target;
        target.codeType = CodeType::Shop;
        target.id = request.adding ? 0 : request.id;
        target.newKey = newKey;
        // The row is written even when only its stamp changed.
        target.writeUnchanged = true;
        // While no shop is confirmed, the shop saved becomes this
        // installation's shop at the next start; once one is, a new shop is
        // a branch and a change keeps what the row says.
        const bool marksThisShop = context.shopType == 0;
        const SaveResult<WrittenCodeRow> written = WriteCodeRow(target, [&](SqlRecordset &row) {
            // A change made while no shop is confirmed sets N2 but leaves N1 alone: a stored
            // branch becomes this installation's shop without turning into a head office.
            if (marksThisShop) {
                if (request.adding)
                    row.setValue(QStringLiteral("N1"), whole(HeadOffice));
                row.setValue(QStringLiteral("N2"), whole(1));
            } else if (request.adding) {
                row.setValue(QStringLiteral("N1"), whole(Branch));
                row.setValue(QStringLiteral("N2"), whole(0));
            }
            // A longer name is cut to 30 UTF-16 units, not refused. The trim comes first, so
            // leading blanks use up none of them.
            row.setValue(QStringLiteral("S1"), form.name.trimmed().left(30));
            row.setValue(QStringLiteral("T1"), ShopDetailsText(form.details));
            row.setValue(QStringLiteral("B1"), QString());
            row.setValue(QStringLiteral("BZ"), form.remark.trimmed());
            row.setValue(QStringLiteral("TY"), whole(0));
            row.setValue(QStringLiteral("PX"), whole(0));
        });
        // Leaves before the other shops' marks or the cache are touched.
        if (!written.saved())
            return written.outcome;
        // This has to follow the write: a new shop's id is known only then, and the query needs it
        // to leave this row out.
        if (marksThisShop)
            clearOtherThisShopMarks(written.value.id);
        const int index = Update_ZLK1Cache(written.value);
        // Cache entries count from 1, so an index of 0 means the shop has no entry. The unit then
        // rolls back, so that no stored row is left without one.
        return {index > 0 ? SaveOutcome::Saved : SaveOutcome::RolledBack, index};
    });
    CloseDB();
    return result;
}

void WriteSavedShopRow(GridModel &list, bool adding, int row, int cacheIndex) {
    const CodeCacheEntry &entry = Codes()[cacheIndex];
    list.setRedraw(false);
    if (adding) {
        // The new shop goes to the end whatever its kind; the next FillShopList moves it among its
        // own kind. Since the header is row 0, the last row's index also serves as the number
        // shown: with three shops listed the new one is row 4 and number 4.
        list.setRows(list.rows() + 1);
        row = list.rows() - 1;
    }
    // A row outside the list, such as the 0 FindShopListRow returns, writes no cells, but the
    // ticks below are still refreshed.
    if (row >= 1 && row < list.rows()) {
        const QStringList cells = ShopListCells(row, entry, cacheIndex, ShopKindText(entry.wholeN1()));
        // A changed shop keeps its place and number in the list.
        const int first = adding ? ShopListColumn::Number : ShopListColumn::Id;
        for (int col = first; col <= cells.size(); ++col)
            list.setText(row, col, cells.at(col - 1));
    }
    RefreshThisShopTicks(list);
    list.setRedraw(true);
    list.refresh();
}
