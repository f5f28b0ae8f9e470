#include "caches/cachelinks.h"

#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/productlookups.h"
#include "core/journal.h"
#include "core/options.h"
#include "core/pinyin.h"
#include "core/rights.h"

namespace {

constexpr std::int64_t DictionaryCodeType = 350;

// N1 of the first shop entry marked as this installation's shop.
int cachedShopType() {
    const CodeCache &codes = Codes();
    for (int i = codes.firstOfType(ShopCodeType); i > 0 && i <= codes.count(); ++i) {
        const CodeCacheEntry &e = codes[i];
        if (e.Z0 == ShopCodeType && e.N2 == 1)
            return static_cast<int>(e.wholeN1());
    }
    return 0;
}

QString cachedPolyphoneList() {
    const CodeCache &codes = Codes();
    QString list;
    for (int i = codes.firstOfType(DictionaryCodeType); i > 0 && i <= codes.count(); ++i) {
        if (codes[i].Z0 == DictionaryCodeType)
            list = codes[i].PY;
    }
    return list;
}

// The option row the settings page would show: of several rows of one
// code, the one loaded last.
std::optional<OptionRowValues> lastOptionRow(std::int64_t code) {
    const int index = Codes().lastOfType(code);
    if (index <= 0)
        return std::nullopt;
    return OptionRowOf(Codes()[index]);
}

} // namespace

void LinkCachesToCore() {
    // The first entry with the operator's key, as the rights check reads it.
    SetOperatorRightsReader([](std::int64_t operatorId) {
        const int index = Find_ZLYGIndex(operatorId);
        return index > 0 ? Employees()[index].QXXX : QString();
    });
    JournalSources sources = CurrentJournalSources();
    sources.cachedShopType = cachedShopType;
    SetJournalSources(sources);
    SetPolyphoneListSource(cachedPolyphoneList);
    SetOptionRowSource({lastOptionRow, [](std::int64_t key) { return Get_ZLK1Name(MemberClassCodeType, key); }});
}

std::int64_t CachedStockReader::variantStock(std::int64_t shop, std::int64_t productIndex,
                                             const QString &variantKey) const {
    return Get_ZLCPVariantStock(shop, static_cast<int>(productIndex), variantKey);
}
