/*
 * Turns cached code entries into rows of the entry list and answers questions about the chosen
 * row. A fill takes the kind from the type caption, lays out the columns, settles the code type in
 * the tag, then walks the cache and adds a row for each entry that passes the listing test. Cells
 * are placed by position, so the layout strings and the cell builder must agree column by column.
 * An entry's row carries its cache index, which the search filter follows back to the stored
 * search text.
 */
#include "masterdata/entrylist.h"

#include "caches/codecache.h"
#include "core/gridsetup.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/searchwords.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"

namespace {

// The member level with this name is kept out of the list by IsListedEntry.
const QString kSameSystemLevel = QStringLiteral("同一系统");

QString number(std::int64_t value) { return NumberText(value); }

void setNumberColumn(GridModel &list, int col, int decimals) {
    list.setColumnInputKind(col, GridInput::FixedNumber);
    list.setColumnDecimals(col, decimals);
}

} // namespace

// Whatever the kind, the first four columns and the last three keep their meaning, because
// EntryListColumn and the tick column's position depend on it. A column added for a kind needs a
// cell at the same place in EntryListCells.
QString EntryListLayout(CodeEntryKind kind) {
    switch (kind) {
    case CodeEntryKind::SpecValue:
        return QStringLiteral("| 00060 序号 | C0000 ID   | C0000 Arr    | C0000 K1   "
                              "| L0.15 规格 | L0.15 分组 | C0000 原数据 | C0080 停用 "
                              "| L0010 备注 ");
    case CodeEntryKind::ModelValue:
        return QStringLiteral("| 00060 序号 | C0000 ID   | C0000 Arr    | C0000 K1   "
                              "| L0.15 型号 | L0.15 分组 | C0000 原数据 | C0080 停用 "
                              "| L0010 备注 ");
    case CodeEntryKind::RemarkPreset:
        return QStringLiteral("| 00060 序号  | C0000 ID   | C0000 Arr    | C0000 K1   "
                              "| L0.25 名 称 | L0.25 分类 | C0000 原数据 | C0080 停用 "
                              "| L0010 备注  ");
    case CodeEntryKind::MinorClass:
        return QStringLiteral("| 00060 序号  | C0000 ID       | C0000 Arr    | C0000 K1   "
                              "| L0.25 名 称 | L0.25 所属大类 | C0000 原数据 | C0080 停用 "
                              "| L0010 备注 ");
    case CodeEntryKind::MemberLevel:
        return QStringLiteral("| 00060 序号  | C0000 ID   | C0000 Arr      | C0000 K1     "
                              "| L0.20 名 称 | R0.10 折扣 | R0000 积分倍数 | C0000 原数据 "
                              "| C0080 停用 | L0010 备注 ");
    case CodeEntryKind::PriceBand:
        return QStringLiteral("| 00060 序号     | C0000 ID     | C0000 Arr  | C0000 K1   "
                              "| L0.30 价格分段 | C0000 原数据 | C0080 停用 | L0010 备注 ");
    case CodeEntryKind::Account:
        return QStringLiteral("| 00060 序号  | C0000 ID   | C0000 Arr          | C0000 K1     "
                              "| L0.20 名 称 | R0.10 余额 | L0.20 关联支付方式 | C0000 原数据 "
                              "| C0080 停用  | L0010 备注 ");
    case CodeEntryKind::PaymentKind:
        return QStringLiteral("| 00060 序号  | C0000 ID   | C0000 Arr  | C0000 K1     "
                              "| L0.20 名 称 | R0.00 汇率 | C0.10 打印 | C0000 原数据 "
                              "| C0080 停用 | L0010 备注 ");
    case CodeEntryKind::Shift:
        return QStringLiteral("| 00060 序号  | C0000 ID     | C0000 Arr    | C0000 K1   "
                              "| L0.20 名 称 | C0.20 时间段 | C0000 原数据 | C0080 停用 "
                              "| L0010 备注 ");
    // Leaves the switch for the general layout below, which has a name and no further column of
    // its own.
    case CodeEntryKind::Plain: break;
    }
    return QStringLiteral("| 00060 序号  | C0000 ID     | C0000 Arr  | C0000 K1   "
                          "| L0.30 名 称 | C0000 原数据 | C0080 停用 | L0010 备注 ");
}

void LayOutEntryList(GridModel &list, CodeEntryKind kind) {
    InitGrid(EntryListLayout(kind), list, 30, true, false, false);
    // Column 6 is the first one after the name: the balance for an account, the rate for a payment
    // kind. These numbers must move with the layout string.
    if (kind == CodeEntryKind::Account)
        setNumberColumn(list, 6, 0);
    if (kind == CodeEntryKind::PaymentKind) {
        setNumberColumn(list, 6, 3);
        list.setColumnCellType(7, GridCellType::CheckBox);
    }
    // Counted from the end because the kinds differ in width: a spec list has columns 0 to 9, so
    // 10 - 2 = 8 is 停用, while a plain list has it at 7.
    list.setColumnCellType(list.cols() - 2, GridCellType::CheckBox);
    list.setRowHeight(0, 30);
}

