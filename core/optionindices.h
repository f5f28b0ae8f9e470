#pragma once

#include <array>
#include <cstdint>

// The settings page's controls by index, each with the option row (code
// type of ZLK1) it holds. Readers name a control through these constants
// when they ask the option store (Options::checked, Options::text); the
// check boxes and the text boxes are told apart by type, as their indices
// overlap.

// Check boxes: Check1(index).
enum class OptionCheck : int {
    RetailSaleDirectOut = 0,      // row 300 N1
    WholesaleReturnDirectIn = 1,  // row 325 N2
    WholesaleDirectOut = 2,       // row 325 N1
    PurchaseReturnDirectOut = 3,  // row 326 N2
    PurchaseDirectIn = 4,         // row 326 N1
    NewMemberDefaultClass = 5,    // row 331 N1
    AnniversaryMonthPoints = 6,   // row 329 N1
    AnniversaryDayPoints = 7,     // row 330 N1
    UpgradeRule1 = 8,             // row 332
    BarcodeScanning = 9,          // row 309 N1
    UpgradeRule2 = 10,            // row 333
    UpgradeRule3 = 11,            // row 334
    UpgradeRule4 = 12,            // row 335
    UseReportPrinter = 13,        // row 313 N1
    UseReceiptPrinter = 14,       // row 314 N1
    UpgradeRule5 = 15,            // row 336
    AllowZeroStockOut = 16,       // row 337 N1
    VoicePrompts = 17,            // row 356 N1
    RetailReturnDirectIn = 18,    // row 300 N2
    UseMemberPoints = 19,         // row 317 N1
    BirthdayPointsMultiply = 20,  // row 318 N1
    RedeemedItemsEarnPoints = 21, // row 319 N1
    RedeemedItemsDiscounted = 22, // row 320 N1
    SpecialPriceEarnsPoints = 23, // row 321 N1
    SpecialPriceEditable = 24,    // row 322 N1
    PointsShortfallTopUp = 25,    // row 323 N1
    PointsTopUpEarnsPoints = 26,  // row 324 N1
    MemberPurchaseSms = 28,       // row 339 N1
    GiftMoneyEarnsPoints = 29,    // row 340 N1
    GiftMoneyDiscounted = 30,     // row 341 N1
    GiftShortfallTopUp = 31,      // row 342 N1
    GiftTopUpEarnsPoints = 32,    // row 343 N1
    RechargeBonus1 = 33,          // rows 344 to 348 N1, one box a tier
    RechargeBonus2 = 34,
    RechargeBonus3 = 35,
    RechargeBonus4 = 36,
    RechargeBonus5 = 37,
    GiftIntoDeposit = 38,         // row 351 N1
    AutoCurrentBarcode = 40,      // row 353 N1
    UseOriginalBarcode = 41,      // row 354 N1
    UseCurrentBarcode = 42,       // row 355 N1
    RetailShowStyleNo = 43,       // row 360 N1
    MergeOnExport = 44,           // row 362 N1
    UseSpec = 45,                 // row 307 N1
    UseModel = 46,                // row 308 N2
    NailTechCommission = 47,      // row 363 N1
    BackOfficeOnly = 48,          // no row: hidden and never ticked
    BranchSeesOtherStock = 49,    // row 364 N1
    NoPointsBelowDiscount = 50,   // row 366 N1
};

// Text boxes: Text1(index).
enum class OptionText : int {
    PointsPerYuan = 0,            // row 328 N2
    AnniversaryMonthFactor = 1,   // row 329 N2
    AnniversaryMonth = 2,         // row 329 S1
    AnniversaryDayFactor = 3,     // row 330 N2
    AnniversaryDay = 4,           // row 330 S1
    Rule1OneOffSpend = 5,         // row 332 S1
    ReceiptLineChars = 6,         // row 314 N2
    ReceiptClosingLine = 7,       // row 314 S1
    YuanPerPoint = 8,             // row 328 N1
    Rule1Days = 9,                // row 332 T1
    BirthdayPointsFactor = 10,    // row 318 N2
    Rule1SpendInDays = 11,        // row 332 B1
    RechargeGift1 = 12,           // row 344 T1
    RechargeAmount1 = 13,         // row 344 S1
    ReceiptExtraLine1 = 14,       // row 314 T1
    ReceiptExtraLine2 = 15,       // row 314 B1
    ReceiptExtraLine3 = 16,       // row 314 BZ
    Rule2SpendInDays = 17,        // row 333 B1
    Rule2Days = 18,               // row 333 T1
    Rule2OneOffSpend = 19,        // row 333 S1
    Rule3SpendInDays = 20,        // row 334 B1
    Rule3Days = 21,               // row 334 T1
    Rule3OneOffSpend = 22,        // row 334 S1
    Rule4SpendInDays = 23,        // row 335 B1
    Rule4Days = 24,               // row 335 T1
    Rule4OneOffSpend = 25,        // row 335 S1
    Rule5SpendInDays = 26,        // row 336 B1
    Rule5Days = 27,               // row 336 T1
    Rule5OneOffSpend = 28,        // row 336 S1
    RechargeGift2 = 29,           // row 345 T1
    RechargeAmount2 = 30,         // row 345 S1
    RechargeGift4 = 31,           // row 347 T1
    RechargeAmount3 = 32,         // row 346 S1
    RechargeGift3 = 33,           // row 346 T1
    RechargeAmount4 = 34,         // row 347 S1
    RechargeGift5 = 35,           // row 348 T1
    RechargeAmount5 = 36,         // row 348 S1
    ReceiptCopies = 37,           // row 357 N1
    Rule1RangeSpend = 38,         // row 332 BZ from character 21
    Rule2RangeSpend = 39,         // row 333 BZ
    Rule3RangeSpend = 40,         // row 334 BZ
    Rule4RangeSpend = 41,         // row 335 BZ
    Rule5RangeSpend = 42,         // row 336 BZ
    SpecName = 43,                // row 307 S1
    ModelName = 44,               // row 308 S1
    NailTechRate = 45,            // row 363 S1
    NoPointsDiscountLimit = 46,   // row 366 S1
};

