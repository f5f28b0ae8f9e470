/*
 * Hands out record keys made of a shop number and a counter that is kept in KEY1. A call reads the
 * stored counter, checks it, stores it raised by 1 and builds the key from the new value; with a
 * known tag it repeats this until the key is free in the tag's table. NewKeyInOwnUnit does the
 * same without a tag, inside a save of its own.
 */
#include "core/recordkeys.h"

#include "core/database.h"
#include "core/unitofwork.h"

#include <cmath>

std::int64_t MakeRecordKey(std::int64_t shopId, std::int64_t counter) {
    // At most two digits of the shop and six of the counter: shop 12 and counter 57 give "12" and
    // "000057", so 12000057.
    const QString prefix = QString::number(shopId).left(2);
    const QString digits = (QStringLiteral("000000") + QString::number(counter)).right(6);
    return (prefix + digits).toLongLong();
}

std::optional<std::int64_t> UsableKeyCounter(const SqlValue &stored) {
    if (stored.isInteger() && stored.integer() >= 0 && stored.integer() <= LastKeyCounter)
        return stored.integer();
    // A counter stored as a real counts when it is whole: 41.0 is taken as 41, 41.5 is refused.
    if (stored.isDouble() && stored.real() >= 0 && stored.real() <= static_cast<double>(LastKeyCounter) &&
        stored.real() == std::floor(stored.real()))
        return static_cast<std::int64_t>(stored.real());
    return std::nullopt;
}

namespace {

QString checkQuery(const QString &tag) {
    if (tag == u"K1")
        return QStringLiteral("SELECT ID FROM ZLK1 WHERE K1=? LIMIT 1");
    if (tag == u"YG")
        return QStringLiteral("SELECT ID FROM ZLYG WHERE K1=? LIMIT 1");
    if (tag == u"SP")
        return QStringLiteral("SELECT ID FROM ZLCP WHERE K1=? LIMIT 1");
    if (tag == u"KH")
        return QStringLiteral("SELECT ID FROM ZLKH WHERE K1=? LIMIT 1");
    return QString();
}

// A negative, fractional, text or Null counter is a damaged row, and going
// on would hand out 0 or keys that exist already.
std::int64_t storedKeyCounter(const SqlValue &stored) {
    if (const std::optional<std::int64_t> counter = UsableKeyCounter(stored))
        return *counter;
    if (stored.isInteger() && stored.integer() > LastKeyCounter)
        throw DbError(QStringLiteral("the key counter has run out for this shop"));
    throw DbError(QStringLiteral("the key counter is damaged"));
}

std::int64_t nextCounterKey(std::int64_t shopId) {
    if (!OpenDB())
        throw DbError(QStringLiteral("no connection for a new key"));
    SqlRecordset counter(*DbConnection(), QStringLiteral("SELECT * FROM KEY1 ORDER BY ID LIMIT 1"), {}, true);
    if (counter.eof())
        throw DbError(QStringLiteral("the key counter has no row"));
    const std::int64_t value = storedKeyCounter(counter.value(QStringLiteral("K1"))) + 1;
    counter.setValue(QStringLiteral("K1"), SqlValue(static_cast<long long>(value)));
    // Stored before the key is returned, so the next call starts from this value even if the key
    // turns out to be taken.
    counter.update();
    return MakeRecordKey(shopId, value);
}

} // namespace

std::int64_t NewKey(QString &tag) { return NewKey(CurrentSaveContext(), tag); }

std::int64_t NewKey(const SaveContext &context, QString &tag) {
    const QString query = tag.isEmpty() ? QString() : checkQuery(tag);
    if (!tag.isEmpty() && query.isEmpty())
        return nextCounterKey(context.shopId); // an unknown tag: no check, the tag stays
    // Each turn takes the next number, so used keys are passed over: with 41 stored and the key of
    // 42 in use, the second turn tries 43. The tag is emptied once a checked key is found.
    for (;;) {
        const std::int64_t key = nextCounterKey(context.shopId);
        if (query.isEmpty())
            return key;
        const SqlResult used = DbConnection()->query(query, {SqlValue(static_cast<long long>(key))});
        if (used.rows.empty()) {
            tag.clear();
            return key;
        }
    }
}

std::optional<std::int64_t> NewKeyInOwnUnit(const SaveRequest &request) {
    const SaveResult<std::int64_t> taken = RunSave(request, [](const SaveContext &context) -> SaveResult<std::int64_t> {
        // An empty tag means no check against a table.
        QString noTag;
        return {SaveOutcome::Saved, NewKey(context, noTag)};
    });
    return taken.saved() ? std::optional(taken.value) : std::nullopt;
}

std::int64_t NewKey() {
    QString none;
    return NewKey(none);
}
