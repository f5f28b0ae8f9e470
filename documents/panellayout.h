#pragma once

#include "core/vocabulary.h"

#include <QRect>
#include <QString>
#include <array>

// The five stock document panels as plans of plain values: the column
// layout of each line grid by the two variant options (and the stock-take's
// method), and where each header control of a panel stands.

// The ColumnLayout text of the kind's line grid. UseSpec and UseModel
// show the size and colour columns; a stock-take counted 单行显示 hides
// 合计 and gives its width to 款名. Empty for a kind without a panel.
QString StockGridLayout(DocumentKind kind, bool useSpec, bool useModel, bool singleRow = false);

// The controls of a panel's header, each a caption label and its button;
// Source and AllProducts are buttons without a label.
enum class PanelPart {
    NumberCaption,
    Number,
    DateCaption,
    Date,
    EmployeeCaption,
    Employee,
    ShopCaption, // the counted shop, the shop goods come from, wholesale's shop
    Shop,
    SecondShopCaption, // the shop goods go to (stock-in)
    SecondShop,
    MethodCaption,
    Method,
    PartyCaption, // 会员 (wholesale) or 供货商 (purchase)
    Party,
    RemarkCaption,
    Remark,
    Source,      // 选择单 (stock-in)
    AllProducts, // 全部商品 (stock-take)
};
constexpr int PanelPartCount = static_cast<int>(PanelPart::AllProducts) + 1;
constexpr bool IsPanelCaption(PanelPart part) {
    return part != PanelPart::Source && part != PanelPart::AllProducts && static_cast<int>(part) % 2 == 0;
}

// A control's place in twips.
struct PanelBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool operator==(const PanelBox &) const = default;
};

// The caption text of a label on the kind's panel; empty where the panel
// has none.
QString PanelCaptionText(DocumentKind kind, PanelPart caption);

// What a panel is laid out from, in twips: the frame's size and the
// captions' sizes in their font.
struct PanelLayoutInput {
    DocumentKind kind = DocumentKind::StockTake;
    int width = 0;
    int height = 0;
    std::array<int, PanelPartCount> captionWidth{}; // the caption labels'; others unused
    int captionHeight = 0;
};

struct PanelLayout {
    std::array<PanelBox, PanelPartCount> box{};
    std::array<bool, PanelPartCount> placed{}; // the panel has the control
    std::array<bool, PanelPartCount> shown{};
    PanelBox band;   // the header picture
    PanelBox lines;  // the line grid
    PanelBox totals; // the totals under it
    PanelBox at(PanelPart part) const { return box[static_cast<int>(part)]; }
    bool isPlaced(PanelPart part) const { return placed[static_cast<int>(part)]; }
    bool isShown(PanelPart part) const { return shown[static_cast<int>(part)]; }
};

// Header buttons are this high; labels and buttons stand at these tops.
constexpr int PanelButtonHeight = 375;
constexpr int PanelCaptionTop = 210;
constexpr int PanelButtonTop = 135;
constexpr int PanelBandHeight = 630;

PanelLayout PlanPanelLayout(const PanelLayoutInput &input);

// The box in pixels, at 15 twips a pixel.
QRect PanelPixels(const PanelBox &box);
