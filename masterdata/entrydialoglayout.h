#pragma once

#include "masterdata/codetypes.h"

#include <QList>
#include <QString>

// Where the code-entry face of the entry dialog puts its controls for each
// kind of entry, in twips inside the face's frame (6000 x 3180), worked out
// without widgets. Rows lie at tops 0, 420 and 840, labels end 60 before
// the box they name and a narrowed box ends 120 before the label after it.

constexpr int EntryFaceWidth = 6000;
constexpr int EntryFaceHeight = 3180;
constexpr int EntryRowHeight = 300;

struct PlacedControl {
    bool visible = false;
    int left = 0;
    int top = 0;
    int width = 0;
    QString caption; // labels and the check box
    int right() const { return left + width; }
};

struct CodeEntryLayout {
    PlacedControl nameLabel;   // Label1(0)
    PlacedControl name;        // Text1
    PlacedControl statusLabel; // Label1(18); "起始时间" for a shift
    PlacedControl status;      // Combo2
    PlacedControl choiceLabel; // Label1(8); "终止时间" for a shift
    PlacedControl choice;      // Combo3
    PlacedControl remarkLabel; // Label1(1)
    PlacedControl remark;      // TxtBZ (2340 high)
    PlacedControl amountLabel; // Label1(17)
    PlacedControl amount;      // Text21
    PlacedControl balanceLabel; // Label1(20)
    PlacedControl balance;     // Text7
    PlacedControl print;       // Check1 "打印到小票"
    PlacedControl shiftStatusLabel; // Label1(16)
    PlacedControl startTime;   // Text15 with the hour and minute boxes
    PlacedControl endTime;     // Text18 with the hour and minute boxes

    // Every visible control, for checks of the whole face.
    QList<const PlacedControl *> visibleControls() const;
};

// The width a label takes for its caption: 180 twips for each wide
// character, 90 for any other.
int CaptionWidthTwips(const QString &caption);

CodeEntryLayout PlanCodeEntryLayout(CodeEntryKind kind, const QString &specCaption, const QString &modelCaption);
