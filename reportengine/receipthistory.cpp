#include "reportengine/receipthistory.h"

#include "caches/codecache.h"
#include "core/gridsetup.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "platform/twips.h"
#include "reportengine/reportfill.h"
#include "reportengine/reportlayouts.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr std::int64_t PaymentMethodCodeType = 137;
constexpr std::int64_t DailyDepositCodeType = 197;
constexpr int RowHeight = 24;
const QString LineBreak = QStringLiteral("\r\n");

const QString SalesLines = QStringLiteral("| 00040 序号   | C0000 KD     | C0040 日期 | C0040 时间   "
                                          "| C0060 单号   | C0050 员工   | C0050 会员 | L0.10 款号   "
                                          "| L0.20 款名   | C0.05 规格   | C0.05 型号 | Z0.05 数量   "
                                          "| 10.05 进货价 | 10.05 吊牌价 | D0.05 折扣 | 10.05 折扣价 "
                                          "| 10.05 金额   ");

// A share of a length taken to whole pixels, a half to the even neighbour.
int wholePixels(double twips) { return TwipsPerPixel * static_cast<int>(RoundHalfEven(twips / TwipsPerPixel)); }

void finish(GridModel &grid) {
    grid.setRedraw(true);
    grid.refresh();
    grid.setVisible(true);
}

// The receipts over the bar over the lines; mode 1 keeps the receipts'
// left, top and height (the user's splitter).
void placeReceiptGrids(ReportLayoutContext &c, bool opening) {
    GridModel &receipts = c.grids[4];
    GridModel &lines = c.grids[5];
    receipts.setRedraw(false);
    if (opening) {
        PlaceGrid(receipts, -15, -15, c.width + 30, wholePixels(c.height * 0.51));
    } else {
        const QRect now = GridTwips(receipts);
        PlaceGrid(receipts, now.x(), now.y(), c.width + 30, now.height());
        receipts.setRedraw(true);
        receipts.refresh();
    }
    const QRect upper = GridTwips(receipts);
    c.chrome.splitterShown = true;
    c.chrome.splitterTop = upper.y() + upper.height();
    lines.setRedraw(false);
    if (opening)
        lines.setRows(1);
    const int top = c.chrome.splitterTop + c.splitterHeight;
    PlaceGrid(lines, -15, top, upper.width(), c.height - top + 15);
    if (!opening) {
        lines.setRedraw(true);
        lines.refresh();
    }
}

void layOutLines(ReportLayoutContext &c) {
    GridModel &lines = c.grids[5];
    InitGrid(SalesLines, lines, RowHeight, false, false, false);
    if (!c.useSpec)
        lines.setColumnWidth(ReceiptLineColumn::Spec, 0);
    if (!c.useModel)
        lines.setColumnWidth(ReceiptLineColumn::Model, 0);
    if (!c.seeCost) {
        lines.setColumnWidth(ReceiptLineColumn::StyleName, lines.columnWidth(ReceiptLineColumn::StyleName) +
                                                               lines.columnWidth(ReceiptLineColumn::Cost));
        lines.setColumnWidth(ReceiptLineColumn::Cost, 0);
    }
    lines.setScrollBars(GridScrollBars::Vertical);
    finish(lines);
}

void startReceipts(GridModel &receipts) {
    receipts.setRows(2);
    receipts.setFixedRows(2);
    receipts.setCols(1);
}

void writeMethodTags(GridModel &receipts, const std::vector<PaymentMethodColumn> &methods) {
    QStringList keys;
    for (const PaymentMethodColumn &m : methods)
        keys << QString::number(m.key);
    receipts.setTag(0, 1, QString::number(methods.size()));
    receipts.setTag(0, 2, keys.join(u'|'));
}

void copyCaptionDown(GridModel &g, int col, int alignment) {
    g.setText(1, col, g.text(0, col));
    g.setAlignment(1, col, alignment);
}

void mergeHeaderRows(GridModel &g, int first, int last) {
    for (int col = first; col <= last; ++col)
        g.merge(0, col, 1, col);
}

void twoLineCaption(GridModel &g, int col, const QString &upper, const QString &lower) {
    g.merge(0, col, 1, col);
    g.setWordWrap(0, col, true);
    g.setText(0, col, upper + LineBreak + lower);
}

double cellValue(const GridModel &g, int row, int col) { return Val(g.text(row, col)); }

// A sum as the grids show it: every digit, no exponent.
QString sumText(double value) { return FullNumberText(value); }

