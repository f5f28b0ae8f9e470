/*
 * Checks the product editor's form and writes it as one ZLCP row, with this shop's stock entry and
 * the journal, in one unit of work. Check_ZLCPProduct runs the checks in a fixed order and stops
 * at the first refusal. Save_ZLCP does not run them itself, so they have to come first: a price it
 * cannot read is stored as 0 and an overlong text is cut. The type of the shop and the ZB of the
 * product decide which variant, price and stock fields a save fills. The product cache is touched
 * only after the unit has ended.
 */
#include "masterdata/productsave.h"

#include "caches/codecache.h"
#include "caches/productcache.h"
#include "core/clock.h"
#include "core/controlcharacters.h"
#include "core/database.h"
#include "core/gridsetup.h"
#include "core/journal.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/pinyin.h"
#include "core/recordkeys.h"
#include "core/startupvalues.h"

#include <QDateTime>
#include <QHash>
#include <vector>
#include <cmath>

namespace {

// These are compared both with the type of the shop that saves and with the ZB stored in the
// product row; the pair decides the branches of Save_ZLCP.
constexpr int HeadOffice = 1;
constexpr int Branch = 2;
constexpr std::int64_t SizeType = 116;
constexpr std::int64_t ColourType = 117;

SqlValue whole(std::int64_t value) { return SqlValue(static_cast<long long>(value)); }

// Prices are kept without their sign, to the cent.
constexpr NumberBoxRule PriceBox{0, 99999999.99, false, true, NumberUnit::Money};

// Only a checked price reaches the row; anything else would be stored as 0,
// never as a number the column cannot hold.
float typedPrice(const QString &text) {
    const TypedNumber typed = ReadNumberBox(text, PriceBox);
    return typed.ok ? static_cast<float>(typed.value) : 0.0f;
}

QString hint() { return QStringLiteral("h"); }

// A variant's identity for the duplicate test: its trimmed names and keys.
QString identityOf(const VariantRow &row) {
    const std::int64_t size = VariantCellKey(SizeType, row.sizeName, row.sizeKey, row.sizeEmptied);
    const std::int64_t colour = VariantCellKey(ColourType, row.colourName, row.colourKey, row.colourEmptied);
    // The separator keeps neighbouring parts from running together: without it the name "S1" with
    // key 2 and the name "S" with key 12 would both read "S12".
    return row.sizeName.trimmed() + u'\x1f' + KeyText(size) + u'\x1f' + row.colourName.trimmed() + u'\x1f' +
           KeyText(colour);
}

// Printable ASCII without the separators: the barcodes a scanner types,
// passed without the full character test.
bool isPlainBarcode(const QString &code) {
    // A false result refuses nothing; it only sends the code on to ForbiddenPackedCharacter, which
    // may still find no fault in it. A code with a Chinese character takes that longer way, while
    // "6901234" does not.
    for (const QChar c : code) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u >= 0x7f || u == u',' || u == u';')
            return false;
    }
    return true;
}

} // namespace

// Built on each call because the two captions come from the startup values; the messages with
// fixed wording are constants in the header.
QString DuplicateVariantText() {
    return QStringLiteral("||") + Startup().SpecCaption + QStringLiteral("或") + Startup().ModelCaption +
           QStringLiteral("信息重复，不能保存。");
}

QString StyleNoUsedText(const QString &styleNumber) {
    return QStringLiteral("||款号‘") + styleNumber + QStringLiteral("’已经被使用，不能保存。");
}

QString BarcodeRepeatedText(const QString &barcode, int row, int otherRow) {
    // The earlier row takes the first place, so the arguments stand in the reverse order of the
    // parameters. The barcode is put in last, so a percent sign followed by a digit inside it is
    // not taken for a place marker.
    return QStringLiteral("||第%1行与第%2行的条码‘%3’重复，不能保存。").arg(otherRow).arg(row).arg(barcode);
}

QString BarcodeUsedText(const QString &barcode, const QString &styleNumber) {
    // Both texts go into one arg call, which fills them in a single pass; with two chained calls a
    // barcode holding "%2" would have the style number put into it.
    return QStringLiteral("||条码‘%1’已经被款号‘%2’使用，不能保存。").arg(barcode, styleNumber);
}

