/*
 * Works out, in twips and without touching a widget, where the labels and boxes of the code-entry
 * face go for a kind of entry. The planner starts from a common set of name, status and remark
 * rows, then lets the kind move, narrow or add controls; whatever the plan leaves untouched stays
 * invisible. Positions are derived from one another, so the order of assignments within a case
 * matters: a control must be placed before another is measured from it.
 */
#include "masterdata/entrydialoglayout.h"

namespace {

// Leaves room for a left label of four wide characters: 720 twips of caption, then 120 free before
// the box.
constexpr int BoxLeft = 840;
constexpr int LabelGap = 60;  // a label ends this far before its box
constexpr int NarrowGap = 120; // a narrowed box ends this far before the next label
constexpr int Row1 = 0;
constexpr int Row2 = 420;
constexpr int Row3 = 840;
constexpr int CheckIndicator = 360; // the tick box in front of the check box's caption
constexpr int TimeBoxWidth = 1800;

PlacedControl box(int left, int top, int width) { return {true, left, top, width, {}}; }

// A label at the left edge of the face.
PlacedControl leftLabel(const QString &caption, int top) {
    return {true, 0, top, CaptionWidthTwips(caption), caption};
}

// A label that ends LabelGap before a box.
PlacedControl labelBefore(const QString &caption, const PlacedControl &target) {
    const int width = CaptionWidthTwips(caption);
    return {true, target.left - LabelGap - width, target.top, width, caption};
}

// A box on the row of `name` narrowed to end NarrowGap before `next`.
void narrowBefore(PlacedControl &name, const PlacedControl &next) { name.width = next.left - NarrowGap - name.left; }

} // namespace

int CaptionWidthTwips(const QString &caption) {
    int width = 0;
    // Counts UTF-16 units, and spaces are narrow: "名    称" gives 2 x 180 + 4 x 90 = 720, the same
    // as the four wide characters of "所属大类".
    for (const QChar c : caption)
        width += c.unicode() < 0x2E80 ? 90 : 180;
    return width;
}

QList<const PlacedControl *> CodeEntryLayout::visibleControls() const {
    // The pointers lead into this layout, so the list must not outlive it.
    QList<const PlacedControl *> shown;
    for (const PlacedControl *c : {&nameLabel, &name, &statusLabel, &status, &choiceLabel, &choice, &remarkLabel,
                                   &remark, &amountLabel, &amount, &balanceLabel, &balance, &print, &shiftStatusLabel,
                                   &startTime, &endTime}) {
        if (c->visible)
            shown << c;
    }
    return shown;
}

