#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

class GridModel;
class SearchWords;

// The lists of people of 员工资料 (GridYG), 客户资料 (GridKH) and 供货资料
// (GridGH), filled from the caches in two sections: in use first, then
// departed or stopped in MarkColour. Each row is the running number and the
// cache entry's list-row text.

namespace PeopleListColumn {
constexpr int Number = 1;
constexpr int Id = 2;
constexpr int CacheIndex = 3;
constexpr int Key = 4;
} // namespace PeopleListColumn

namespace MemberListColumn {
constexpr int Level = 7;
constexpr int Points = 10;
constexpr int StoredValue = 11;
constexpr int GiftMoney = 12;
} // namespace MemberListColumn

QString EmployeeListLayout();
QString MemberListLayout();
QString SupplierListLayout();
// The layout on the grid as it stands: row height 28, the last column
// keeping its own width.
void LayOutPeopleList(GridModel &list, const QString &layout, bool readOnly);

// The employees of the shop (0: of every shop), in the cache's order; the
// list is read-only afterwards.
void Fill_GridYG(GridModel &list, std::int64_t shop);

// The members (MemberParty) or suppliers (SupplierParty) whose search text
// holds every word, newest first.
void FillPartyList(GridModel &list, std::int64_t kind, const SearchWords &words);

// The summary row of the member list: how many members of each level, the
// totals of points, stored value and gift money. Nothing without a member
// level or without a member.
void CountMembersByLevel(GridModel &list);
// Its text: each level with members as "name n 人   ", then "【其它】n 人  "
// for members of no known level.
QString MemberSummaryText(const QStringList &levels, const QList<std::int64_t> &counts, std::int64_t others);

// An editor's saved row written into a list: a new one appended and shown
// as the top row with its first cell active, a changed one over the active
// row. The cells fill columns 1 on.
void WriteSavedListRow(GridModel &list, const QStringList &cells, bool added);

// Whether a double-click on the list opens the active row's editor: the
// pointer on a data row and the active row a data row.
bool OpensEditorOnDoubleClick(const GridModel &list, int pointerRow);