// Remembers the first row of each identity and stops at the first row that repeats one. Rows not
// taken are skipped but still counted, so the numbers match the grid: for A, an untaken row, A the
// result is 1 and lower is 3.
int FindDuplicateVariant(const QList<VariantRow> &rows, const VariantOptions &options, int *lower) {
    QHash<QString, int> seen;
    for (int i = 0; i < rows.size(); ++i) {
        if (!IsVariantRowTaken(rows[i], options))
            continue;
        const QString identity = identityOf(rows[i]);
        if (const auto at = seen.constFind(identity); at != seen.cend()) {
            if (lower)
                *lower = i + 1;
            return *at;
        }
        seen.insert(identity, i + 1);
    }
    // A caller's variable is set on this path too, so it never keeps a number from an earlier
    // call.
    if (lower)
        *lower = 0;
    return 0;
}

int Check_ZLCPStyleNo(const QString &styleNumber, const ProductSaveRequest &request) {
    auto found = OpenRecordset(QStringLiteral("SELECT ID FROM ZLCP WHERE UPPER(BAHA)=UPPER(?) ORDER BY ID"), 0,
                               {styleNumber.trimmed()});
    // The recordset is still read after this call, so the code counts on it keeping its rows once
    // the connection is closed.
    CloseDB();
    if (!found || found->eof())
        return 0;
    // The query sorts by ID, so only the lowest ID is compared. If rows 5 and 9 hold the number, a
    // change of row 5 gives 0 and a change of row 9 gives 2.
    if (!request.adding && FieldWhole(found->value(QStringLiteral("ID"))) == request.id)
        return 0;
    return found->recordCount();
}

// Works in two passes: first the characters and repeats within the form, then the product cache. A
// mistake within the grid is therefore reported before a clash with another product, whichever row
// it is in.
std::optional<QString> CheckVariantBarcodes(const QList<VariantRow> &rows, const VariantOptions &options,
                                            std::int64_t productKey) {
    // Each barcode once with the first row carrying it; a product's few
    // variants are searched in place faster than hashed.
    std::vector<std::pair<const QString *, int>> seen;
    // A row brings at most two barcodes, the initial and the current one. The list holds pointers
    // into rows, so rows must stay unchanged until the function returns.
    seen.reserve(static_cast<std::size_t>(rows.size()) * 2);
    const auto take = [&](const QString &code, int rowNumber) -> std::optional<QString> {
        if (code.isEmpty())
            return std::nullopt;
        if (!isPlainBarcode(code)) {
            if (const std::optional<QChar> c = ForbiddenPackedCharacter(code, QStringLiteral(",;")))
                return PackedCharacterHint(QStringLiteral("第%1行的条码").arg(rowNumber), *c);
        }
        // The same code twice in one row is accepted, since a variant's initial and current
        // barcode may be equal; only a different row makes it a repeat. Either way the code is not
        // added again, so the cache is asked once for each.
        for (const auto &[other, otherRow] : seen) {
            if (*other == code)
                return otherRow == rowNumber ? std::nullopt
                                             : std::optional<QString>(BarcodeRepeatedText(code, rowNumber, otherRow));
        }
        seen.emplace_back(&code, rowNumber);
        return std::nullopt;
    };
    for (int i = 0; i < rows.size(); ++i) {
        const VariantRow &row = rows[i];
        if (!IsVariantRowTaken(row, options))
            continue;
        if (std::optional<QString> refusal = take(row.initialBarcode, i + 1))
            return refusal;
        // With automatic current barcodes the row's current barcode is left out of the test, and
        // so out of the cache search as well.
        if (!options.autoCurrentBarcode)
            if (std::optional<QString> refusal = take(row.currentBarcode, i + 1))
                return refusal;
    }
    for (const auto &[code, rowNumber] : seen) {
        // A find in the product being changed is its own barcode and passes. A new product comes
        // with key 0, so a find in any product with a key counts as used.
        const int index = Find_ZLCPBarcode(*code);
        if (index > 0 && Products()[index].K1 != productKey)
            return BarcodeUsedText(*code, Products()[index].BAHA);
    }
    return std::nullopt;
}

