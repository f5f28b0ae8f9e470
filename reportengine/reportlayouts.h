#pragma once

#include "core/vocabulary.h"
#include "reportengine/reportdefinition.h"

#include <QRect>
#include <QString>
#include <array>

class GridModel;

// The layouts of the report area's grids, as plans on the report's
// models: each places its grids (twips inside FrmBG, kept on the model in
// pixels) and sets their columns through InitGrid. What the area holds
// besides the grids (the splitter bar, the tabs and their band) is written
// into the context's chrome and applied by the area afterwards.

// The splitter bar, the tab bar and its band as a layout leaves them.
struct ReportChrome {
    bool splitterShown = false;
    int splitterTop = 0; // twips in FrmBG
    bool imageBandShown = false; // ImgTopBG, Top -195, as wide as FrmBG
    // The tabs of 商品库存金额结构, placed on an opening only.
    bool placeTabs = false;
    bool tabsShown = false;
    std::array<int, 5> tabLeft{};
    int tabTop = 60;
    bool operator==(const ReportChrome &) const = default;
};

struct ReportLayoutContext {
    ReportGrids grids;      // the report's grids, as its context's
    int mode = 0;   // 0 opening (grids emptied), 1 relayout (rows kept)
    int width = 0;  // FrmBG, twips
    int height = 0;
    bool seeCost = false;  // RightSeeCost held
    bool useSpec = false;  // option rows 307 and 308
    bool useModel = false;
    int splitterHeight = 0; // the bar's image, twips
    int tabWidth = 1200;    // each tab, twips
    int tabHeight = 375;
    ReportChrome chrome;    // what the layout leaves besides the grids
};

// A report's layout that needs only the area's measures.
ReportLayout AreaLayout(void (*layout)(ReportLayoutContext &area));

// A grid's place in twips, as its model holds it.
QRect GridTwips(const GridModel &grid);
// Places a grid; a height or width below 0 becomes 0.
void PlaceGrid(GridModel &grid, int left, int top, int width, int height);

