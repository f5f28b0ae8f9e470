/*
 * Checks the positions, visibility and captions that PlanCodeEntryLayout works out for the entry
 * dialog. It needs no window and no database: a kind and two captions go in, and the returned
 * layout is examined. One test applies general rules to all the listed kinds, the other compares
 * each kind with a table of what it shows.
 */
#include "masterdata/entrydialoglayout.h"

#include <gtest/gtest.h>

namespace {

// Written out by hand, so a new kind is covered by the fitting test only after it is added here.
const CodeEntryKind kAllKinds[] = {
    CodeEntryKind::Plain,     CodeEntryKind::Shift,       CodeEntryKind::SpecValue,   CodeEntryKind::ModelValue,
    CodeEntryKind::MinorClass, CodeEntryKind::PriceBand,  CodeEntryKind::MemberLevel, CodeEntryKind::Account,
    CodeEntryKind::PaymentKind, CodeEntryKind::RemarkPreset,
};

// Every control of every kind lies inside the face, and no two controls of
// a row cover each other.
TEST(EntryDialogLayoutTest, EveryKindFitsItsFaceWithoutOverlaps) {
    for (const CodeEntryKind kind : kAllKinds) {
        const CodeEntryLayout l = PlanCodeEntryLayout(kind, QStringLiteral("尺码"), QStringLiteral("颜色"));
        const QList<const PlacedControl *> shown = l.visibleControls();
        for (const PlacedControl *c : shown) {
            EXPECT_GE(c->left, 0) << static_cast<int>(kind) << c->caption.toStdString();
            // A control may end exactly on the edge of the face.
            EXPECT_LE(c->right(), EntryFaceWidth) << static_cast<int>(kind) << c->caption.toStdString();
            EXPECT_GT(c->width, 0);
        }
        for (const PlacedControl *a : shown) {
            for (const PlacedControl *b : shown) {
                // Only controls with the same top count as one row; pairs with different tops are
                // not compared. Edges may touch: one ending at 100 and the next starting at 100
                // pass.
                if (a != b && a->top == b->top) {
                    EXPECT_TRUE(a->right() <= b->left || b->right() <= a->left)
                        << static_cast<int>(kind) << ' ' << a->caption.toStdString() << '/' << b->caption.toStdString();
                }
            }
        }
    }
}

// What each kind shows besides name, status and remark, and the captions
// that tell the user what a box holds.
TEST(EntryDialogLayoutTest, EachKindShowsItsOwnBoxes) {
    struct Case {
        CodeEntryKind kind;
        QString nameCaption;
        QString choiceCaption; // "" when the second choice is hidden
        bool amount, balance, print, times;
    };
    // The two captions passed in below, 尺码 and 颜色, come back as the name label of the spec and
    // model kinds, and with 分组 added as their choice label.
    const Case cases[] = {
        {CodeEntryKind::Plain, QStringLiteral("名    称"), {}, false, false, false, false},
        {CodeEntryKind::SpecValue, QStringLiteral("尺码"), QStringLiteral("尺码分组"), false, false, false, false},
        {CodeEntryKind::ModelValue, QStringLiteral("颜色"), QStringLiteral("颜色分组"), false, false, false, false},
        {CodeEntryKind::MinorClass, QStringLiteral("名    称"), QStringLiteral("所属大类"), false, false, false, false},
        {CodeEntryKind::RemarkPreset, QStringLiteral("名    称"), QStringLiteral("分    类"), false, false, false, false},
        {CodeEntryKind::MemberLevel, QStringLiteral("名    称"), {}, true, false, false, false},
        {CodeEntryKind::Account, QStringLiteral("名    称"), QStringLiteral("关联支付方式"), false, true, false, false},
        {CodeEntryKind::PaymentKind, QStringLiteral("名    称"), {}, false, false, true, false},
        {CodeEntryKind::Shift, QStringLiteral("名    称"), QStringLiteral("终止时间"), false, false, false, true},
        {CodeEntryKind::PriceBand, QStringLiteral("起始金额"), {}, true, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const CodeEntryLayout l = PlanCodeEntryLayout(c.kind, QStringLiteral("尺码"), QStringLiteral("颜色"));
        EXPECT_EQ(l.nameLabel.caption, c.nameCaption);
        EXPECT_EQ(l.choiceLabel.visible, !c.choiceCaption.isEmpty());
        // The caption of a hidden label is left unchecked.
        if (l.choiceLabel.visible) {
            EXPECT_EQ(l.choiceLabel.caption, c.choiceCaption);
        }
        // Shifts are the exception: the choice label stays and reads 终止时间, but the choice box is
        // hidden and the time fields are shown.
        EXPECT_EQ(l.choice.visible, !c.choiceCaption.isEmpty() && c.kind != CodeEntryKind::Shift);
        EXPECT_EQ(l.amount.visible, c.amount);
        EXPECT_EQ(l.balance.visible, c.balance);
        EXPECT_EQ(l.print.visible, c.print);
        EXPECT_EQ(l.startTime.visible && l.endTime.visible, c.times);
        EXPECT_TRUE(l.name.visible && l.status.visible && l.remark.visible);
    }
    // A narrowed name box ends 120 twips before the label after it.
    const CodeEntryLayout band = PlanCodeEntryLayout(CodeEntryKind::PriceBand, {}, {});
    // The three checks form a chain from the name box to the right edge: a gap of 120, the amount
    // label, a gap of 60, then the amount box ending on the edge. Widening one of them means
    // narrowing another. The captions can be empty because this kind uses neither.
    EXPECT_EQ(band.name.right() + 120, band.amountLabel.left);
    EXPECT_EQ(band.amountLabel.right() + 60, band.amount.left);
    EXPECT_EQ(band.amount.right(), EntryFaceWidth);
}

} // namespace
