/*
 * Takes a member or supplier from the editor's request to a row in ZLKH and back to a row of the
 * list. PartyContextOf settles the kind, the number series and the mode words, and the later steps
 * read that context, not the screen. Those steps do not call one another: CheckPartyForm has to
 * return None first, then the number from Check_BAHA goes into the form, then Save_ZLKH writes it.
 * The birthday functions pass item indexes that start at 0, while the key they build counts from
 * 1.
 */
#include "members/partyeditor.h"

#include "caches/docnumbers.h"
#include "caches/membercache.h"
#include "core/controlcharacters.h"
#include "core/database.h"
#include "core/journal.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/vocabulary.h"
#include "ui/entrypoints/members.h"

namespace {

// The position is the month less 1, so the order is part of the key: 正 at 0 is month 1, 十二 at 11
// is month 12. Moving or inserting an item would change what existing keys mean.
const QStringList LunarMonths = {QStringLiteral("正"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四"),
                                 QStringLiteral("五"), QStringLiteral("六"), QStringLiteral("七"), QStringLiteral("八"),
                                 QStringLiteral("九"), QStringLiteral("十"), QStringLiteral("十一"), QStringLiteral("十二")};

// Day n has to sit at n - 1. The tens have names of their own and are added between the loops, so
// item 9 is 初十, item 19 is 二十 and item 20 is 廿一.
QStringList lunarDays() {
    const QStringList digits = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                                QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六"),
                                QStringLiteral("七"), QStringLiteral("八"), QStringLiteral("九")};
    QStringList days;
    for (const QString &d : digits)
        days << QStringLiteral("初") + d;
    days << QStringLiteral("初十");
    for (const QString &d : digits)
        days << QStringLiteral("十") + d;
    days << QStringLiteral("二十");
    for (const QString &d : digits)
        days << QStringLiteral("廿") + d;
    days << QStringLiteral("三十");
    return days;
}

QStringList twoDigits(int last) {
    QStringList items;
    for (int n = 1; n <= last; ++n)
        items << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    return items;
}

// Empty text passes, so the mobile stays optional. The limit of 128 is needed because isDigit also
// accepts the digits of other scripts, such as full-width ones.
bool plainMobile(const QString &text) {
    for (const QChar c : text)
        if (!(c.isDigit() && c.unicode() < 128) && c != u' ' && c != u'+' && c != u'-')
            return false;
    return true;
}

} // namespace

// The request's supplier flag counts only for screens the switch does not name. Only the two list
// screens can change an existing party, with ID 0 meaning a new one; elsewhere adding keeps its
// default of true, whatever ID the request carries.
PartyContext PartyContextOf(const PartyEditorRequest &request) {
    PartyContext c;
    c.supplier = request.supplier;
    const QString &title = ScreenTitleOf(request.screen);
    c.words.screen = title;
    switch (request.screen) {
    case ScreenId::Customers:
    case ScreenId::Suppliers:
        c.supplier = request.screen == ScreenId::Suppliers;
        c.listScreen = true;
        c.adding = request.id == 0;
        c.words.edit = c.adding ? RecordCommand::Add : RecordCommand::Update;
        break;
    case ScreenId::RetailSale:
    case ScreenId::Wholesale:
        c.supplier = false;
        c.words.sub = PartyPickKind::AddMember;
        break;
    case ScreenId::Purchase:
        c.supplier = true;
        c.words.sub = PartyPickKind::PickSupplier;
        break;
    case ScreenId::Products:
        c.supplier = true;
        c.words.sub = PartyPickKind::Supplier;
        break;
    default: break;
    }
    // A quick add is saved and journalled as an addition, whatever an
    // outer editor is doing.
    if (!c.listScreen && EditMode.isEmpty())
        c.words.edit = RecordCommand::Add;
    // Chosen after the switch, because the screen may have overruled the request's flag.
    c.series = c.supplier ? QStringLiteral("GH") : QStringLiteral("HY");
    return c;
}

QStringList BirthdayKinds() { return {QStringLiteral("公 历"), QStringLiteral("农 历"), QString()}; }

// Kind 2 has no items here or in BirthdayDays, so BirthdayListText gives an empty text for it
// without a case of its own.
QStringList BirthdayMonths(int kind) {
    if (kind == 0)
        return twoDigits(12);
    if (kind == 1)
        return LunarMonths;
    return {};
}