bool AsksPolyphones(const ProductForm &form, const ProductSaveRequest &request) {
    // Without a cache entry there is no old name to compare with, so the question is asked.
    if (request.adding || request.cacheIndex < 1)
        return true;
    // Compares the names as they would be stored: an added space at the end, or a change after the
    // 50th character, does not count as a new name.
    return StoredStyleName(form.styleName) != QString(Products()[request.cacheIndex].MICE);
}

QString StoredStyleName(const QString &typed) { return typed.trimmed().left(50); }

QString StoredFeatureList(const QString &featureTag) {
    if (featureTag.size() <= 250)
        return featureTag;
    // One character more than the limit is searched, so that a key ending exactly at character 250
    // is kept when a comma follows it. If the last comma is at index 240, the first 240 characters
    // remain and the comma goes. Without a comma past the start no whole key fits and the list
    // becomes empty.
    const qsizetype cut = featureTag.left(251).lastIndexOf(u',');
    return cut > 0 ? featureTag.left(cut) : QString();
}

// Reads the boxes under the same PriceBox rule as typedPrice, so a price that passes here is not
// turned into 0 by the save.
std::optional<QString> CheckProductPrices(const ProductForm &form) {
    const struct {
        const QString &text;
        const char *caption;
        bool typed;
    } prices[] = {{form.purchasePriceText, "进货价", form.purchasePriceOpen},
                  {form.guidePriceText, "指导价", true},
                  {form.tagPriceText, "吊牌价", true}};
    for (const auto &price : prices) {
        // A locked purchase price box is passed over; the save then takes the price from
        // purchasePriceTag instead of the box.
        if (!price.typed)
            continue;
        const TypedNumber typed = ReadNumberBox(price.text, PriceBox);
        if (!typed.ok)
            return NamedNumberHint(QString::fromUtf8(price.caption), typed);
    }
    return std::nullopt;
}

// Each refusal shows one message and returns at once, so the operator sees one fault at a time.
// The tests on the form's own text come before the style number test, which is the one that
// queries the database.
ProductCheck Check_ZLCPProduct(const ProductForm &form, const ProductSaveRequest &request) {
    if (FindDuplicateVariant(form.variants, form.options) > 0) {
        ShowMessage(DuplicateVariantText(), hint());
        return ProductCheck::DuplicateVariant;
    }
    if (form.styleNumber.trimmed().isEmpty()) {
        ShowMessage(StyleNoMissingText, hint());
        return ProductCheck::StyleNo;
    }
    if (form.styleName.trimmed().isEmpty()) {
        ShowMessage(StyleNameMissingText, hint());
        return ProductCheck::StyleName;
    }
    // Both show in the product lists' rows.
    if (HasControlCharacter(form.styleNumber.trimmed())) {
        ShowMessage(ControlCharacterHint(QStringLiteral("款号")), hint());
        return ProductCheck::StyleNoControl;
    }
    // The name is tested trimmed, so a tab or line break at either end is not refused;
    // StoredStyleName drops it before the row is written.
    if (HasControlCharacter(form.styleName.trimmed())) {
        ShowMessage(ControlCharacterHint(QStringLiteral("款名")), hint());
        return ProductCheck::StyleNameControl;
    }
    if (Check_ZLCPStyleNo(form.styleNumber, request) > 0) {
        ShowMessage(StyleNoUsedText(form.styleNumber.trimmed()), hint());
        return ProductCheck::StyleNoUsed;
    }
    // Key 0 stands for no product of its own, so CheckVariantBarcodes treats each barcode it finds
    // under a product key as taken.
    const std::int64_t key = request.adding || request.cacheIndex < 1 ? 0 : Products()[request.cacheIndex].K1;
    if (const std::optional<QString> refusal = CheckVariantBarcodes(form.variants, form.options, key)) {
        ShowMessage(*refusal, hint());
        return ProductCheck::Barcode;
    }
    if (const std::optional<QString> refusal = CheckProductPrices(form)) {
        ShowMessage(*refusal, hint());
        return ProductCheck::Price;
    }
    return ProductCheck::None;
}

