#pragma once

#include "core/savecontext.h"
#include "exchange/importlayout.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class GridModel;

// One run of the import wizard over the rows of its grid that are still
// visible: the change key in a unit of its own, then each row in a unit:
// its names turned into keys (adding code rows and suppliers), its checks,
// and its record written by the table's writer. A refused row keeps its
// reason in its column-1 tag; a row whose unit rolls back is refused with
// "保存失败" and everything of it (rows, caches, tags, the change key) is
// as before it. The grid needs no window.

namespace ImportReason {
inline const QString NoEmployeeNumber = QStringLiteral("没有工号");
inline const QString NoNumber = QStringLiteral("没有编号");
inline const QString NoPersonName = QStringLiteral("没有姓名");
inline const QString NoName = QStringLiteral("没有名称");
inline const QString EmployeeNumberUsed = QStringLiteral("工号已被使用");
inline const QString NumberUsed = QStringLiteral("编号已被使用");
inline const QString PriceNotNumber = QStringLiteral("价格不是数字");
inline const QString DateInvalid = QStringLiteral("日期无效");
inline const QString CodeTooLong = QStringLiteral("编号太长");
inline const QString NameTooLong = QStringLiteral("名称太长");
inline const QString ControlCharacters = QStringLiteral("含有控制字符");
inline const QString SaveFailed = QStringLiteral("保存失败");
} // namespace ImportReason

struct ImportSummary {
    int saved = 0;
    int refused = 0;
    bool operator==(const ImportSummary &) const = default;
};

// "||保存成功记录数位 N 条，保存失败记录数位 M 条"
QString ImportSummaryText(const ImportSummary &summary);

// The list's add right (131, 141, 151, 161); "" for none.
QString ImportRight(ImportKind kind);

// The cache index of the record of the kind that already holds the row's
// number in its stored form (employees: trimmed, 10 characters; parties:
// trimmed, 20; products: trimmed); 0 when none.
int Find_CachedRecord(const GridModel &grid, ImportKind kind, int row);

// The run's suppliers by name (CS 2, KD > 0), the first of each name;
// built once from the member cache, then kept as suppliers are added.
class SupplierNames {
public:
    void build();
    std::int64_t find(const QString &name) const { return m_keys.value(name, 0); }
    void add(const QString &name, std::int64_t key);
    // The names added since the mark, taken out again (a rolled-back row).
    int mark() const { return static_cast<int>(m_added.size()); }
    void rollBackTo(int mark);

private:
    QHash<QString, std::int64_t> m_keys;
    std::vector<QString> m_added;
};

// Inside a unit of work. The cell's name (cut to 50 characters, untrimmed)
// found among the live code rows of the type, or added as one with the
// change key; its key goes into the cell's tag. A blank cell gives key 0
// (an empty tag); so does a cell holding a control character, which adds
// nothing.
void FindOrAdd_ZLK1(const SaveContext &context, GridModel &grid, int row, int col, std::int64_t codeType,
                    std::int64_t changeKey);
// Inside a unit of work. The supplier named by the cell (trimmed, cut to
// 50) found or added, numbered from the "GH" series, whose counter moves.
void FindOrAdd_ZLKH_GH(const SaveContext &context, GridModel &grid, int row, int col, std::int64_t changeKey,
                       SupplierNames &suppliers);

// The bar's position in whole percents; called as it moves, so that the
// window can repaint.
using ImportProgress = std::function<void(int percent)>;

ImportSummary Import_ZLYG(GridModel &grid, const ImportProgress &progress = {});
ImportSummary Import_ZLCP(GridModel &grid, const ImportProgress &progress = {});
ImportSummary Import_ZLKH_KH(GridModel &grid, const ImportProgress &progress = {});
ImportSummary Import_ZLKH_GH(GridModel &grid, const ImportProgress &progress = {});
// The kind's import; nothing for none. The failure-reason column is added
// (caption and cells) when rows were refused; the caller lays out again.
ImportSummary RunImport(GridModel &grid, ImportKind kind, const ImportProgress &progress = {});

// 开始导入: the run under the list's add right; none when the right is
// missing (the hint shown) or the kind is none.
std::optional<ImportSummary> StartImport(GridModel &grid, ImportKind kind, const ImportProgress &progress = {});