// The text boxes that hold a number; the others hold a caption or a line
// of the receipt.
constexpr bool IsNumberBox(OptionText box) {
    switch (box) {
    case OptionText::ReceiptClosingLine:
    case OptionText::ReceiptExtraLine1:
    case OptionText::ReceiptExtraLine2:
    case OptionText::ReceiptExtraLine3:
    case OptionText::SpecName:
    case OptionText::ModelName: return false;
    default: return true;
    }
}

// Date cells: Gdtp(index), the member upgrade rules' date ranges (BZ
// characters 1 to 10 and 11 to 20). There are no cells 2 and 3.
namespace OptionDate {
constexpr int Rule1From = 0;
constexpr int Rule1To = 1;
constexpr int Rule2From = 4;
constexpr int Rule2To = 5;
constexpr int Rule3From = 6;
constexpr int Rule3To = 7;
constexpr int Rule4From = 8;
constexpr int Rule4To = 9;
constexpr int Rule5From = 10;
constexpr int Rule5To = 11;
} // namespace OptionDate

// The member class combos: ComboHYFL(0) for new members (row 331 N2), 1 to 5
// the upgrade rules' target classes (rows 332 to 336 N2).
namespace OptionMemberClass {
constexpr int NewMember = 0;
constexpr int Count = 6;
} // namespace OptionMemberClass

// The index of a control, where controls are walked by number.
constexpr int OptionIndex(OptionCheck check) { return static_cast<int>(check); }
constexpr int OptionIndex(OptionText text) { return static_cast<int>(text); }

// The last index of each kind; there are no check boxes 27 and 39.
constexpr int LastOptionCheckIndex = 50;
constexpr int LastOptionTextIndex = 46;

// The controls of one member upgrade rule (rows 332 to 336).
struct UpgradeRuleControls {
    std::int64_t code;
    OptionCheck check;      // N1
    int memberClass;        // N2, by ComboHYFL index
    OptionText oneOffSpend; // S1
    OptionText days;        // T1
    OptionText spendInDays; // B1
    int fromDate;           // BZ, by Gdtp index
    int toDate;
    OptionText rangeSpend;  // BZ from character 21
};
inline constexpr std::array<UpgradeRuleControls, 5> UpgradeRules = {{
    {332, OptionCheck::UpgradeRule1, 1, OptionText::Rule1OneOffSpend, OptionText::Rule1Days,
     OptionText::Rule1SpendInDays, OptionDate::Rule1From, OptionDate::Rule1To, OptionText::Rule1RangeSpend},
    {333, OptionCheck::UpgradeRule2, 2, OptionText::Rule2OneOffSpend, OptionText::Rule2Days,
     OptionText::Rule2SpendInDays, OptionDate::Rule2From, OptionDate::Rule2To, OptionText::Rule2RangeSpend},
    {334, OptionCheck::UpgradeRule3, 3, OptionText::Rule3OneOffSpend, OptionText::Rule3Days,
     OptionText::Rule3SpendInDays, OptionDate::Rule3From, OptionDate::Rule3To, OptionText::Rule3RangeSpend},
    {335, OptionCheck::UpgradeRule4, 4, OptionText::Rule4OneOffSpend, OptionText::Rule4Days,
     OptionText::Rule4SpendInDays, OptionDate::Rule4From, OptionDate::Rule4To, OptionText::Rule4RangeSpend},
    {336, OptionCheck::UpgradeRule5, 5, OptionText::Rule5OneOffSpend, OptionText::Rule5Days,
     OptionText::Rule5SpendInDays, OptionDate::Rule5From, OptionDate::Rule5To, OptionText::Rule5RangeSpend},
}};

// The controls of one recharge bonus tier (rows 344 to 348).
struct RechargeTierControls {
    std::int64_t code;
    OptionCheck check; // N1
    OptionText amount; // S1, the recharge amount
    OptionText gift;   // T1, the gift money granted for it
};
inline constexpr std::array<RechargeTierControls, 5> RechargeTiers = {{
    {344, OptionCheck::RechargeBonus1, OptionText::RechargeAmount1, OptionText::RechargeGift1},
    {345, OptionCheck::RechargeBonus2, OptionText::RechargeAmount2, OptionText::RechargeGift2},
    {346, OptionCheck::RechargeBonus3, OptionText::RechargeAmount3, OptionText::RechargeGift3},
    {347, OptionCheck::RechargeBonus4, OptionText::RechargeAmount4, OptionText::RechargeGift4},
    {348, OptionCheck::RechargeBonus5, OptionText::RechargeAmount5, OptionText::RechargeGift5},
}};