SaveResult<SavedProduct> Save_ZLCP(const ProductForm &form, const ProductSaveRequest &request) {
    const QString name = StoredStyleName(form.styleName);
    const bool asked = AsksPolyphones(form, request);
    // With an unchanged name the loaded codes are kept, because working them out again could lose
    // readings the operator chose earlier for polyphones.
    const QString initials = asked ? PinyinCode(name, 0, form.polyphoneChoices) : form.storedInitials;
    const QString pinyin = asked ? PinyinCode(name, 1, form.polyphoneChoices) : form.storedPinyin;
    // The typed purchase price counts only when the box is open and not blank. A locked or emptied
    // box keeps the price it was loaded with instead of storing 0.
    const float purchase = typedPrice(form.purchasePriceOpen && !form.purchasePriceText.trimmed().isEmpty()
                                          ? form.purchasePriceText
                                          : form.purchasePriceTag);
    const float guide = typedPrice(form.guidePriceText);
    const float sale = typedPrice(form.tagPriceText);
    // The date and time are taken once for the row, its entry and journal.
    const QString date = TodayText();
    const QString time = NowTimeText();

    SaveResult<SavedProduct> result = RunSave(SaveRequest{}, [&](const SaveContext &context) -> SaveResult<SavedProduct> {
        const bool adding = request.adding;
        // Inside the unit every failure is a DbError, so the recordset is there.
        auto row = adding ? OpenRecordset(QStringLiteral("SELECT * FROM ZLCP WHERE 0"), 1)
                          : OpenRecordset(QStringLiteral("SELECT * FROM ZLCP WHERE ID=?"), 1, {whole(request.id)});
        ProductRowValues v;
        // On an add the recordset comes from a query that matches no row, so addNew supplies the
        // single row that is filled below. The key is drawn through the context, inside the unit.
        if (adding) {
            row->addNew();
            QString tag = QStringLiteral("SP");
            v.key = NewKey(context, tag);
        } else if (row->recordCount() != 1) {
            // The row changed is looked up by its ID; if it no longer exists, the exception leaves
            // the unit before anything is written.
            throw DbError(QStringLiteral("the product row %1 is gone").arg(request.id));
        }
        const std::int64_t key = adding ? *v.key : FieldWhole(row->value(QStringLiteral("K1")));
        // A new product takes the type of the shop creating it, while an existing one keeps its
        // own; the later branches rely on this value, not on the current shop alone.
        const std::int64_t kind = adding ? context.shopType : FieldWhole(row->value(QStringLiteral("ZB")));
        // Both texts are taken before WriteProductRow changes the row: the stock entry is built
        // from them, and the old KCSS is compared with the new one further down.
        const QString storedKcss = adding ? QString() : FieldText(row->value(QStringLiteral("KCSS")));
        const QString storedKcxx = adding ? QString() : FieldText(row->value(QStringLiteral("KCXX")));

        v.style = form.styleNumber.trimmed().left(20).toUpper();
        v.name = name;
        v.initials = initials;
        v.pinyin = pinyin;
        v.businessClass = Find_ZLK1Key(130, form.businessClass);
        v.brand = Find_ZLK1Key(120, form.brand);
        v.majorClass = Find_ZLK1Key(121, form.majorClass);
        v.minorClass = Find_ZLK1Key(122, form.minorClass);
        v.year = Find_ZLK1Key(109, form.year);
        v.season = Find_ZLK1Key(110, form.season);
        v.launchDate = form.launchDate;
        v.endDate = form.endDate;
        v.supplier = ValWhole(form.supplierTag);
        v.features = StoredFeatureList(form.featureTag);
        v.status = form.status;
        // The stored special prices are handed back as they are, since the form has no field for
        // them.
        v.specialPrices = adding ? QString() : FieldText(row->value(QStringLiteral("TJSS")));

        ShopEntryValues entry;
        entry.shop = context.shopId;
        entry.date = date;
        entry.time = time;
        entry.purchasePrice = purchase;
        entry.salePrice = sale;
        // The head office owns the variants of every product, a branch only those of products with
        // ZB 2. A branch saving a product with ZB 1 comes under branchOfOther; a shop of any other
        // type comes under neither.
        const bool ownsVariants = context.shopType == HeadOffice || (context.shopType == Branch && kind == Branch);
        const bool branchOfOther = context.shopType == Branch && kind != Branch;
        if (ownsVariants) {
            const BuiltVariants built =
                Build_KCXX(key, form.variants, form.options, [&context] {
                    QString untagged;
                    return NewKey(context, untagged);
                });
            v.stockTotal = built.stockTotal;
            v.purchasePrice = purchase;
            v.guidePrice = guide;
            v.salePrice = sale;
            v.variantList = built.kcxx;
            // The total has to be in the entry before Build_KCSS is called, because the entry is
            // packed into the text there.
            entry.stockTotal = built.stockTotal;
            v.shopStock = Build_KCSS(storedKcss, entry, built.shopVariantText);
        } else {
            // Only the total is read from the grid; no variant key is drawn.
            v.stockTotal = Build_KCXX(key, form.variants, form.options, [] { return std::int64_t(0); }).stockTotal;
            if (branchOfOther) {
                entry.stockTotal = v.stockTotal;
                // A branch may set its own prices and total for another shop's product, but its
                // variant part is derived from the stored texts, not from the grid.
                v.shopStock =
                    Build_KCSS(storedKcss, entry, KeptBranchVariantPart(storedKcss, context.shopId, storedKcxx));
            } else if (kind == Branch) {
                // Other shop types do not set shopStock at all, so no entry change is found for
                // them below. The guide price is filled here only for products with ZB 2.
                v.guidePrice = guide;
            }
        }
        WriteProductRow(context, *row, v);
        row->setValue(QStringLiteral("DT"), date);
        row->setValue(QStringLiteral("TM"), time);
        // The journal is written while the new values are set on the row but update has not yet
        // run. An add passes 0 as the row ID, because the ID is read only after update.
        const QString change = WriteJournal(context, row.get(), QStringLiteral("ZLCP"), adding ? 0 : request.id, key,
                                            adding ? JournalOperation::Add : JournalOperation::Update);
        const bool entryChanged = !adding && v.shopStock && ShopEntryChanged(storedKcss, *v.shopStock, context.shopId);
        // Returning before update leaves the values set above, the new date and time included,
        // unstored. An add never ends here.
        if (!adding && change.isEmpty() && !entryChanged)
            return {SaveOutcome::Unchanged, SavedProduct{key, request.id, request.cacheIndex}};
        // This shop's entry is journalled of its own when a branch keeps
        // another shop's product, or when nothing else of the row changed.
        if (!adding && (branchOfOther || (entryChanged && change.isEmpty()))) {
            // When the shop owns the variants and other columns changed along with the entry, this
            // text is not written. All seven values go into one arg call, so none of them is
            // searched for place markers.
            const QString stockText = QStringLiteral("KCSS=3|BR=%1|DT=%2|TM=%3|K1=%4|JJ=%5|SJ=%6|ZB=%7")
                                          .arg(KeyText(context.shopId), date, time, KeyText(key), SingleText(purchase),
                                               SingleText(sale), KeyText(kind));
            WriteJournal(context, row.get(), QStringLiteral("KCSS"), request.id, key, JournalOperation::Update,
                         stockText);
        }
        row->update();
        // A new row's ID can be read only after update; a change already knows it.
        const std::int64_t id = adding ? FieldWhole(row->value(QStringLiteral("ID"))) : request.id;
        // The cache index stays 0 until the cache has been brought up to date after the unit.
        return {SaveOutcome::Saved, SavedProduct{key, id, 0}};
    });
    CloseDB();
    // The cache is given just the product key, and only after a save, so a rolled back unit leaves
    // it as it was. An add gets a new entry and a change refreshes the existing one.
    if (result.saved())
        result.value.cacheIndex =
            request.adding ? Add_ZLCPCache(result.value.key) : Refresh_ZLCPCache(result.value.key);
    return result;
}
