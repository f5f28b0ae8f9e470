#pragma once

#include "masterdata/codetypes.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class GridModel;
class SearchWords;
struct CodeCacheEntry;

// The entry list of the code-table screen (Grid5): one row per live cached
// entry of the chosen type, in cache order. Columns 1 to 4 are 序号, ID, the
// cache index (Arr) and K1; then the kind's own columns; the last three are
// 原数据 (hidden), 停用 (TY as a tick) and 备注.

namespace EntryListColumn {
constexpr int Number = 1;
constexpr int Id = 2;
constexpr int CacheIndex = 3;
constexpr int Key = 4;
constexpr int Name = 5;
constexpr int Category = 6; // the category word of a remark preset
} // namespace EntryListColumn

inline const QString EntryListNoTypeText = QStringLiteral("||出错：Grid5.Tag=");

// The column layout of the kind's list.
QString EntryListLayout(CodeEntryKind kind);

// Lays the list out for the kind (rows stay): the layout, the kind's number
// and tick columns, the 停用 ticks and a header of 30 pixels.
void LayOutEntryList(GridModel &list, CodeEntryKind kind);

// The cells of an entry's row from column 2 on (ID, index, K1, the kind's
// columns, an empty 原数据, TY, BZ), as the list shows the stored entry.
QStringList EntryListCells(CodeEntryKind kind, const CodeCacheEntry &entry, int cacheIndex);

// A built-in entry whose name no one may change or delete: a member level,
// payment method, stock-in or stock-out method with N1 1, an account whose
// T1 reads 1. The list keeps it as the row's state and draws its name in
// BlueColour.
bool IsFixedEntry(std::int64_t codeType, const CodeCacheEntry &entry);
// The row state of a fixed entry's row.
constexpr std::uint32_t FixedEntryRow = 1;

// Whether the list shows a cached entry under the type: live (its type, a
// key) and not the member level "同一系统".
bool IsListedEntry(std::int64_t codeType, const CodeCacheEntry &entry);

// Writes the entry into list row `row` (numbered `number` in column 1) with
// its name's colour; the row must exist.
void WriteEntryListRow(GridModel &list, int row, int number, CodeEntryKind kind, std::int64_t codeType,
                       const CodeCacheEntry &entry, int cacheIndex);

// Refills the list for the type caption: lays it out by the caption's kind,
// sets `tag` to the caption's code type (left as it was when the caption
// names none) and lists the cached entries of that type. An empty caption
// leaves the list and the tag alone; an empty tag shows the error hint and
// lists nothing.
void FillEntryList(GridModel &list, const QString &caption, QString &tag);

// Whether the list's active row is an entry row.
bool HasChosenEntryRow(const GridModel &list);
// The chosen row holds a fixed entry.
bool ChosenEntryIsFixed(const GridModel &list);

// The search box on the entry list: each row shown when its cached entry's
// search text (name and pinyin, as stored) holds every word.
void FilterSearch_CodeTables(GridModel &list, const SearchWords &words);
