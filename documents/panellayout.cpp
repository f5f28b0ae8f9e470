/*
 * Builds two kinds of plain values for the stock document panels: the column text of a line grid
 * and the boxes of the header, grid and totals. For the grid, the two variant options pick a row
 * of a width table, and its codes are joined with the captions into one string. For the panel,
 * controls are placed from left to right, each box computed from the right edge of an earlier one,
 * so the order of the placing calls matters. The remark is placed last among the controls and
 * takes the width that is left. Results depend on the arguments alone; nothing is kept between
 * calls.
 */
#include "documents/panellayout.h"

#include "platform/twips.h"

#include <QStringList>
#include <algorithm>

namespace {

// The four states of the variant options, as a row of a width table.
enum State { Both, SpecOnly, ModelOnly, Neither };
// The result indexes the width tables directly, so their rows must stay in the order of State:
// size without colour gives SpecOnly, which is 1, the second row.
State stateOf(bool useSpec, bool useModel) {
    return useSpec && useModel ? Both : useSpec ? SpecOnly : useModel ? ModelOnly : Neither;
}

// One column: its code, then a space and the caption. Without a caption the code stands alone,
// with no trailing space.
QString cell(const char *code, const QString &caption = {}) {
    QString text = QString::fromLatin1(code);
    if (!caption.isEmpty())
        text += u' ' + caption;
    return text;
}

QString joined(const QStringList &cells) { return QStringLiteral("| ") + cells.join(QStringLiteral(" | ")); }

QString stockTakeLayout(State s, bool singleRow) {
    struct Widths {
        const char *style, *name, *singleName, *size, *colour, *stock, *counted, *total, *difference, *price;
    };
    static constexpr Widths table[] = {
        {"L0.12", "L0.26", "L0.32", "C0.06", "C0.06", "C0.06", "C0.09", "C0.06", "C0.09", "R0.06"},
        {"L0.12", "L0.26", "L0.32", "C0.07", "C0000", "C0.07", "C0.10", "C0.06", "C0.10", "R0.07"},
        {"L0.12", "L0.26", "L0.32", "C0000", "C0.07", "C0.07", "C0.10", "C0.06", "C0.10", "R0.07"},
        {"L0.13", "L0.28", "L0.35", "C0000", "C0000", "C0.08", "C0.10", "C0.07", "C0.10", "R0.08"},
    };
    const Widths &w = table[s];
    return joined({cell("00050", QStringLiteral("序号")), cell("C0000", QStringLiteral("ID")),
                   cell("C0000", QStringLiteral("Arr")), cell("C0000", QStringLiteral("K1")),
                   cell(w.style, QStringLiteral("款号")), cell(singleRow ? w.singleName : w.name, QStringLiteral("款名")),
                   cell(w.size, QStringLiteral("规格")), cell(w.colour, QStringLiteral("型号")),
                   cell(w.stock, QStringLiteral("库存数")), cell(w.counted, QStringLiteral("盘点数")),
                   cell(singleRow ? "C0000" : w.total, QStringLiteral("合计")),
                   cell(w.difference, QStringLiteral("盈亏数")), cell(w.price, QStringLiteral("吊牌价")),
                   cell("R0000", QStringLiteral("盈亏金额"))});
}

// Stock-in and stock-out differ only in the quantity's caption and the
// code of the hidden column 12.
QString movementLayout(State s, const QString &quantityCaption, const char *hiddenTwelve) {
    struct Widths {
        const char *name, *size, *colour, *figure, *price;
    };
    // A hidden variant column's share is spread over the others: with one gone the name rises from
    // 0.32 to 0.35 and the remaining columns from 0.08 to 0.09.
    static constexpr Widths table[] = {
        {"L0.32", "C0.08", "C0.08", "Z0.08", "10.08"},
        {"L0.35", "C0.09", "C0000", "Z0.09", "10.09"},
        {"L0.35", "C0000", "C0.09", "Z0.09", "10.09"},
        {"L0.40", "C0000", "C0000", "Z0.10", "10.10"},
    };
    const Widths &w = table[s];
    // A column's number is its position here, so hidden columns and those without a caption must
    // keep their places; dropping one would shift all that follow.
    return joined({cell("00050", QStringLiteral("序号")), cell("C0000", QStringLiteral("ID")),
                   cell("C0000", QStringLiteral("Arr")), cell("C0000", QStringLiteral("K1")),
                   cell("L0.12", QStringLiteral("款号")), cell(w.name, QStringLiteral("款名")),
                   cell(w.size, QStringLiteral("规格")), cell(w.colour, QStringLiteral("型号")), cell("C0000"),
                   cell(w.figure, QStringLiteral("库存数")), cell(w.figure, quantityCaption), cell(hiddenTwelve),
                   cell(w.price, QStringLiteral("吊牌价")), cell("10000", QStringLiteral("吊牌金额"))});
}

// Wholesale and purchase: the same widths; the purchase grid writes its
// hidden columns as 0.00 and, with the size only, its stock as 0000.
QString priceLayout(State s, bool purchase) {
    struct Widths {
        const char *name, *size, *colour, *figure, *price, *discount;
    };
    static constexpr Widths table[] = {
        {"L0.24", "C0.08", "C0.08", "Z0.08", "10.08", "D0.08"},
        {"L0.27", "C0.09", "C0000", "Z0.09", "10.09", "D0.09"},
        {"L0.27", "C0000", "C0.09", "Z0.09", "10.09", "D0.09"},
        {"L0.32", "C0000", "C0000", "Z0.10", "10.10", "D0.10"},
    };
    const Widths &w = table[s];
    // Compares as QString because == on two char pointers would compare addresses, not text. For a
    // purchase with the size only, the colour's C0000 becomes C0.00 while the size's C0.09 passes
    // unchanged.
    const auto hidden = [purchase](const char *shown) {
        return QString::fromLatin1(shown) == QStringLiteral("C0000") && purchase ? "C0.00" : shown;
    };
    const char *stock = purchase && s != SpecOnly ? "Z0.00" : "Z0000";
    // Prefixes three captions, so a purchase reads 采购数, 采购价 and 采购金额.
    const QString word = purchase ? QStringLiteral("采购") : QStringLiteral("批发");
    return joined({cell("00050", QStringLiteral("序号")), cell("C0000", QStringLiteral("ID")),
                   cell("C0000", QStringLiteral("Rcp")), cell("C0000", QStringLiteral("K1")),
                   cell("L0.12", QStringLiteral("款号")), cell(w.name, QStringLiteral("款名")),
                   cell(hidden(w.size), QStringLiteral("规格")), cell(hidden(w.colour), QStringLiteral("型号")),
                   cell("C0000"), cell(stock, QStringLiteral("库存数")), cell(w.figure, word + QStringLiteral("数")),
                   cell(w.price, QStringLiteral("吊牌价")), cell(w.discount, QStringLiteral("折扣")),
                   cell(w.price, word + QStringLiteral("价")), cell("10000", word + QStringLiteral("金额"))});
}

int index(PanelPart part) { return static_cast<int>(part); }

} // namespace

