/*
 * Turns a filled PartyForm into the column values of one party row. The values a row gets only
 * once, such as its keys and opening balances, are set first under the adding test; what the form
 * owns is then written on every call. Shop and class names are turned into keys on the way. The
 * row is only filled here, so storing it is left to the caller.
 */
#include "caches/partyrow.h"

#include "caches/codecache.h"
#include "caches/membercache.h"
#include "core/database.h"
#include "core/journal.h"
#include "core/pinyin.h"
#include "core/recordkeys.h"

namespace {

constexpr std::int64_t MemberLevelCodeType = 123;
constexpr std::int64_t SupplierClassCodeType = 124;

SqlValue whole(std::int64_t value) { return SqlValue(static_cast<long long>(value)); }

void set(SqlRecordset &row, const char *column, const SqlValue &value) {
    row.setValue(QString::fromLatin1(column), value);
}

// Trims before cutting, so leading blanks do not use up the length.
QString cut(const QString &text, int length) { return text.trimmed().left(length); }

} // namespace

void WritePartyRow(const SaveContext &context, SqlRecordset &row, const PartyForm &form) {
    const bool adding = row.isNewRow();
    if (adding) {
        set(row, "TDX", whole(0));
        QString noTag;
        set(row, "KD", whole(NewKey(context, noTag)));
        set(row, "CS", whole(form.supplier ? SupplierParty : MemberParty));
        QString partyTag = QStringLiteral("KH");
        set(row, "K1", whole(NewKey(context, partyTag)));
        set(row, "SHRI", QString());
        set(row, "JIFE", whole(0));
        set(row, "CZHI", whole(0));
        set(row, "SOQU", whole(0));
    }
    if (!form.supplier)
        set(row, "CB", whole(Find_ZLK1Key(ShopCodeType, form.shop)));
    else if (adding)
        set(row, "CB", whole(context.shopId));
    AuditStamp(context, row, false);
    set(row, "BAHA", form.number.trimmed());
    // The pinyin codes are built from the trimmed and cut name, so they match what MICE holds.
    const QString name = cut(form.name, 50);
    set(row, "MICE", name);
    set(row, "ZJFH", PinyinCode(name, PinyinInitials, QString()));
    set(row, "PYFH", PinyinCode(name, PinyinSyllables, QString()));
    if (!form.supplier)
        set(row, "KHXB", whole(form.sex == 1 ? 1 : 0));
    else if (adding)
        set(row, "KHXB", whole(0));
    // An empty birthday is not written, so it never erases the stored one; a new row already has
    // its empty text from above.
    if (!form.supplier && !form.birthday.isEmpty())
        set(row, "SHRI", form.birthday);
    set(row, "FELE", whole(form.level.isEmpty() ? 0
                                               : Find_ZLK1Key(form.supplier ? SupplierClassCodeType : MemberLevelCodeType,
                                                              form.level)));
    if (form.supplier)
        set(row, "MIMA", QString());
    else if (row.value(QStringLiteral("MIMA")).isNull())
        set(row, "MIMA", QString());
    // Writes a column that belongs to one kind of party. For the other kind it is set only on a
    // new row, to the empty text, so saving a supplier leaves a stored LXRM alone.
    const auto kindText = [&](const char *column, bool ofKind, const QString &text, int length) {
        if (ofKind)
            set(row, column, cut(text, length));
        else if (adding)
            set(row, column, QString());
    };
    kindText("LXRM", !form.supplier, form.mobile, 100);
    kindText("LXDH", form.supplier, form.contact, 100);
    kindText("DIZI", form.supplier, form.address, 50);
    set(row, "KHYH", whole(0));
    kindText("YHZH", form.supplier, form.bank, 50);
    set(row, "BDTY", whole(form.stopped ? 1 : 0));
    set(row, "CPXX", QString());
    set(row, "BZXX", cut(form.remark, 200));
}
