#pragma once

#include "core/savecontext.h"
#include "core/unitofwork.h"
#include "caches/productrow.h"
#include "masterdata/productvariants.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

class SqlRecordset;

// The product editor's save: its boxes and grid read into a ProductForm,
// checked, then written as one ZLCP row with its journal in one unit.

// "||" SpecCaption "或" ModelCaption "信息重复，不能保存。"
QString DuplicateVariantText();
inline const QString StyleNoMissingText = QStringLiteral("||‘款号’没有填写，不能保存。");
inline const QString StyleNameMissingText = QStringLiteral("||‘款名’没有填写，不能保存。");
// "||款号‘" style number "’已经被使用，不能保存。"
QString StyleNoUsedText(const QString &styleNumber);
// A barcode that another variant carries, here or in another product.
QString BarcodeRepeatedText(const QString &barcode, int row, int otherRow);
QString BarcodeUsedText(const QString &barcode, const QString &styleNumber);

// The editor as the save reads it, taken once before the unit begins.
struct ProductForm {
    QString styleNumber; // 款号 as typed
    QString styleName;   // 款名
    QString polyphoneChoices; // the last polyphone question's answers
    QString storedInitials;   // ZJFH as loaded, kept when no question is asked
    QString storedPinyin;     // PYFH as loaded
    QString businessClass, brand, majorClass, minorClass, year, season; // the combos' texts
    QString launchDate; // yyyy-mm-dd
    QString endDate;
    QString purchasePriceText; // 进货价 as typed
    bool purchasePriceOpen = false; // the box is unlocked (the cost right)
    QString purchasePriceTag;       // the stored price the box was loaded with
    QString guidePriceText;
    QString tagPriceText;
    QString supplierTag; // BUT_GHS's Tag
    QString featureTag;  // FeatureList
    int status = 0;      // 0 使用, 1 停用
    QList<VariantRow> variants;
    VariantOptions options;
};

// Which product the save writes: a new one, or the row of that ID.
struct ProductSaveRequest {
    bool adding = true;
    std::int64_t id = 0;  // the row changed
    int cacheIndex = 0;   // its cache entry
};

// What a save made: the product's key, row ID and refreshed cache index.
struct SavedProduct {
    std::int64_t key = 0;
    std::int64_t id = 0;
    int cacheIndex = 0;
};

// What the checks found wanting, in their order.
enum class ProductCheck {
    None,
    DuplicateVariant,
    StyleNo,
    StyleName,
    StyleNoControl, // a control character in the style number
    StyleNameControl,
    StyleNoUsed,
    Barcode,
    Price
};

// The upper row (from 1, in the list's order) of the first two variants of
// the same size and colour: the same trimmed names of the same keys. 0 when
// none; lower gets the other row.
int FindDuplicateVariant(const QList<VariantRow> &rows, const VariantOptions &options, int *lower = nullptr);

// The ZLCP rows holding the style number (trimmed, any letter case); on a
// change, 0 when the first of them is the row changed.
int Check_ZLCPStyleNo(const QString &styleNumber, const ProductSaveRequest &request);

// The barcodes of the variants: a separator or control character, one that
// two variants carry, or one that another product carries. The first
// failure's hint; none when they may be saved.
std::optional<QString> CheckVariantBarcodes(const QList<VariantRow> &rows, const VariantOptions &options,
                                            std::int64_t productKey);

// The price boxes (进货价 only while it is open to the operator): a box
// that holds no money amount gives its hint; none when all may be saved.
std::optional<QString> CheckProductPrices(const ProductForm &form);

// The checks in order, each refusal after its hint (type "h").
ProductCheck Check_ZLCPProduct(const ProductForm &form, const ProductSaveRequest &request);

// Whether the polyphone question is asked: on an add, or a change of name.
bool AsksPolyphones(const ProductForm &form, const ProductSaveRequest &request);
// The name as stored: trimmed, 50 characters (a line break or other
// control character is refused by the checks, never removed).
QString StoredStyleName(const QString &typed);
// The feature list cut to 250 characters at a whole key.
QString StoredFeatureList(const QString &featureTag);

// Save_ZLCP: the row, its new variant keys and journal rows in one unit;
// the cache follows the commit. Unchanged when nothing changed; RolledBack
// after "||保 存 失 败" (or the connection's message).
SaveResult<SavedProduct> Save_ZLCP(const ProductForm &form, const ProductSaveRequest &request);