// singleRow matters to the stock-take alone; the other kinds ignore it.
QString StockGridLayout(DocumentKind kind, bool useSpec, bool useModel, bool singleRow) {
    const State s = stateOf(useSpec, useModel);
    switch (kind) {
    case DocumentKind::StockTake: return stockTakeLayout(s, singleRow);
    case DocumentKind::StockIn: return movementLayout(s, QStringLiteral("入库数"), "R0000");
    case DocumentKind::StockOut: return movementLayout(s, QStringLiteral("出库数"), "D0000");
    case DocumentKind::Wholesale: return priceLayout(s, false);
    case DocumentKind::Purchase: return priceLayout(s, true);
    default: return {};
    }
}

// An empty result covers both a label the kind lacks and a part that is not a label, such as
// Number.
QString PanelCaptionText(DocumentKind kind, PanelPart caption) {
    using P = PanelPart;
    using K = DocumentKind;
    switch (caption) {
    case P::NumberCaption: return QStringLiteral("单号:");
    case P::DateCaption: return QStringLiteral("日期:");
    case P::EmployeeCaption: return QStringLiteral("员工:");
    case P::RemarkCaption: return QStringLiteral("备注:");
    case P::ShopCaption:
        return kind == K::StockTake || kind == K::Wholesale ? QStringLiteral("店铺:")
               : kind == K::StockIn                         ? QStringLiteral("由店:")
                                                            : QString();
    case P::SecondShopCaption: return kind == K::StockIn ? QStringLiteral("入库到店:") : QString();
    case P::MethodCaption:
        return kind == K::StockTake || kind == K::StockIn || kind == K::StockOut ? QStringLiteral("方式:") : QString();
    case P::PartyCaption:
        return kind == K::Wholesale ? QStringLiteral("会员:") : kind == K::Purchase ? QStringLiteral("供货商:") : QString();
    default: return {};
    }
}