bool lastIsTotals(const GridModel &receipts) {
    return receipts.rows() > receipts.fixedRows() && IsSummaryRow(receipts, receipts.rows() - 1);
}

} // namespace

std::vector<PaymentMethodColumn> PaymentMethodsOf(const CodeCache &codes) {
    std::vector<PaymentMethodColumn> methods;
    for (int i = 1; i <= codes.count(); ++i) {
        const CodeCacheEntry &e = codes[i];
        if (e.Z0 == PaymentMethodCodeType && e.KD > 0)
            methods.push_back({e.K1, e.S1});
    }
    return methods;
}

int PaymentMethodCount(const GridModel &receipts) {
    return receipts.rows() > 0 && receipts.cols() > 1 ? static_cast<int>(ValWhole(receipts.tag(0, 1))) : 0;
}

QString PaymentMethodKeys(const GridModel &receipts) {
    return receipts.rows() > 0 && receipts.cols() > 2 ? receipts.tag(0, 2) : QString();
}

void LayoutSalesHistoryWith(ReportLayoutContext &c, const std::vector<PaymentMethodColumn> &methods, bool cashier) {
    if (c.mode == 1) {
        placeReceiptGrids(c, false);
        return;
    }
    GridModel &receipts = c.grids[4];
    QString methodFields;
    for (const PaymentMethodColumn &m : methods)
        methodFields += QStringLiteral(" | 10047 ") + m.name;
    const QString dayPart = cashier ? QStringLiteral("| R0000 合计 | R0000 存款 | R0000 余额 | L0000 店铺 ")
                                    : QStringLiteral("| 10047 合计 | 10047 存款 | 10040 余额 | L0060 店铺 ");
    const QString layout = QStringLiteral("| 00040 序号 | C0040 日期 | C0040 时间 | C0060 单号 "
                                          "| C0050 员工 | C0050 会员 | 00035 数量 | 10042 成本 "
                                          "| 10047 应收 | D0035 折扣 | 10047 实收 ") +
                           methodFields + methodFields + dayPart + QStringLiteral("| C0000 KD   | L0035 备注 ");
    receipts.setRedraw(false);
    startReceipts(receipts);
    placeReceiptGrids(c, true);
    InitGrid(layout, receipts, RowHeight, true, false, false);
    const int cols = receipts.cols();
    const int n = static_cast<int>(methods.size());
    receipts.setColumnWidth(cols - 3, 0);
    if (!c.seeCost)
        receipts.setColumnWidth(SalesReceiptColumn::Cost, 0);
    receipts.setReadOnly(false);
    receipts.setScrollBars(GridScrollBars::Both);
    writeMethodTags(receipts, methods);
    mergeHeaderRows(receipts, 1, SalesReceiptColumn::Paid);
    mergeHeaderRows(receipts, cols - 6, cols - 1);
    receipts.setText(0, cols - 6, QStringLiteral("支付") + LineBreak + QStringLiteral("合计"));
    receipts.setWordWrap(0, cols - 6, true);
    for (int col = SalesReceiptColumn::FirstMethod; col <= 11 + 2 * n; ++col)
        copyCaptionDown(receipts, col, GridAlign::CenterCenter);
    if (n > 0) {
        receipts.merge(0, 12, 0, 11 + n);
        receipts.setText(0, 12, QStringLiteral("支付明细"));
        receipts.merge(0, 12 + n, 0, 11 + 2 * n);
        receipts.setText(0, 12 + n, QStringLiteral("支付小计"));
    }
    finish(receipts);
    layOutLines(c);
}

