/*
 * Lays out and fills the employee, member and supplier lists from the caches, adds the member
 * summary and writes saved rows back. A list is laid out first, then filled, and only then
 * summarised, since the summary reads the grid's own cells. Fills show entries with BDTY 0 first
 * and those with BDTY 1 in a coloured second section, numbered straight on. Changes to the grid
 * are made with redraw off and end with a refresh.
 */
#include "masterdata/peoplelists.h"

#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "core/gridsetup.h"
#include "core/numbers.h"
#include "core/searchwords.h"
#include "core/startupvalues.h"
#include "masterdata/codetypes.h"
#include "platform/gridmodel.h"

#include <vector>

namespace {

// How many entries ahead a walk over a cache fetches the texts it matches.
constexpr int PrefetchDistance = 16;

// When the second section is empty, firstRow equals rows(), and colouring would name a range that
// starts past the last row.
void markSecondSection(GridModel &list, int firstRow) {
    if (firstRow < list.rows())
        list.setBackColour(firstRow, 1, list.rows() - 1, list.cols() - 1, MarkColour);
}

} // namespace

// ID, Arr and K1 stay in columns 2 to 4 in all three layouts, because the record deletion reads
// them there.
QString EmployeeListLayout() {
    return QStringLiteral("| 00050 序号 | C0000 ID | C0000 Arr | C0000 K1 | L0.11 工号 | L0.11 姓名 | L0.12 学历 "
                          "| L0.12 职位 | L0.12 联系信息 | C0.12 入职日期 | C0.12 离职日期 | L0.10 离职原因 ");
}

QString MemberListLayout() {
    return QStringLiteral("| 00050 序号 | C0000 ID | C0000 Arr | C0000 K1 | L0.10 编号 | L0.12 姓名 | L0.12 等级 "
                          "| C0.14 手机 | C0.11 生日 | I0.11 积分 | I0.11 存款 | I0.10 赠款 ");
}

QString SupplierListLayout() {
    return QStringLiteral("| 00050 序号 | C0000 ID | C0000 Arr | C0000 K1 | L0.10 编号 | L0.25 名称 | L0.10 分类 "
                          "| L0.25 联系信息 | L0.20 地址 ");
}

void LayOutPeopleList(GridModel &list, const QString &layout, bool readOnly) {
    list.setRedraw(false);
    InitGrid(layout, list, 28, false, false, false);
    if (readOnly)
        list.setReadOnly(true);
    list.setRedraw(true);
    list.refresh();
}

void Fill_GridYG(GridModel &list, std::int64_t shop) {
    list.setRedraw(false);
    // Keeps the header only, so a refill starts from an empty list.
    list.setRows(1);
    const EmployeeCache &employees = Employees();
    int n = 0;
    int secondSection = 0;
    for (const std::int64_t section : {0, 1}) {
        // The row count at the start of the second pass is the number of its first row: after
        // three employees in the first pass, rows() is 4 and the next one lands in row 4.
        if (section == 1)
            secondSection = list.rows();
        for (int i = 1; i <= employees.count(); ++i) {
            const EmployeeCacheEntry &e = employees[i];
            // Shop 0 stands for every shop. An entry whose BDTY is neither 0 nor 1 matches neither
            // pass and stays out.
            if (e.KD <= 0 || (shop != 0 && e.SSBR != shop) || e.BDTY != section)
                continue;
            // The running number fills column 1, and the cached text after the tab supplies the
            // columns from 2 on.
            list.addItem(NumberText(++n) + u'\t' + e.ListRowText);
        }
    }
    markSecondSection(list, secondSection);
    list.setReadOnly(true);
    list.setRedraw(true);
    list.refresh();
}

void FillPartyList(GridModel &list, std::int64_t kind, const SearchWords &words) {
    list.setRedraw(false);
    list.setRows(1);
    const MemberCache &parties = Members();
    // One walk: the stopped parties are noted for the second section.
    std::vector<int> stopped;
    int n = 0;
    // Newest additions first, then the numbers from high to low.
    for (int i = parties.count(); i >= 1; --i) {
        PrefetchMemberSearch(parties[i - PrefetchDistance]);
        const MemberCacheEntry &e = parties[i];
        // The search stands last, so texts are compared only for entries that pass the cheaper
        // field checks.
        if (e.CS != kind || e.K1 <= 0 || (e.BDTY != 0 && e.BDTY != 1) || !MemberMatchesSearch(words, e))
            continue;
        // Indexes are collected from high to low, so the second section keeps the order of the
        // first.
        if (e.BDTY == 1)
            stopped.push_back(i);
        else
            list.addItem(NumberText(++n) + u'\t' + e.ListRowText);
    }
    const int secondSection = list.rows();
    for (const int i : stopped)
        list.addItem(NumberText(++n) + u'\t' + parties[i].ListRowText);
    markSecondSection(list, secondSection);
    list.setRedraw(true);
    list.refresh();
}

