#pragma once

// The settings page's controls by index, each with the option row (code
// type of ZLK1) it holds. Readers name a control through these constants
// when they ask the option store (Options::checked, Options::text).

// Check boxes: Check1(index).
namespace OptionCheck {
constexpr int RetailSaleDirectOut = 0;      // row 300 N1
constexpr int WholesaleReturnDirectIn = 1;  // row 325 N2
constexpr int WholesaleDirectOut = 2;       // row 325 N1
constexpr int PurchaseReturnDirectOut = 3;  // row 326 N2
constexpr int PurchaseDirectIn = 4;         // row 326 N1
constexpr int NewMemberDefaultClass = 5;    // row 331 N1
constexpr int AnniversaryMonthPoints = 6;   // row 329 N1
constexpr int AnniversaryDayPoints = 7;     // row 330 N1
constexpr int UpgradeRule1 = 8;             // row 332
constexpr int BarcodeScanning = 9;          // row 309 N1
constexpr int UpgradeRule2 = 10;            // row 333
constexpr int UpgradeRule3 = 11;            // row 334
constexpr int UpgradeRule4 = 12;            // row 335
constexpr int UseReportPrinter = 13;        // row 313 N1
constexpr int UseReceiptPrinter = 14;       // row 314 N1
constexpr int UpgradeRule5 = 15;            // row 336
constexpr int AllowZeroStockOut = 16;       // row 337 N1
constexpr int VoicePrompts = 17;            // row 356 N1
constexpr int RetailReturnDirectIn = 18;    // row 300 N2
constexpr int UseMemberPoints = 19;         // row 317 N1
constexpr int BirthdayPointsMultiply = 20;  // row 318 N1
constexpr int RedeemedItemsEarnPoints = 21; // row 319 N1
constexpr int RedeemedItemsDiscounted = 22; // row 320 N1
constexpr int SpecialPriceEarnsPoints = 23; // row 321 N1
constexpr int SpecialPriceEditable = 24;    // row 322 N1
constexpr int PointsShortfallTopUp = 25;    // row 323 N1
constexpr int PointsTopUpEarnsPoints = 26;  // row 324 N1
constexpr int MemberPurchaseSms = 28;       // row 339 N1
constexpr int GiftMoneyEarnsPoints = 29;    // row 340 N1
constexpr int GiftMoneyDiscounted = 30;     // row 341 N1
constexpr int GiftShortfallTopUp = 31;      // row 342 N1
constexpr int GiftTopUpEarnsPoints = 32;    // row 343 N1
constexpr int RechargeBonus1 = 33;          // rows 344 to 348 N1, one box a tier
constexpr int GiftIntoDeposit = 38;         // row 351 N1
constexpr int AutoCurrentBarcode = 40;      // row 353 N1
constexpr int UseOriginalBarcode = 41;      // row 354 N1
constexpr int UseCurrentBarcode = 42;       // row 355 N1
constexpr int RetailShowStyleNo = 43;       // row 360 N1
constexpr int MergeOnExport = 44;           // row 362 N1
constexpr int UseSpec = 45;                 // row 307 N1
constexpr int UseModel = 46;                // row 308 N2
constexpr int NailTechCommission = 47;      // row 363 N1
constexpr int BackOfficeOnly = 48;          // no row: hidden and never ticked
constexpr int BranchSeesOtherStock = 49;    // row 364 N1
constexpr int NoPointsBelowDiscount = 50;   // row 366 N1
} // namespace OptionCheck

// Text boxes: Text1(index).
namespace OptionText {
constexpr int PointsPerYuan = 0;            // row 328 N2
constexpr int AnniversaryMonthFactor = 1;   // row 329 N2
constexpr int AnniversaryMonth = 2;         // row 329 S1
constexpr int AnniversaryDayFactor = 3;     // row 330 N2
constexpr int AnniversaryDay = 4;           // row 330 S1
constexpr int ReceiptLineChars = 6;         // row 314 N2
constexpr int ReceiptClosingLine = 7;       // row 314 S1
constexpr int YuanPerPoint = 8;             // row 328 N1
constexpr int BirthdayPointsFactor = 10;    // row 318 N2
constexpr int ReceiptExtraLine1 = 14;       // row 314 T1
constexpr int ReceiptExtraLine2 = 15;       // row 314 B1
constexpr int ReceiptExtraLine3 = 16;       // row 314 BZ
constexpr int ReceiptCopies = 37;           // row 357 N1
constexpr int SpecName = 43;                // row 307 S1
constexpr int ModelName = 44;               // row 308 S1
constexpr int NailTechRate = 45;            // row 363 S1
constexpr int NoPointsDiscountLimit = 46;   // row 366 S1
} // namespace OptionText