CodeEntryLayout PlanCodeEntryLayout(CodeEntryKind kind, const QString &specCaption, const QString &modelCaption) {
    CodeEntryLayout l;
    l.nameLabel = leftLabel(QStringLiteral("名    称"), Row1);
    l.name = box(BoxLeft, Row1, EntryFaceWidth - BoxLeft);
    l.statusLabel = leftLabel(QStringLiteral("状    态"), Row2);
    l.status = box(BoxLeft, Row2, 1155);
    l.remarkLabel = leftLabel(QStringLiteral("备    注"), Row3);
    l.remark = box(BoxLeft, Row3, EntryFaceWidth - BoxLeft);
    // Ends at the frame's right edge, 2955 + 3045 = 6000. The status box ends at 840 + 1155 =
    // 1995, which leaves the gap for the choice's label.
    const PlacedControl choiceBox = box(2955, Row2, 3045);

    const auto withChoice = [&l, &choiceBox](const QString &caption) {
        // The box goes first because the label is measured back from it: "所属大类" starts at 2955 -
        // 60 - 720 = 2175.
        l.choice = choiceBox;
        l.choiceLabel = labelBefore(caption, l.choice);
    };

    switch (kind) {
    case CodeEntryKind::Plain:
        l.status.width = l.name.width;
        break;
    case CodeEntryKind::SpecValue:
    case CodeEntryKind::ModelValue: {
        const QString dimension = kind == CodeEntryKind::SpecValue ? specCaption : modelCaption;
        // The dimension's own caption replaces the common one, so the width has to be worked out
        // again.
        l.nameLabel.caption = dimension;
        l.nameLabel.width = CaptionWidthTwips(dimension);
        withChoice(dimension + CodeTypeCaption::GroupSuffix);
        break;
    }
    case CodeEntryKind::MinorClass:
        withChoice(QStringLiteral("所属大类"));
        break;
    case CodeEntryKind::RemarkPreset:
        withChoice(QStringLiteral("分    类"));
        break;
    case CodeEntryKind::MemberLevel: {
        // Here the row is built from left to right: the name ends at 3240, the label runs from
        // 3360 to 4080, and the discount box takes 4140 to 6000.
        l.name.width = 2400;
        l.status.width = 2400;
        const QString caption = QStringLiteral("消费折扣");
        l.amountLabel = {true, l.name.right() + NarrowGap, Row1, CaptionWidthTwips(caption), caption};
        const int left = l.amountLabel.right() + LabelGap;
        l.amount = box(left, Row1, EntryFaceWidth - left);
        break;
    }
    case CodeEntryKind::Account:
        // Built from the right edge: box at 4500, label at 4500 - 60 - 1080 = 3360, so the name
        // keeps 3360 - 120 - 840 = 2400.
        l.choice = box(EntryFaceWidth - 1500, Row1, 1500);
        l.choiceLabel = labelBefore(QStringLiteral("关联支付方式"), l.choice);
        narrowBefore(l.name, l.choiceLabel);
        l.balanceLabel = {true, 2115, Row2, CaptionWidthTwips(QStringLiteral("余    额")), QStringLiteral("余    额")};
        l.balance = box(2955, Row2, 3045);
        break;
    case CodeEntryKind::PaymentKind: {
        const QString caption = QStringLiteral("打印到小票");
        // Five wide characters and the tick box make 900 + 360 = 1260, so the check box starts at
        // 4740 and the name shrinks to 3780.
        const int width = CaptionWidthTwips(caption) + CheckIndicator;
        // At the frame's right edge, its caption whole inside the frame.
        l.print = {true, EntryFaceWidth - width, Row1 + 30, width, caption};
        narrowBefore(l.name, l.print);
        l.status.width = l.remark.width;
        break;
    }
    case CodeEntryKind::Shift:
        // The status moves up beside the name, which frees the second row for the two times. The
        // common status label stays there and is reused for the start time.
        l.status = box(EntryFaceWidth - 1155, Row1, 1155);
        l.shiftStatusLabel = labelBefore(QStringLiteral("状    态"), l.status);
        narrowBefore(l.name, l.shiftStatusLabel);
        l.startTime = box(BoxLeft, Row2, TimeBoxWidth);
        l.statusLabel.caption = QStringLiteral("起始时间");
        l.statusLabel.width = CaptionWidthTwips(l.statusLabel.caption);
        l.endTime = box(EntryFaceWidth - TimeBoxWidth, Row2, TimeBoxWidth);
        // Only the choice's label is used, as the caption of the end time; the choice box itself
        // stays invisible.
        l.choiceLabel = labelBefore(QStringLiteral("终止时间"), l.endTime);
        break;
    case CodeEntryKind::PriceBand:
        l.nameLabel.caption = QStringLiteral("起始金额");
        l.nameLabel.width = CaptionWidthTwips(l.nameLabel.caption);
        l.amount = box(EntryFaceWidth - 2100, Row1, 2100);
        l.amountLabel = labelBefore(QStringLiteral("终止金额"), l.amount);
        // With the label at 3900 - 60 - 720 = 3120, the name box, holding the lower amount, keeps
        // 2160.
        narrowBefore(l.name, l.amountLabel);
        l.status.width = EntryFaceWidth - BoxLeft;
        break;
    }
    return l;
}
