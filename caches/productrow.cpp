/*
 * Checks a product's style number and name, then copies its values column by column into the
 * recordset row it is given. Creation columns are written only when a key is present, and optional
 * values only when they hold something; the rest overwrite what the row had. It changes only the
 * row's fields, and the call that stores the row is left to the caller.
 */
#include "caches/productrow.h"

#include "core/controlcharacters.h"
#include "core/database.h"
#include "core/journal.h"
#include "core/numbers.h"

namespace {

SqlValue whole(std::int64_t value) { return SqlValue(static_cast<long long>(value)); }

// A price as the row stores a single-precision value: the number its
// shortest text reads, so an unchanged price compares equal.
SqlValue price(float value) { return SqlValue(Val(SingleText(value))); }

} // namespace

// The text check comes before the first setValue, so a refused product leaves the row untouched.
void WriteProductRow(const SaveContext &context, SqlRecordset &row, const ProductRowValues &v) {
    // The lists join both into their rows, whatever the route that saves.
    for (const auto &[text, caption] : {std::pair{&v.style, "款号"}, std::pair{&v.name, "款名"}})
        if (HasControlCharacter(*text))
            throw SaveFailedError({ControlCharacterHint(QString::fromUtf8(caption)), QStringLiteral("h")});
    // A key marks a new row. Shop and kind of creation fall back to the saving context, and three
    // text columns start empty; an update without a key leaves all six columns alone.
    if (v.key) {
        row.setValue(QStringLiteral("K1"), whole(*v.key));
        row.setValue(QStringLiteral("CB"), whole(v.createdShop.value_or(context.shopId)));
        row.setValue(QStringLiteral("ZB"), whole(v.createdKind.value_or(context.shopType)));
        row.setValue(QStringLiteral("GHBR"), QString());
        row.setValue(QStringLiteral("BZXX"), QString());
        row.setValue(QStringLiteral("TICH"), QString());
    }
    AuditStamp(context, row, false);
    row.setValue(QStringLiteral("BAHA"), v.style);
    row.setValue(QStringLiteral("MICE"), v.name);
    row.setValue(QStringLiteral("ZJFH"), v.initials);
    row.setValue(QStringLiteral("PYFH"), v.pinyin);
    row.setValue(QStringLiteral("JYFL"), whole(v.businessClass));
    row.setValue(QStringLiteral("PPFL"), whole(v.brand));
    // This column takes no value from the caller: every save sets it to 0.
    row.setValue(QStringLiteral("MLFL"), whole(0));
    row.setValue(QStringLiteral("DLFL"), whole(v.majorClass));
    row.setValue(QStringLiteral("XLFL"), whole(v.minorClass));
    row.setValue(QStringLiteral("NFFL"), whole(v.year));
    row.setValue(QStringLiteral("JJFL"), whole(v.season));
    row.setValue(QStringLiteral("SSRQ"), v.launchDate);
    row.setValue(QStringLiteral("GQRQ"), v.endDate);
    row.setValue(QStringLiteral("KCSL"), whole(v.stockTotal));
    // The test asks whether a price was given, not whether it is above 0, so a price of 0 is
    // written.
    if (v.purchasePrice)
        row.setValue(QStringLiteral("MRJJ"), price(*v.purchasePrice));
    if (v.guidePrice)
        row.setValue(QStringLiteral("MRYJ"), price(*v.guidePrice));
    if (v.salePrice)
        row.setValue(QStringLiteral("MRSJ"), price(*v.salePrice));
    row.setValue(QStringLiteral("GHSK"), whole(v.supplier));
    row.setValue(QStringLiteral("TEZE"), v.features);
    row.setValue(QStringLiteral("BDTY"), whole(v.status));
    // An empty text that is present clears the column, while an absent one keeps it; the same goes
    // for the shop stock below.
    if (v.variantList)
        row.setValue(QStringLiteral("KCXX"), *v.variantList);
    if (v.shopStock)
        row.setValue(QStringLiteral("KCSS"), *v.shopStock);
    row.setValue(QStringLiteral("TJSS"), v.specialPrices);
}