// The layout texts.
namespace ReportLayoutText {
inline const QString Ranking = QStringLiteral("| 00050 序号   | L0120 款号   | L0280 款名     | I0060 数量     "
                                              "| 10080 进货价 | I0080 吊牌价 | D0080 平均折扣 | I0080 平均售价 "
                                              "| I0080 金额   | I0080 毛利   ");
inline const QString Turnover = QStringLiteral("| 00000 行号 | L0000 店铺 | C0.08 日期 | I0.05 采购   | I0.06 采购   "
                                               "| I0.06 批发 | I0.05 批发 | I0.06 零售 | I0.05 零售   | I0.05 杂费   "
                                               "| I0.06 杂费 | I0.06 结算 | I0.06 结算 | I0.06 会员卡 | I0.05 会员卡 "
                                               "| I0.07 合计 | I0.07 合计 | I0.07 合计 ");
inline const QString MemberGoodsMembers =
    QStringLiteral("| 00000 序号 | C0000 K1 | L0.19 编号 | L0.19 姓名 | I0.19 单数 | I0.19 数量 | I0000 金额 ");
inline const QString MemberGoodsMajor = QStringLiteral("| C0000 K1 | L0.30 商品大类 | R0.18 数量 | I0.24 金额 | D0000 百分比 ");
inline const QString MemberGoodsMinor = QStringLiteral("| C0000 K1 | L0.30 商品小类 | R0.18 数量 | I0.24 金额 | D0000 百分比 ");
inline const QString MemberGoodsWork = QStringLiteral("| 00.08 Rcp | C0.18 数量   | L0000 折扣价 ");
inline const QString MemberAbsenceMembers = QStringLiteral(
    "| 00.09 序号 | C0000 K1 | C0.14 编号 | L0.14 姓名 | C0.25 手机 | C0.20 最近日期 | I0.13 距今(天) ");
inline const QString MemberAbsenceVisits = QStringLiteral("| 00.06 序号 | C0.15 日期 | Z0.06 距今   | L0000 员工 "
                                                          "| L0.40 服务 | Z0.06 数量 | 10.08 吊牌价 | D0.07 折扣 | 10000 折扣价 ");
inline const QString MemberRanking = QStringLiteral("| 00060 序号      | C0000 K1            | L0080 编号          | L0080 姓名     "
                                                    "| I0060 数量      | I0080 应收          | D0080 折扣          | I0080 实收     "
                                                    "| D0080 占会员(%) | D0100 累计占会员(%) | D0100 累计占全部(%) | I0080 消费次数 "
                                                    "| I0090 平均金额/次 ");
inline const QString StockTakeDocuments = QStringLiteral("| 00040 序号     | C0040 显示     | C0000 ID     | C0000 KD     "
                                                         "| C0080 日期     | C0000 时间     | C0000 登录   | C0060 员工   "
                                                         "| C0070 盘点单号 | I0060 原库存   | I0060 盈亏数 | I0060 现存数 "
                                                         "| 10080 盈亏金额 | L0080 盘点方式 | L0000 店铺   | L0080 备注   ");
QString StockTakeLines(bool useSpec, bool useModel);
QString StockMoveDocuments(bool stockIn);
QString StockMoveLines(bool stockIn);
inline const QString WholesaleDocuments = QStringLiteral("| 00040 序号     | C0040 显示   | C0000 ID       | C0000 KD     "
                                                         "| C0080 日期     | C0000 时间   | C0000 登录     | C0060 员工   "
                                                         "| C0070 批发单号 | I0000 原存数 | I0050 数量     | I0000 现存数 "
                                                         "| 10070 吊牌金额 | D0050 折扣   | 10070 批发金额 | L0000 供货店 "
                                                         "| L0080 会员     | L0000 店铺   | L0000 备注     ");
inline const QString PurchaseDocuments = QStringLiteral("| 00040 序号     | C0040 显示   | C0000 ID       | C0000 KD   "
                                                        "| C0080 日期     | C0000 时间   | C0000 登录     | C0060 员工 "
                                                        "| C0070 采购单号 | I0050 数量   | 10070 吊牌金额 | D0050 折扣 "
                                                        "| 10070 采购金额 | D0000        | L0100 供货商   | L0000 店铺 "
                                                        "| L0000 备注     ");
inline const QString SettlementHistoryDocuments =
    QStringLiteral("| 00050 序号     | C0000 显示     | C0000 ID       | C0000 KD          "
                   "| C0080 日期     | C0080 单号     | C0080 分类     | L0160 会员/供货商 "
                   "| R0080 应结     | R0080 已结     | R0080 未结     | L0000 历史        "
                   "| L0000 ID       | L0010 说明     ");
inline const QString SettlementHistoryLines = QStringLiteral("| 00050 序号     | R0080 应结     | R0080 已结     | R0080 未结     "
                                                             "| R0080 本次结算 | C0080 员工     | C0140 日期     | L0080 账户     "
                                                             "| L0000 备注     ");
// The lines of 批发历史 (wholesale) or 采购历史 by the variant options.
QString TradeLines(bool wholesale, bool useSpec, bool useModel);
inline const QString PeriodStatistics = QStringLiteral("| 00060 序号 | C0100 日期 | R0100 单数 | R0100 数量 "
                                                       "| I0100 应收 | D0100 折扣 | I0100 实收 | I0100 存款 ");
inline const QString AttendanceHistory = QStringLiteral("| 00050 序号 | C0000 ID   | C0100 系统日期 | C0000 系统时间 "
                                                        "| L0100 员工 | L0080 班次 | L0160 上班     | L0160 管理     "
                                                        "| L0160 下班 | L0160 管理 | L0000 店铺     ");
inline const QString ProductTrack = QStringLiteral("| 00050 序号   | C0000 ID     | C0000 KD     | C0080 日期 "
                                                   "| C0070 时间   | C0070 单号   | C0060 员工   | C0060 分类 "
                                                   "| I0060 原库存 | R0060 出入数 | I0060 现库存 | L0000 备注 ");
inline const QString StockStructure = QStringLiteral(
    "| 00060 行号 | L0120 分类 | I0100 库存数量 | I0100 进货金额 | D0100 百分比 | I0100 吊牌金额 | D0100 百分比 ");
inline const QString UnsettledParties = QStringLiteral("| 00050 序号 | C0100 最远日期         | C0100 最近日期 | C0080 分类   "
                                                       "| C0000      | L0200 供货商/会员/杂费 | I0100 应收款   | I0100 应付款 "
                                                       "| I0100 合计 ");
inline const QString UnsettledDocuments = QStringLiteral("| 00050 序号 | C0080 日期 | C0080 单号 | C0060 分类 "
                                                         "| 10080 应结 | 10080 已结 | 10080 未结 | L0080 备注 ");
} // namespace ReportLayoutText

inline const std::array<QString, 5> StructureTabCaptions = {
    QStringLiteral("经营方式"), QStringLiteral("品牌"), QStringLiteral("供货商"), QStringLiteral("大类"),
    QStringLiteral("价格分段")};

void LayoutRankingGrid(ReportLayoutContext &c);
void LayoutTurnoverGrid(ReportLayoutContext &c);
void LayoutMemberGoodsGrid(ReportLayoutContext &c);
void LayoutMemberAbsenceGrid(ReportLayoutContext &c);
void LayoutMemberRankingGrid(ReportLayoutContext &c);
void LayoutStockTakeHistory(ReportLayoutContext &c);
// 入库历史 or 出库历史.
enum class StockMove { In, Out };
void LayoutStockMoveHistory(ReportLayoutContext &c, StockMove move);
void LayoutWholesaleHistory(ReportLayoutContext &c);
void LayoutPurchaseHistory(ReportLayoutContext &c);
// 未结算统计: the parties over the splitter, half the area high as it
// opens, over their documents.
void LayoutUnsettled(ReportLayoutContext &c);
// 结算历史: the settled documents 6000 twips high over the splitter over
// the clicked one's settlements; mode 1 keeps the rows and the dragged height.
void LayoutSettlementHistory(ReportLayoutContext &c);
void LayoutPeriodStatistics(ReportLayoutContext &c);  // mode 1 re-fits; any other builds
void LayoutAttendanceHistory(ReportLayoutContext &c);
void LayoutProductTrack(ReportLayoutContext &c);
void LayoutStockStructure(ReportLayoutContext &c);
