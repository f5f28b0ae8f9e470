/*
 * Translates between the captions, code types and entry kinds of the code tables, and between
 * remark categories and document kinds. The type list is built from fixed captions plus two that
 * the caller supplies, so the caption lookups need the same two captions that the list was built
 * with. The functions keep no state, and an unknown input gives 0, Plain or an empty text instead
 * of an error.
 */
#include "masterdata/codetypes.h"

#include <QStringList>
#include <algorithm>

QList<CodeTypeRow> CodeTypeRows(const QString &specCaption, const QString &modelCaption) {
    using namespace CodeType;
    using namespace CodeTypeCaption;
    // Both namespaces are open here, so a name found in each, such as Post or Account, has to be
    // qualified or it is ambiguous. The order is that of the display and does not follow the
    // numbers.
    return {
        {Shift, ShiftType},
        {QStringLiteral("学    历"), Education},
        {CodeTypeCaption::Post, CodeType::Post},
        {QStringLiteral("离职原因"), LeaveReason},
        {QStringLiteral("品    牌"), Brand},
        {specCaption + GroupSuffix, SizeGroup},
        {specCaption, Size},
        {modelCaption + GroupSuffix, ModelGroup},
        {modelCaption, Model},
        {QStringLiteral("商品大类"), MajorClass},
        {CodeTypeCaption::MinorClass, CodeType::MinorClass},
        {QStringLiteral("特征字符"), Feature},
        {QStringLiteral("年    份"), Year},
        {QStringLiteral("季    节"), Season},
        {CodeTypeCaption::PriceBand, CodeType::PriceBand},
        {QStringLiteral("入库方式"), StockInMethod},
        {QStringLiteral("出库方式"), StockOutMethod},
        {CodeTypeCaption::MemberLevel, CodeType::MemberLevel},
        {QStringLiteral("供货商分类"), SupplierClass},
        {QStringLiteral("费用分类"), ExpenseKind},
        {CodeTypeCaption::Account, CodeType::Account},
        {PaymentKind, PaymentMethod},
        {QStringLiteral("会员回复"), MemberReply},
        {CodeTypeCaption::RemarkPreset, CodeType::RemarkPreset},
    };
}

std::int64_t CodeTypeOfCaption(const QString &caption, const QString &specCaption, const QString &modelCaption) {
    // A supplied caption may itself be empty and would then match; an empty choice has to stay 0.
    if (caption.isEmpty())
        return 0;
    // By number: a variant caption renamed to a fixed name still finds the
    // lower number first.
    QList<CodeTypeRow> rows = CodeTypeRows(specCaption, modelCaption);
    // Sorts a local copy, so the display order is untouched. If both supplied captions are the
    // same word, that word with the group suffix gives 118 and not 119.
    std::sort(rows.begin(), rows.end(), [](const CodeTypeRow &a, const CodeTypeRow &b) { return a.type < b.type; });
    for (const CodeTypeRow &row : rows) {
        if (row.caption == caption)
            return row.type;
    }
    return 0;
}

// The supplied captions are tested first, the spec caption before the model caption, so either
// wins over a fixed caption of the same text. Captions without extra fields, such as the brand,
// fall through to Plain.
CodeEntryKind EntryKindOfCaption(const QString &caption, const QString &specCaption, const QString &modelCaption) {
    using namespace CodeTypeCaption;
    if (caption == specCaption)
        return CodeEntryKind::SpecValue;
    if (caption == modelCaption)
        return CodeEntryKind::ModelValue;
    if (caption == CodeTypeCaption::RemarkPreset)
        return CodeEntryKind::RemarkPreset;
    if (caption == CodeTypeCaption::MinorClass)
        return CodeEntryKind::MinorClass;
    if (caption == CodeTypeCaption::MemberLevel)
        return CodeEntryKind::MemberLevel;
    if (caption == CodeTypeCaption::PriceBand)
        return CodeEntryKind::PriceBand;
    if (caption == CodeTypeCaption::Account)
        return CodeEntryKind::Account;
    if (caption == PaymentKind)
        return CodeEntryKind::PaymentKind;
    if (caption == Shift)
        return CodeEntryKind::Shift;
    return CodeEntryKind::Plain;
}

// A size entry, for example, gives 118, so its choices are the size groups. PaymentKind falls to
// the default: it is the list that accounts choose from and has no second choice itself.
std::int64_t ChoiceCodeType(CodeEntryKind kind) {
    switch (kind) {
    case CodeEntryKind::SpecValue: return CodeType::SizeGroup;
    case CodeEntryKind::ModelValue: return CodeType::ModelGroup;
    case CodeEntryKind::MinorClass: return CodeType::MajorClass;
    case CodeEntryKind::Account: return CodeType::PaymentMethod;
    default: return 0;
    }
}

namespace {

struct Category {
    const char16_t *word;
    std::int64_t kind;
};
// The one table behind the three functions below, so a pair added here reaches them all. Words and
// numbers must each stay unique for the two lookups to undo each other; the order is the one in
// which the words are offered.
constexpr Category kCategories[] = {
    {u"采购", 6}, {u"盘点", 1}, {u"入库", 2}, {u"出库", 3}, {u"批发", 5}, {u"零售", 7},
};

} // namespace

QStringList RemarkCategoryWords() {
    QStringList words;
    for (const Category &c : kCategories)
        words << QString::fromUtf16(c.word);
    return words;
}

// Needs the exact word: 零售 gives 7, while the same word with a space added gives 0.
std::int64_t DocumentKindOfCategory(const QString &word) {
    for (const Category &c : kCategories) {
        if (word == QString::fromUtf16(c.word))
            return c.kind;
    }
    return 0;
}

// The numbers have a gap: 4 is not in the table, so it gives an empty text just as 0 does.
QString CategoryOfDocumentKind(std::int64_t kind) {
    for (const Category &c : kCategories) {
        if (c.kind == kind)
            return QString::fromUtf16(c.word);
    }
    return {};
}

QString ShopKindText(std::int64_t kind) {
    switch (kind) {
    case 1: return QStringLiteral("总部");
    case 2: return QStringLiteral("分店");
    case 3: return QStringLiteral("加盟店");
    default: return {};
    }
}
