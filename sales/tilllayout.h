#pragma once

#include <QDate>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>

// The till's layout as plans of plain values: the retail grid's column
// layout by the shop's options, and where each control of the till stands.

// The ColumnLayout text of the retail grid: the 款号 column shown by
// RetailShowStyleNo, the size and colour columns by UseSpec and UseModel;
// the widths of the others follow from the columns shown.
QString RetailGridLayout(bool showStyleNo, bool useSpec, bool useModel);

// The date button's caption: "yyyy-mm-dd", two blanks, "星期" and the
// weekday's character of "日一二三四五六".
QString TillDateCaption(const QDate &date);

// The controls of the till that the plan places.
enum class TillPart {
    ScanFrame,         // txtSM_BOT, the frame behind the scan box
    ScanBox,           // txtSM_LS
    ReceivableCaption, // "应 收:"
    Receivable,        // 应收
    ReceivedCaption,   // "实 收:"
    Received,          // 实收
    RemarkCaption,     // "备注:"
    Remark,            // butLS_BZ
    MemberCaption,     // "会员:"
    Member,            // butLS_HY
    PointsCaption,     // "积分:"
    Points,            // butLS_JF
    DepositCaption,    // "存款:" before butLS_CZ or butLS_ZS
    Gift,              // butLS_CZ
    GiftCaption,       // "赠款:" before butLS_CZ on the remark row
    Deposit,           // butLS_ZS
    NumberCaption,     // "单号:"
    NumberBox,         // txtDH_LS
    Number,            // butLS_DH
    DateCaption,       // "日期:"
    Date,              // butLS_DT
    EmployeeCaption,   // "员工:"
    Employee,          // butLS_YG
    Grid,              // GridLS
};
constexpr int TillPartCount = static_cast<int>(TillPart::Grid) + 1;

// A control's place in twips; right() and bottom() are the edges.
struct TwipsBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool operator==(const TwipsBox &) const = default;
};

// What the till is laid out from, in twips: the frame's size, the sizes
// the captions take in their fonts, and whether gift money counts as
// deposit (GiftIntoDeposit).
struct TillLayoutInput {
    int width = 0;
    int height = 0;
    std::array<QSize, TillPartCount> captionSize{}; // the caption labels' sizes; others unused
    int amountHeight = 0;                           // 应收 and 实收 in their large font
    bool giftIntoDeposit = false;
};

struct TillLayout {
    std::array<TwipsBox, TillPartCount> box{};
    std::array<bool, TillPartCount> shown{};
    TwipsBox at(TillPart part) const { return box[static_cast<int>(part)]; }
    bool isShown(TillPart part) const { return shown[static_cast<int>(part)]; }
};

// Every header button is this high.
constexpr int TillButtonHeight = 360;

TillLayout PlanTillLayout(const TillLayoutInput &input);

// The box in pixels, at 15 twips a pixel.
QRect PixelsOf(const TwipsBox &box);
