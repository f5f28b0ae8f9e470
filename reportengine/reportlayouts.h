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
extern const QString Ranking;
extern const QString Turnover;
extern const QString MemberGoodsMembers;
extern const QString MemberGoodsMajor;
extern const QString MemberGoodsMinor;
extern const QString MemberGoodsWork;
extern const QString MemberAbsenceMembers;
extern const QString MemberAbsenceVisits;
extern const QString MemberRanking;
extern const QString StockTakeDocuments;
QString StockTakeLines(bool useSpec, bool useModel);
QString StockMoveDocuments(bool stockIn);
QString StockMoveLines(bool stockIn);
extern const QString WholesaleDocuments;
extern const QString PurchaseDocuments;
extern const QString SettlementHistoryDocuments;
extern const QString SettlementHistoryLines;
// The lines of 批发历史 (wholesale) or 采购历史 by the variant options.
QString TradeLines(bool wholesale, bool useSpec, bool useModel);
extern const QString PeriodStatistics;
extern const QString AttendanceHistory;
extern const QString ProductTrack;
extern const QString StockStructure;
extern const QString UnsettledParties;
extern const QString UnsettledDocuments;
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