QStringList BirthdayDays(int kind) {
    if (kind == 0)
        return twoDigits(31);
    if (kind == 1)
        return lunarDays();
    return {};
}

// Kind 0, month 2 and day 4 give 00305, the solar 5 March. The lists set the limits: day 30 is
// accepted for kind 0 but not for kind 1, whose last index is 29.
QString BirthdayKeyOf(int kind, int month, int day) {
    if (kind < 0 || kind > 1 || month < 0 || month >= BirthdayMonths(kind).size() || day < 0 ||
        day >= BirthdayDays(kind).size())
        return QString();
    return QStringLiteral("%1%2%3").arg(kind).arg(month + 1, 2, 10, QLatin1Char('0')).arg(day + 1, 2, 10, QLatin1Char('0'));
}

// A wrong length, a non-digit or a kind above 1 rejects the whole key, while a bad month or day
// drops only itself: 01305 keeps day 4 with month -1.
std::optional<BirthdayChoice> ParseBirthdayKey(const QString &key) {
    if (key.size() != 5)
        return std::nullopt;
    // Tested before the toInt calls, which give 0 for text they cannot read and would turn a stray
    // letter into the solar kind.
    for (const QChar c : key)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    BirthdayChoice choice;
    choice.kind = key.left(1).toInt();
    if (choice.kind > 1)
        return std::nullopt;
    choice.month = key.mid(1, 2).toInt() - 1;
    choice.day = key.mid(3, 2).toInt() - 1;
    // A month or day outside the lists stays unchosen.
    if (choice.month < 0 || choice.month >= BirthdayMonths(choice.kind).size())
        choice.month = -1;
    if (choice.day < 0 || choice.day >= BirthdayDays(choice.kind).size())
        choice.day = -1;
    return choice;
}

QString BirthdayListText(int kind, int month, int day) {
    const QStringList months = BirthdayMonths(kind);
    const QStringList days = BirthdayDays(kind);
    const QString m = month >= 0 && month < months.size() ? months[month] : QString();
    const QString d = day >= 0 && day < days.size() ? days[day] : QString();
    return kind == 0 ? m + u'-' + d : m + d;
}

std::optional<QString> MobileNotice(const QString &typed) {
    const QString mobile = typed.trimmed();
    if (mobile.isEmpty())
        return std::nullopt;
    const int index = Find_ZLKHMobile(mobile);
    if (index <= 0)
        return std::nullopt;
    const MemberCacheEntry &m = Members()[index];
    // The cached number is shown, not the typed text. Cutting past the end of a short number only
    // gives empty groups.
    const QString number = m.LXRM;
    return QStringLiteral("手机号码已存在: ") + QString(m.MICE) + QStringLiteral("  ") + number.left(3) + u'-' +
           number.mid(3, 4) + u'-' + number.mid(7);
}

// Stops at the first failure, so at most one hint appears. A missing name may be refused without a
// hint, so the caller has to go by the returned box.
PartyBox CheckPartyForm(const PartyContext &context, const PartyForm &form) {
    if (form.name.trimmed().isEmpty()) {
        if (context.listScreen)
            ShowMessage(context.supplier ? SupplierNameMissingText : MemberNameMissingText, QStringLiteral("h"));
        return PartyBox::Name;
    }
    if (!context.supplier && !plainMobile(form.mobile)) {
        ShowMessage(QStringLiteral("||‘手机’只能有数字、空格、“+”和“-”。"), QStringLiteral("h"));
        return PartyBox::Mobile;
    }
    // For a member only the name is tested here, as ofKind leaves the supplier boxes out. The text
    // members refer into the form, which outlives the array.
    const struct {
        const QString &text;
        const char *caption;
        PartyBox box;
        bool ofKind;
    } lines[] = {
        {form.name, context.supplier ? "名称" : "姓名", PartyBox::Name, true},
        {form.contact, "联系信息", PartyBox::Contact, context.supplier},
        {form.address, "地址", PartyBox::Address, context.supplier},
        {form.bank, "银行账号", PartyBox::Bank, context.supplier},
    };
    for (const auto &line : lines) {
        if (line.ofKind && HasControlCharacter(line.text)) {
            ShowMessage(ControlCharacterHint(QString::fromUtf8(line.caption)), QStringLiteral("h"));
            return line.box;
        }
    }
    return PartyBox::None;
}