void LayoutMemberHistoryWith(ReportLayoutContext &c, const std::vector<PaymentMethodColumn> &methods) {
    if (c.mode == 1) {
        placeReceiptGrids(c, false);
        return;
    }
    GridModel &receipts = c.grids[4];
    QString payment;
    for (const PaymentMethodColumn &m : methods)
        payment += QStringLiteral(" | 10040 ") + m.name;
    payment += QStringLiteral(" |");
    const QString layout =
        QStringLiteral("| 00035 序号   | C0038 日期   | C0045 分类   | C0055 单号     "
                       "| C0000 登陆   | C0045 员工   | C0052 会员   | C0045 等级     "
                       "| 00035 数量   | 10040 应收   | D0035 折扣   | 10040 实收     "
                       "| 10035 存款   | 10035 赠款   | 10035 积分   ") +
        payment.trimmed() +
        QStringLiteral(" 10035 赠款    | 10035 积分   | 10035 补赠款 | 10035 补积分   "
                       "| 10035 赠积分 | 10035 存款   | 10035 赠款   | 10035 积分     "
                       "| L0100 店铺   | C0000 KD     | L0020 备注   ");
    receipts.setRedraw(false);
    startReceipts(receipts);
    placeReceiptGrids(c, true);
    InitGrid(layout, receipts, RowHeight, true, false, false);
    const int cols = receipts.cols();
    const int n = static_cast<int>(methods.size());
    receipts.setColumnWidth(24 + n, 0);
    receipts.setReadOnly(false);
    receipts.setScrollBars(GridScrollBars::Both);
    writeMethodTags(receipts, methods);
    mergeHeaderRows(receipts, 1, MemberReceiptColumn::Paid);
    for (int col = 13; col <= 15; ++col)
        copyCaptionDown(receipts, col, GridAlign::CenterCenter);
    receipts.setText(0, 13, QStringLiteral("原存"));
    receipts.merge(0, 13, 0, 15);
    for (int col = 16; col <= 15 + n; ++col)
        copyCaptionDown(receipts, col, GridAlign::CenterGeneral);
    receipts.setText(1, 16 + n, QStringLiteral("赠款"));
    receipts.setAlignment(1, 16 + n, GridAlign::CenterGeneral);
    receipts.setText(1, 17 + n, QStringLiteral("积分"));
    receipts.setAlignment(1, 17 + n, GridAlign::CenterGeneral);
    receipts.setText(0, 16, QStringLiteral("支付明细"));
    receipts.merge(0, 16, 0, 17 + n);
    twoLineCaption(receipts, cols - 9, QStringLiteral("补交"), QStringLiteral("赠款"));
    twoLineCaption(receipts, cols - 8, QStringLiteral("补交"), QStringLiteral("积分"));
    twoLineCaption(receipts, cols - 7, QStringLiteral("赠送"), QStringLiteral("积分"));
    for (int col = cols - 6; col <= cols - 4; ++col)
        copyCaptionDown(receipts, col, GridAlign::CenterCenter);
    receipts.setText(0, cols - 6, QStringLiteral("现存"));
    receipts.merge(0, cols - 6, 0, cols - 4);
    mergeHeaderRows(receipts, cols - 3, cols - 1);
    finish(receipts);
    layOutLines(c);
}

void LayoutSalesHistory(ReportLayoutContext &c, bool cashier) {
    // The relayout of all three receipt histories is the same re-fit.
    LayoutSalesHistoryWith(c, c.mode == 1 ? std::vector<PaymentMethodColumn>{} : PaymentMethodsOf(Codes()), cashier);
}

void LayoutMemberHistory(ReportLayoutContext &c) {
    LayoutMemberHistoryWith(c, c.mode == 1 ? std::vector<PaymentMethodColumn>{} : PaymentMethodsOf(Codes()));
}

QString SplitPaymentColumns(const QString &paymentText, const QString &methodKeys) {
    if (methodKeys.isEmpty())
        return {};
    const QStringList keys = methodKeys.split(u'|');
    const QList<QStringView> items = QStringView(paymentText).split(u',');
    QString cells;
    for (const QString &key : keys) {
        for (qsizetype i = 0; i < items.size(); i += 2)
            if (items[i] == key) {
                if (i + 1 < items.size())
                    cells += items[i + 1];
                break;
            }
        cells += u'\t';
    }
    return cells;
}

int FindHistoryDocRow(const GridModel &receipts, const QString &key, int &start) {
    const int last = receipts.rows() - (lastIsTotals(receipts) ? 2 : 1);
    const int keyCol = receipts.cols() - 2;
    if (keyCol < 1)
        return 0;
    for (int r = std::max(start, receipts.fixedRows()); r <= last; ++r)
        if (receipts.text(r, keyCol) == key) {
            start = r;
            return r;
        }
    return 0;
}

DepositLookup DepositsOf(const CodeCache &codes) {
    auto byDate = std::make_shared<QHash<QString, DailyDeposit>>();
    for (int i = 1; i <= codes.count(); ++i) {
        const CodeCacheEntry &e = codes[i];
        if (e.Z0 == DailyDepositCodeType && !byDate->contains(e.DT.toString()))
            byDate->insert(e.DT.toString(), {e.N1, e.N2});
    }
    return [byDate](const QString &date) -> const DailyDeposit * {
        const auto found = byDate->constFind(date);
        return found == byDate->constEnd() ? nullptr : &*found;
    };
}