// Levels and counts are paired by position, and zero counts are left out: levels A and B with
// counts 3 and 0 and 2 others give "A 3 人   【其它】2 人  ".
QString MemberSummaryText(const QStringList &levels, const QList<std::int64_t> &counts, std::int64_t others) {
    QString text;
    for (qsizetype i = 0; i < levels.size() && i < counts.size(); ++i)
        if (counts[i] > 0)
            text += levels[i] + u' ' + NumberText(counts[i]) + QStringLiteral(" 人   ");
    if (others > 0)
        text += QStringLiteral("【其它】") + NumberText(others) + QStringLiteral(" 人  ");
    return text;
}

// Counts from the rows on display, so it belongs once after each fill; a second call would count
// the summary row as a member. Without any member level in the code cache it adds no summary at
// all.
void CountMembersByLevel(GridModel &list) {
    QStringList levels;
    const CodeCache &codes = Codes();
    for (int i = 1; i <= codes.count(); ++i)
        if (codes[i].Z0 == CodeType::MemberLevel && codes[i].K1 > 0)
            levels << codes[i].S1;
    if (levels.isEmpty())
        return;
    QList<std::int64_t> counts(levels.size(), 0);
    std::int64_t others = 0;
    std::int64_t totals[3] = {0, 0, 0};
    const int columns[3] = {MemberListColumn::Points, MemberListColumn::StoredValue, MemberListColumn::GiftMoney};
    const int dataRows = list.rows() - 1;
    for (int r = 1; r < list.rows(); ++r) {
        // Matched by the level's name as shown; a blank or unknown name goes to the others.
        const qsizetype level = levels.indexOf(list.text(r, MemberListColumn::Level));
        if (level >= 0)
            ++counts[level];
        else
            ++others;
        for (int k = 0; k < 3; ++k)
            totals[k] = RoundHalfEven(static_cast<double>(totals[k]) + Val(list.text(r, columns[k])));
    }
    if (dataRows <= 0)
        return;
    list.setRedraw(false);
    list.setReadOnly(false);
    list.addItem(QString());
    const int row = list.rows() - 1;
    const int last = list.cols() - 1;
    list.setBackColour(row, 1, row, last, MarkColour);
    // Column 1 shows how many members are listed, taken before this row was added.
    list.setText(row, 1, NumberText(dataRows));
    // Columns 5 to 9, 编号 to 生日, become one cell for the text, which leaves 积分, 存款 and 赠款 free for
    // their totals.
    list.merge(row, 5, row, 9);
    list.setText(row, 5, MemberSummaryText(levels, counts, others));
    for (int k = 0; k < 3; ++k)
        list.setText(row, columns[k], NumberText(totals[k]));
    list.setReadOnly(true);
    list.setRedraw(true);
    list.refresh();
}

void WriteSavedListRow(GridModel &list, const QStringList &cells, bool added) {
    int row = list.activeRow();
    if (!added && (row < 1 || row >= list.rows()))
        return;
    list.setRedraw(false);
    if (added) {
        list.addItem(QString());
        row = list.rows() - 1;
    }
    // cells[0] goes to column 1, as column 0 is not part of the record. Surplus cells are dropped,
    // and columns beyond the given cells keep their text.
    for (int c = 0; c < cells.size() && c + 1 < list.cols(); ++c)
        list.setText(row, c + 1, cells[c]);
    list.setRedraw(true);
    list.refresh();
    if (added) {
        // Brings the appended row into view and makes it the active one, so a following change or
        // deletion acts on it.
        list.setTopRow(row);
        list.setActiveCell(row, 1);
    }
}

// The pointer must be below the header, but the row to be edited is the active one, so both are
// checked.
bool OpensEditorOnDoubleClick(const GridModel &list, int pointerRow) {
    const int active = list.activeRow();
    return pointerRow > 0 && active >= 1 && active < list.rows();
}