// A change gets its number back untouched, without a query. For an addition with 25 and 26 in use,
// the passes try 25, 26 and 27, and 27 is returned after the series is advanced from it. If the
// query fails, the series is left alone.
QString Check_BAHA(const PartyContext &context, const QString &number) {
    if (!context.adding)
        return number;
    const ModeWordScope words(context.words);
    const long long kind = context.supplier ? SupplierParty : MemberParty;
    QString n = number.trimmed();
    // Every pass moves on by one past a number in use, so the walk ends
    // after at most as many passes as there are parties.
    for (;;) {
        const std::unique_ptr<Recordset> used =
            OpenRecordset(QStringLiteral("SELECT ID FROM ZLKH WHERE CS=? AND BAHA=? LIMIT 1"), 0, {kind, n});
        if (!used)
            return n; // the message has been shown; the save still runs
        if (used->recordCount() == 0) {
            AdvanceDocNumber(context.series, n);
            return n;
        }
        n = NumberText(ValWhole(n) + 1);
    }
}

// The cache's number and name win over the typed ones. Cache indexes count from 1, so an index of
// 0 or past the count falls back on the form's number and the party's name.
QStringList PartyListCells(const SavedParty &party, const PartyForm &form, const PartyListValues &shown) {
    QString number = form.number.trimmed();
    QString name = party.name;
    if (party.cacheIndex > 0 && party.cacheIndex <= Members().count()) {
        number = Members()[party.cacheIndex].BAHA;
        name = Members()[party.cacheIndex].MICE;
    }
    QStringList cells = {QString(), QString::number(party.id), QString::number(party.cacheIndex),
                         QString::number(party.key), number, name, form.level};
    if (form.supplier)
        cells << form.contact.trimmed() << form.address.trimmed();
    else
        cells << form.mobile.trimmed() << shown.birthdayText << shown.points.trimmed() << shown.deposit.trimmed()
              << shown.gift.trimmed();
    return cells;
}

SaveResult<SavedParty> Save_ZLKH(const PartyContext &context, std::int64_t id, const PartyForm &original,
                                 const PartyListValues &shown) {
    // Copied so that the context decides the kind: PartyListCells picks its columns by
    // form.supplier, which must agree with the row written.
    PartyForm form = original;
    form.supplier = context.supplier;
    const std::int64_t rowId = context.adding ? 0 : id;
    const ModeWordScope words(context.words);
    SaveRequest request;
    request.failure = SaveFailure{PartySaveFailedText, QStringLiteral("h")};
    return RunSave(request, [&](const SaveContext &saveContext) -> SaveResult<SavedParty> {
        const std::unique_ptr<Recordset> row =
            OpenRecordset(QStringLiteral("SELECT * FROM ZLKH WHERE ID=?"), 1, {static_cast<long long>(rowId)});
        if (context.adding)
            row->addNew();
        else if (row->recordCount() != 1)
            throw DbError(QStringLiteral("party row %1 is gone").arg(rowId));
        WritePartyRow(saveContext, *row, form);
        SavedParty party;
        party.key = FieldWhole(row->value(QStringLiteral("K1")));
        // Runs before update, because its empty answer is what ends an unchanged save with the row
        // unwritten. An addition passes ID 0, since the new ID is read only after update.
        const QString change = WriteJournal(saveContext, row.get(), QStringLiteral("ZLKH"), rowId, party.key,
                                            context.adding ? JournalOperation::Add : JournalOperation::Update);
        if (change.isEmpty())
            return SaveOutcome::Unchanged;
        row->update();
        party.id = FieldWhole(row->value(QStringLiteral("ID")));
        // The cache follows the written row, and the name and cells follow the cache because they
        // read Members at this index. Without a valid index the save fails, so the list never gets
        // a row that has no cache entry.
        party.cacheIndex = context.adding ? Add_ZLKHCache(party.key) : Refresh_ZLKHCache(party.key);
        if (party.cacheIndex <= 0)
            throw DbError(QStringLiteral("party %1 could not be cached").arg(party.key));
        party.name = Members()[party.cacheIndex].MICE;
        party.cells = PartyListCells(party, form, shown);
        return {SaveOutcome::Saved, party};
    });
}