void GroupSalesHistoryDays(GridModel &receipts, bool withDeposits, const DepositLookup &deposits, bool seeCost) {
    using namespace SalesReceiptColumn;
    const int rows = receipts.rows();
    const int cols = receipts.cols();
    if (rows <= 3 || !lastIsTotals(receipts))
        return;
    const int n = PaymentMethodCount(receipts);
    const int totals = rows - 1;
    const int dayTotal = cols - 6;
    const int deposit = cols - 5;
    const int balance = cols - 4;
    // Days from the bottom up, told apart by the full date.
    std::vector<QRect> merges;
    const auto mergeDay = [&merges](int first, int last, int col) {
        merges.emplace_back(col, first, 1, last - first + 1);
    };
    int bottom = totals - 1;
    for (int r = totals - 1; r >= 2; --r) {
        if (r > 2 && receipts.tag(r - 1, Date) == receipts.tag(r, Date)) {
            receipts.setText(r, Date, QString());
            continue;
        }
        const bool several = bottom > r;
        if (several)
            mergeDay(r, bottom, Date);
        for (int c = FirstMethod + n; c <= 11 + 2 * n; ++c) {
            double sum = 0;
            for (int k = r; k <= bottom; ++k)
                sum += cellValue(receipts, k, c - n);
            for (int k = r + 1; k <= bottom; ++k)
                receipts.setText(k, c, QString());
            if (several)
                mergeDay(r, bottom, c);
            receipts.setText(r, c, sumText(sum));
        }
        double paid = 0;
        for (int k = r; k <= bottom; ++k)
            paid += cellValue(receipts, k, Paid);
        if (several)
            for (const int col : {dayTotal, deposit, balance})
                mergeDay(r, bottom, col);
        receipts.setText(r, dayTotal, sumText(paid));
        bottom = r - 1;
    }
    receipts.mergeBlocks(merges);
    if (withDeposits && deposits) {
        for (int r = 2; r < totals; ++r) {
            if (receipts.text(r, Date).isEmpty())
                continue;
            if (const DailyDeposit *d = deposits(receipts.tag(r, Date))) {
                receipts.setText(r, deposit, FormatNumberValue(d->amount));
                receipts.setText(r, balance, FormatNumberValue(d->balance));
            }
        }
    }
    for (int r = 2; r < totals; ++r)
        for (int c = FirstMethod; c <= balance; ++c)
            if (receipts.text(r, c) == u"0")
                receipts.setText(r, c, QString());
    const auto columnSum = [&](int c) {
        double sum = 0;
        for (int r = 2; r < totals; ++r)
            sum += cellValue(receipts, r, c);
        return sum;
    };
    receipts.setText(totals, Quantity, sumText(columnSum(Quantity)));
    receipts.setText(totals, Cost, seeCost ? sumText(columnSum(Cost)) : QString());
    const double due = columnSum(Due);
    const double paid = columnSum(Paid);
    receipts.setText(totals, Due, sumText(due));
    receipts.setText(totals, Paid, sumText(paid));
    receipts.setText(totals, Discount, due == 0 ? QStringLiteral("1.00") : FormatFixed(paid / due, 2));
    for (int c = FirstMethod + n; c <= deposit; ++c)
        receipts.setText(totals, c, sumText(columnSum(c)));
}

