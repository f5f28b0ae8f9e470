/*
 * Turns a confirmed pick from the product picker into one RetailLineWrite and hands it to the
 * writer. The picked row is looked up again in the shop's stock record, which supplies the tag
 * price, the keys and the stock; the writer's two functions then price and write the line. Only a
 * pick without a usable choice ends as NotTaken, with a message; the later exits answer Written
 * even when no line was written.
 */
#include "sales/retailpickedline.h"

#include "caches/codecache.h"
#include "caches/packedtexts.h"
#include "caches/productcache.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "core/voiceprompts.h"
#include "platform/gridmodel.h"

PickWriteResult AddPickedLine_GridLS(const ProductPick &pick, GridModel &lines, const DocumentHeader &header,
                                     const RetailLineWriter &writer) {
    const int variants = static_cast<int>(pick.variants.size());
    if (variants == 0) {
        ShowMessage(QStringLiteral("||没 有 可 选 记 录"), QStringLiteral("h"));
        return PickWriteResult::NotTaken;
    }
    if (pick.matrixShown && variants > 1 && pick.activeVariant < 1) {
        ShowMessage(QStringLiteral("||请 选 择 一 行 记 录"), QStringLiteral("h"));
        return PickWriteResult::NotTaken;
    }
    // A hidden matrix, or a single variant, stands for its first row.
    const int row = (variants == 1 || pick.activeVariant < 1) ? 1 : pick.activeVariant;
    std::int64_t shop = header.shop.key();
    // A header shop that is not among the shop codes gives way to the till's own shop.
    if (Find_ZLK1Index(ShopCodeType, shop) < 1)
        shop = Startup().ThisShopId;
    const bool rewrite = pick.command.toUpper() == u"UPD" || pick.command == LineCommand::Modify;
    if (pick.productIndex < 1 || pick.productIndex > Products().count())
        return PickWriteResult::Written;

    // The matrix lists the groups of the shop's record in their order.
    const std::optional<ShopStockEntry> entry = FindShopStockEntry(Products()[pick.productIndex].KCSS, shop);
    // Rows count from 1 and the variants from 0: row 3 reads variants[2], so a row equal to the
    // size is still valid.
    if (!entry || row > entry->variants.size())
        return PickWriteResult::Written;
    if (rewrite && lines.activeRow() < 1)
        return PickWriteResult::Written;
    const VariantEntry &v = entry->variants[row - 1];
    RetailLineWrite line;
    line.tagPrice = NumberText(Val(entry->salePrice));
    lines.setRedraw(false);
    if (writer.price)
        line.prices = writer.price(pick.productIndex, line.tagPrice);
    // Row 0 asks for a new line; a rewrite names the active row, checked above to be at least 1.
    line.row = rewrite ? lines.activeRow() : 0;
    line.productIndex = pick.productIndex;
    line.sizeKey = ValWhole(v.sizeKey);
    line.colourKey = ValWhole(v.colourKey);
    line.stock = v.quantity;
    line.variantKey = v.variantKey;
    if (writer.write)
        writer.write(lines, line);
    PlayDoneSound();
    lines.setRedraw(true);
    lines.refresh();
    return PickWriteResult::Written;
}