PanelLayout PlanPanelLayout(const PanelLayoutInput &in) {
    using P = PanelPart;
    using K = DocumentKind;
    PanelLayout out;
    const int W = in.width;
    const int H = in.height;
    // Marks the part as placed even when it is not shown, so the two flags can differ. Parts never
    // put here keep a zero box and both flags false. The reference returned points into out.
    const auto put = [&out](P part, PanelBox box, bool shown) -> PanelBox & {
        out.box[index(part)] = box;
        out.placed[index(part)] = true;
        out.shown[index(part)] = shown;
        return out.box[index(part)];
    };
    // Returns a copy of the box. A hidden label still takes its measured width, which moves
    // whatever is placed after it.
    const auto caption = [&](P part, int left, bool shown) {
        return put(part, {left, PanelCaptionTop, in.captionWidth[index(part)], in.captionHeight}, shown);
    };
    // A button 60 after its label.
    const auto button = [&](P part, const PanelBox &label, int width, bool shown) {
        return put(part, {label.right() + 60, PanelButtonTop, width, PanelButtonHeight}, shown);
    };

    out.band = {0, 0, W, PanelBandHeight};
    // With a number label 600 wide, the label spans 60 to 660, its button 720 to 2220, and the
    // date label starts at 2340.
    const PanelBox numberCaption = caption(P::NumberCaption, 60, true);
    const PanelBox number = button(P::Number, numberCaption, 1500, true);
    const PanelBox dateCaption = caption(P::DateCaption, number.right() + 120, true);
    const PanelBox date = button(P::Date, dateCaption, 1650, true);
    // The employee's field is placed but never shown; the method, the
    // customer or the supplier takes its place.
    const PanelBox employeeCaption = caption(P::EmployeeCaption, date.right() + 120, false);
    const PanelBox employee = button(P::Employee, employeeCaption, date.width, false);

    PanelBox last; // the last shown button before the remark
    switch (in.kind) {
    case K::StockTake:
    case K::StockOut:
    case K::StockIn: {
        if (in.kind == K::StockTake)
            button(P::Shop, caption(P::ShopCaption, employeeCaption.left, false), date.width, false);
        // Both shops are hidden, yet the second is still positioned after the first. They share
        // the employee's starting point with the method, so showing them would cover it.
        if (in.kind == K::StockIn) {
            const PanelBox from = button(P::Shop, caption(P::ShopCaption, employeeCaption.left, false), date.width, false);
            button(P::SecondShop, caption(P::SecondShopCaption, from.right() + 120, false), date.width, false);
        }
        last = button(P::Method, caption(P::MethodCaption, employeeCaption.left, true), 1650, true);
        break;
    }
    case K::Wholesale: {
        button(P::Shop, caption(P::ShopCaption, employeeCaption.left, false), 1800, false);
        caption(P::PartyCaption, employeeCaption.left, true);
        // The left edge comes from the employee's button, not from the party label, so it follows
        // the width of the employee label.
        last = put(P::Party, {employee.left, PanelButtonTop, 1800, PanelButtonHeight}, true);
        break;
    }
    case K::Purchase:
        last = button(P::Party, caption(P::PartyCaption, employeeCaption.left, true), 3000, true);
        break;
    default: break;
    }

    // The remark reaches to the button at the right end, or to the edge.
    int remarkEnd = W - 60;
    // With W = 15000 the button spans 13740 to 14940 and the remark ends at 13680, leaving a gap
    // of 60.
    if (in.kind == K::StockTake)
        remarkEnd = put(P::AllProducts, {W - 60 - 1200, PanelButtonTop, 1200, PanelButtonHeight}, true).left - 60;
    if (in.kind == K::StockIn)
        remarkEnd = put(P::Source, {W - 60 - 1800, PanelButtonTop, 1800, PanelButtonHeight}, true).left - 60;
    const PanelBox remarkCaption = caption(P::RemarkCaption, last.right() + 120, true);
    const int remarkLeft = remarkCaption.right() + 60;
    // In a narrow frame the end can fall left of the start; the width then becomes 0 instead of
    // negative.
    put(P::Remark, {remarkLeft, PanelButtonTop, std::max(0, remarkEnd - remarkLeft), PanelButtonHeight}, true);

    // The totals along the foot (the purchase's a little taller), the lines
    // between the band and the totals, their borders outside the frame.
    const int totalsHeight = in.kind == K::Purchase ? 450 : 420;
    // The bottom edge is always H + 15 and the sides reach 15 past the frame, whatever the height
    // of the totals.
    out.totals = {-15, H - totalsHeight + 15, W + 30, totalsHeight};
    const int linesTop = out.band.bottom() - 15;
    // Starts 15 above the band's bottom, at 615. With H = 9000 and totals 420 high, the grid ends
    // at 8610 and the totals begin at 8595, so they overlap by 15. A frame too low gives height 0.
    out.lines = {-15, linesTop, W + 30, std::max(0, H - 420 - linesTop + 30)};
    return out;
}

// Passes width and height, not the right and bottom edges. A button 375 high becomes 25 pixels.
QRect PanelPixels(const PanelBox &box) { return TwipsRect(box.left, box.top, box.width, box.height); }