void MergeHistoryLines(const GridModel &receipts, GridModel &lines, bool memberHistory) {
    using namespace ReceiptLineColumn;
    const int count = lines.rows();
    if (count <= 1)
        return;
    const auto runs = [&](const auto &same, const auto &apply) {
        int last = count - 1;
        for (int r = count - 1; r >= 1; --r)
            if (r == 1 || !same(r - 1, r)) {
                if (last > r)
                    apply(r, last);
                last = r - 1;
            }
    };
    // Each line's cells read once.
    std::vector<QString> days(static_cast<std::size_t>(count));
    std::vector<QString> times(static_cast<std::size_t>(count));
    std::vector<QString> numbers(static_cast<std::size_t>(count));
    const int memberCol = memberHistory ? MemberReceiptColumn::Member : SalesReceiptColumn::Member;
    int start = 2;
    int doc = 0;
    QString previous;
    QString docNumber;
    QString member;
    for (int r = 1; r < count; ++r) {
        const auto at = static_cast<std::size_t>(r);
        const QString key = lines.text(r, Document);
        if (r == 1 || key != previous) {
            doc = FindHistoryDocRow(receipts, key, start);
            if (doc > 0) {
                start = doc + 1;
                docNumber = receipts.text(doc, SalesReceiptColumn::DocNumber);
                member = receipts.text(doc, memberCol);
            }
        }
        previous = key;
        if (doc > 0) {
            lines.setText(r, DocNumber, docNumber);
            lines.setText(r, Member, member);
            numbers[at] = docNumber;
        } else {
            numbers[at] = lines.text(r, DocNumber);
        }
        times[at] = lines.text(r, Time);
        if (!memberHistory)
            days[at] = lines.tag(r, Date);
    }
    const auto same = [](const std::vector<QString> &v, int a, int b) {
        return v[static_cast<std::size_t>(a)] == v[static_cast<std::size_t>(b)];
    };
    std::vector<QRect> merges;
    if (!memberHistory)
        runs([&](int a, int b) { return same(days, a, b); },
             [&](int first, int last) { merges.emplace_back(Date, first, 1, last - first + 1); });
    runs([&](int a, int b) { return same(times, a, b) && same(numbers, a, b); },
         [&](int first, int last) {
             for (const int col : {Time, DocNumber, Employee, Member})
                 merges.emplace_back(col, first, 1, last - first + 1);
         });
    lines.mergeBlocks(merges);
}

void SumMemberHistory(GridModel &receipts) {
    using namespace MemberReceiptColumn;
    const int totals = receipts.rows() - 1;
    if (totals < 2)
        return;
    const auto columnSum = [&](int c) {
        double sum = 0;
        for (int r = 2; r <= totals; ++r)
            sum += cellValue(receipts, r, c);
        return sum;
    };
    receipts.setText(totals, Quantity, RoundAmount(sumText(columnSum(Quantity))));
    receipts.setText(totals, Due, FormatNumberText(sumText(columnSum(Due)), 0));
    receipts.setText(totals, Paid, FormatNumberText(sumText(columnSum(Paid)), 0));
    const double due = cellValue(receipts, totals, Due);
    receipts.setText(totals, Discount,
                     due != 0 ? FormatFixed(std::fabs(cellValue(receipts, totals, Paid) / due), 2) : QString());
}

void ReceiptGridClick(const ReportGrids &grids, int row, int col) {
    GridModel &receipts = grids[4];
    GridModel &lines = grids[5];
    lines.setActiveCell(0, 1);
    if (receipts.rows() <= 2 || lines.rows() <= 1)
        return;
    const auto focusLine = [&lines](int column, const auto &matches) {
        for (int r = 1; r < lines.rows(); ++r)
            if (matches(r)) {
                lines.setActiveCell(r, column);
                return;
            }
    };
    if (col == SalesReceiptColumn::Date) {
        // The day of the row: the nearest date cell above it that shows one.
        for (int r = std::min(row, receipts.rows() - 1); r >= 2; --r) {
            if (receipts.text(r, SalesReceiptColumn::Date).isEmpty())
                continue;
            const QString day = receipts.tag(r, SalesReceiptColumn::Date);
            focusLine(ReceiptLineColumn::Date, [&](int l) { return lines.tag(l, ReceiptLineColumn::Date) == day; });
            return;
        }
        return;
    }
    if (row < 2 || row > receipts.rows() - 1)
        return;
    const QString key = receipts.text(row, receipts.cols() - 2);
    if (key.isEmpty())
        return;
    focusLine(ReceiptLineColumn::DocNumber,
              [&](int l) { return lines.text(l, ReceiptLineColumn::Document) == key; });
}

void ReceiptLineClick(const ReportGrids &grids) {
    GridModel &receipts = grids[4];
    GridModel &lines = grids[5];
    const int row = lines.activeRow();
    if (row < 1 || row >= lines.rows())
        return;
    QString key;
    for (int r = row; r >= 1 && key.isEmpty(); --r)
        key = lines.text(r, ReceiptLineColumn::Document);
    if (key.isEmpty()) {
        receipts.setActiveCell(0, 0);
        receipts.setTopRow(0);
        lines.setActiveCell(0, 0);
        lines.setTopRow(0);
        return;
    }
    const int keyCol = receipts.cols() - 2;
    for (int r = 2; r < receipts.rows(); ++r)
        if (receipts.text(r, keyCol) == key) {
            receipts.setActiveCell(r, SalesReceiptColumn::DocNumber);
            receipts.setTopRow(r);
            return;
        }
}
