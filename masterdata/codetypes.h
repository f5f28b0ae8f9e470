#pragma once

#include "caches/codecache.h"

#include <QList>
#include <QString>
#include <cstdint>

// The code tables the shop keeps by hand on 类别资料: their numbers, the
// captions of the type list and the kind of entry each holds. The caption
// of the chosen type decides the kind (the variant captions can be renamed),
// so every caller goes through these functions.

namespace CodeType {
constexpr std::int64_t Shop = ShopCodeType;
constexpr std::int64_t LeaveReason = 103;
constexpr std::int64_t StockInMethod = 104;
constexpr std::int64_t StockOutMethod = 105;
constexpr std::int64_t Year = 109;
constexpr std::int64_t Season = 110;
constexpr std::int64_t Education = 112;
constexpr std::int64_t ExpenseKind = 113;
constexpr std::int64_t Post = 114;
constexpr std::int64_t ShiftType = 115;
constexpr std::int64_t Size = SizeCodeType;
constexpr std::int64_t Model = ColourCodeType;
constexpr std::int64_t SizeGroup = 118;
constexpr std::int64_t ModelGroup = 119;
constexpr std::int64_t Brand = 120;
constexpr std::int64_t MajorClass = 121;
constexpr std::int64_t MinorClass = 122;
constexpr std::int64_t MemberLevel = 123;
constexpr std::int64_t SupplierClass = 124;
constexpr std::int64_t Feature = 131;
constexpr std::int64_t PaymentMethod = 137;
constexpr std::int64_t Account = 138;
constexpr std::int64_t RemarkPreset = 150;
constexpr std::int64_t PriceBand = 151;
constexpr std::int64_t MemberReply = 152;
} // namespace CodeType

// What an entry of a code table holds besides its name, status and remark.
enum class CodeEntryKind {
    Plain,
    Shift,        // start and end time
    SpecValue,    // a size: its size group
    ModelValue,   // a colour: its colour group
    MinorClass,   // its major class
    PriceBand,    // from and to amount
    MemberLevel,  // discount and points multiplier
    Account,      // balance and linked payment method
    PaymentKind,  // rate and the print flag
    RemarkPreset, // the document kind it serves
};

// The captions of the type list that are not variant captions.
namespace CodeTypeCaption {
inline const QString Shift = QStringLiteral("排    班");
inline const QString Post = QStringLiteral("职    位");
inline const QString MinorClass = QStringLiteral("商品小类");
inline const QString PriceBand = QStringLiteral("价格分段");
inline const QString MemberLevel = QStringLiteral("会员等级");
inline const QString Account = QStringLiteral("账户登记");
inline const QString PaymentKind = QStringLiteral("支付分类");
inline const QString RemarkPreset = QStringLiteral("备注信息");
inline const QString GroupSuffix = QStringLiteral("分组");
} // namespace CodeTypeCaption

struct CodeTypeRow {
    QString caption;
    std::int64_t type = 0;
};

// The 24 rows of the type list in their fixed order, rows 6 to 9 named
// after the two variant captions.
QList<CodeTypeRow> CodeTypeRows(const QString &specCaption, const QString &modelCaption);

// The code type a caption names, the first match winning; 0 for none.
std::int64_t CodeTypeOfCaption(const QString &caption, const QString &specCaption, const QString &modelCaption);

// The kind of entry a caption names; any caption not named is Plain.
CodeEntryKind EntryKindOfCaption(const QString &caption, const QString &specCaption, const QString &modelCaption);

// The group type of a size or colour (118, 119), the major class of a minor
// class (121), the payment method of an account (137): the code type whose
// names the dialog's second choice lists; 0 for the other kinds.
std::int64_t ChoiceCodeType(CodeEntryKind kind);

// A remark preset serves one kind of document, named by these words.
QStringList RemarkCategoryWords();
// The document kind of a category word ("采购" 6 ...); 0 for any other text.
std::int64_t DocumentKindOfCategory(const QString &word);
// The word of a document kind; "" for any other number.
QString CategoryOfDocumentKind(std::int64_t kind);

// The shop kinds of ZLK1.N1 on type 100: 1 总部, 2 分店, 3 加盟店.
QString ShopKindText(std::int64_t kind);