QStringList EntryListCells(CodeEntryKind kind, const CodeCacheEntry &entry, int cacheIndex) {
    // The first cell belongs to column 2; the running number in column 1 is left to the caller,
    // since it depends on the row and not on the entry.
    QStringList cells{number(entry.ID), number(cacheIndex), number(entry.K1)};
    switch (kind) {
    case CodeEntryKind::SpecValue:
        // N2 holds the key of the group, and the list shows that group's name. A minor class keeps
        // the key of its major class in N1 instead.
        cells << entry.S1 << Get_ZLK1Name(CodeType::SizeGroup, entry.wholeN2());
        break;
    case CodeEntryKind::ModelValue:
        cells << entry.S1 << Get_ZLK1Name(CodeType::ModelGroup, entry.wholeN2());
        break;
    case CodeEntryKind::RemarkPreset:
        cells << entry.S1 << CategoryOfDocumentKind(entry.wholeN2());
        break;
    case CodeEntryKind::MinorClass:
        cells << entry.S1 << Get_ZLK1Name(CodeType::MajorClass, entry.wholeN1());
        break;
    case CodeEntryKind::MemberLevel:
        cells << entry.S1 << entry.T1 << entry.B1;
        break;
    case CodeEntryKind::PriceBand:
        // Both bounds share the name column: N1 100 and N2 200 read "100 - 200".
        cells << NumberText(entry.N1) + QStringLiteral(" - ") + NumberText(entry.N2);
        break;
    case CodeEntryKind::Account:
        // The balance is money, shown to the cent.
        cells << entry.S1 << FormatNumberValue(entry.N1) << Get_ZLK1Name(CodeType::PaymentMethod, entry.wholeN2());
        break;
    case CodeEntryKind::PaymentKind:
        cells << entry.S1 << entry.T1 << number(entry.wholeN2());
        break;
    case CodeEntryKind::Shift:
        cells << entry.S1 << entry.T1 + QStringLiteral("  -  ") + entry.B1;
        break;
    case CodeEntryKind::Plain:
        cells << entry.S1;
        break;
    }
    // The empty cell keeps 原数据 in step, so that TY lands in the tick column and BZ in the remark
    // column.
    cells << QString() << number(entry.TY) << entry.BZ;
    return cells;
}

bool IsFixedEntry(std::int64_t codeType, const CodeCacheEntry &entry) {
    // The mark sits in N1 for the methods and levels but in T1 for an account, whose N1 is its
    // balance: a balance of 1 must not make an account fixed.
    switch (codeType) {
    case CodeType::MemberLevel:
    case CodeType::PaymentMethod:
    case CodeType::StockInMethod:
    case CodeType::StockOutMethod: return entry.N1 == 1;
    case CodeType::Account: return Val(entry.T1) == 1;
    default: return false;
    }
}

bool IsListedEntry(std::int64_t codeType, const CodeCacheEntry &entry) {
    // An entry without a positive key does not count as live, even when its type matches.
    if (entry.Z0 != codeType || entry.K1 <= 0)
        return false;
    return !(codeType == CodeType::MemberLevel && entry.S1 == kSameSystemLevel);
}

void WriteEntryListRow(GridModel &list, int row, int number, CodeEntryKind kind, std::int64_t codeType,
                       const CodeCacheEntry &entry, int cacheIndex) {
    // The parameter hides the helper function of the same name, hence the direct call of
    // NumberText.
    list.setText(row, EntryListColumn::Number, NumberText(number));
    const QStringList cells = EntryListCells(kind, entry, cacheIndex);
    for (int i = 0; i < cells.size(); ++i)
        list.setText(row, EntryListColumn::Id + i, cells.at(i));
    const bool fixed = IsFixedEntry(codeType, entry);
    // State and colour are written for ordinary entries too, so that nothing is left from what the
    // row held before.
    list.setRowState(row, fixed ? FixedEntryRow : 0);
    list.setForeColour(row, EntryListColumn::Name, fixed ? BlueColour : list.defaultForeColour());
}

void FillEntryList(GridModel &list, const QString &caption, QString &tag) {
    if (caption.isEmpty())
        return;
    list.setRedraw(false);
    // Keeps the header row and drops the old entries before the columns change.
    list.setRows(1);
    const CodeEntryKind kind = EntryKindOfCaption(caption, Startup().SpecCaption, Startup().ModelCaption);
    LayOutEntryList(list, kind);
    // A caption that names no type leaves the tag alone, so a type set earlier still decides what
    // is listed.
    if (const std::int64_t type = CodeTypeOfCaption(caption, Startup().SpecCaption, Startup().ModelCaption); type > 0)
        tag = NumberText(type);
    if (tag.isEmpty()) {
        ShowMessage(EntryListNoTypeText, QStringLiteral("h"));
    } else {
        const std::int64_t type = ValWhole(tag);
        const CodeCache &codes = Codes();
        int n = 0;
        // The cache counts from 1. Skipped entries leave no gap in the numbering: matches at 4 and
        // 9 become rows 1 and 2, with 4 and 9 in the index column.
        for (int i = 1; i <= codes.count(); ++i) {
            const CodeCacheEntry &entry = codes[i];
            if (!IsListedEntry(type, entry))
                continue;
            ++n;
            list.addItem(NumberText(n) + u'\t' + EntryListCells(kind, entry, i).join(u'\t'));
            if (IsFixedEntry(type, entry)) {
                list.setRowState(list.rows() - 1, FixedEntryRow);
                list.setForeColour(list.rows() - 1, EntryListColumn::Name, BlueColour);
            }
        }
    }
    list.setRedraw(true);
    list.refresh();
}

bool HasChosenEntryRow(const GridModel &list) {
    return list.activeRow() >= list.fixedRows() && list.activeRow() < list.rows();
}

bool ChosenEntryIsFixed(const GridModel &list) {
    // The row is checked first, so that the header or a missing row is never asked for its state.
    return HasChosenEntryRow(list) && list.rowState(list.activeRow()) == FixedEntryRow;
}

void FilterSearch_CodeTables(GridModel &list, const SearchWords &words) {
    const CodeCache &codes = Codes();
    // Relies on the index column written at fill time, so the list has to be in step with the
    // cache's order when the search runs.
    ShowMatchingRows(list, [&](int row) {
        return words.matches(codes[static_cast<int>(ValWhole(list.text(row, EntryListColumn::CacheIndex)))].SearchText);
    });
}
