#pragma once

#include <QList>
#include <cstdint>

// What an event of the settings page runs: the saver of the option that
// owns the control and the page's steps after it.

enum class OptionEvent {
    CheckClick,        // Check1(index) clicked
    TextLeave,         // Text1(index) lost the focus
    DateLeave,         // Gdtp(index) lost the focus
    MemberClassChoice, // ComboHYFL(index) chosen
    RoundingChoice,    // ComboJW chosen
    ReportShopChoice,  // ComboMRBR chosen
};

enum class OptionFollowUp {
    EnableOptionControls,    // the points controls by Check1(19)
    EnableBarcodeOptions,    // the barcode options by Check1(9)
    EnableAutoBarcodeOption, // Check1(40) by Check1(9) and Check1(42)
    EnableReceiptOptions,    // the receipt group greyed
    ProductVariantGrid,      // the product editor's variant grid set up again
    RetailGrid,              // the till's grid laid out again
    DocumentGrids,           // the stock document grids laid out again
    TillMemberMoney,         // the till's member money buttons, unless nothing changed
};

struct OptionEventPlan {
    std::int64_t code = 0;       // the option saved; 0 for none
    bool searchBarFirst = false; // the search bar follows before the save (309)
    QList<OptionFollowUp> then;  // after the saver, whatever it wrote
};

// index: the number of the event's control, Check1(index) for a click,
// Text1(index) for a leave and so on.
OptionEventPlan PlanOptionEvent(OptionEvent event, int index);
