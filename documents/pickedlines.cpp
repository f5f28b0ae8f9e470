/*
 * Turns the variants confirmed in the product picker into rows of a line grid. WritePickedLines
 * chooses a writer by whether the kind is counted, then recounts the totals and stores the
 * temporary document, unless the writer's answer tells it to stop. Both writers take the same
 * path: find the product, stop drawing, remove the rows the pick replaces, choose the variants,
 * write their rows, renumber and draw again. Removal has to come before writing, because rows are
 * matched by product and variant and a new row would match as well as an old one.
 */
#include "documents/pickedlines.h"

#include "caches/productcache.h"
#include "core/documentkindrules.h"
#include "core/linerow.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "documents/documenttotals.h"
#include "documents/stocktakecounting.h"
#include "documents/tempdocumentstore.h"
#include "platform/gridmodel.h"

#include <cmath>

namespace {

const QString EmptyMatrixHint = QStringLiteral("||没 有 可 选 记 录");
const QString ModifyWithoutCountHint = QStringLiteral("||修 改 操 作 录 入 错 误");

// Indexes run from 1 up to and including the count: with 3 products, 0 and 4 give null. The result
// points into the cache and is not the caller's to free.
const ProductCacheEntry *productOf(const ProductPick &pick) {
    if (pick.productIndex < 1 || pick.productIndex > Products().count())
        return nullptr;
    return &Products()[pick.productIndex];
}

// Column 1 of every line: 1, 2, 3 ... from the top.
void renumber(GridModel &lines) {
    // Row 0 is no line, so a grid of one row is empty and nothing is numbered.
    for (int r = 1; r < lines.rows(); ++r)
        lines.setText(r, LineGrid::Number, NumberText(static_cast<std::int64_t>(r)));
}

// The old row count is the index of the new row: a grid without lines has 1 row, so its first line
// becomes row 1.
int appendRow(GridModel &lines) {
    const int r = lines.rows();
    lines.setRows(r + 1);
    lines.setText(r, LineGrid::Number, NumberText(static_cast<std::int64_t>(r)));
    return r;
}

// A price that reads 0 shows nothing.
QString priceOrEmpty(const QString &price) { return Val(price) == 0 ? QString() : price; }

} // namespace

// An empty matrix and an unknown product leave before drawing is stopped; later exits have to
// start it again. An unknown product still answers Written, so the caller recounts and stores the
// unchanged lines.
PickWriteResult AddPickedLines_Document(const ProductPick &pick, GridModel &lines, const DocumentHeader &) {
    if (pick.variants.isEmpty()) {
        ShowMessage(EmptyMatrixHint, QStringLiteral("h"));
        return PickWriteResult::NotTaken;
    }
    const ProductCacheEntry *product = productOf(pick);
    if (!product)
        return PickWriteResult::Written;
    const DocumentKind kind = pick.kind;
    const bool modify = pick.command == LineCommand::Modify;
    const DocumentKindRules &rules = KindRulesOf(kind);
    const bool priced = rules.priced();
    const bool fromTag = rules.linePrice == LinePrice::FromTag;
    lines.setRedraw(false);

    // The unit price of the first line a pick replaces goes on to the new
    // lines of purchase and wholesale.
    QString replacedPrice;
    if (!modify) {
        for (const PickedVariant &v : pick.variants) {
            // An empty count leaves the variant's existing row alone. A count of 0 is not empty:
            // the old row goes and a new one with quantity 0 is written.
            if (v.count.isEmpty())
                continue;
            // From the foot up: the line whose quantity the matrix showed.
            for (int r = lines.rows() - 1; r >= 1; --r) {
                const ConstLineRow line(lines, kind, r);
                if (line.productKey() == product->K1 && line.variantKeyText() == v.variantKey) {
                    // Read before the row is removed. The first price found serves all new rows:
                    // if the replaced rows cost 12 and 15, in the order of the picked variants,
                    // each new row gets 12.
                    if (priced && replacedPrice.isEmpty())
                        replacedPrice = line.priceText();
                    lines.removeRows(r);
                    break;
                }
            }
        }
    }

    // Holds pointers into the pick's own list, which is not changed while the rows are written.
    QList<const PickedVariant *> chosen;
    if (!modify) {
        for (const PickedVariant &v : pick.variants)
            chosen.append(&v);
    } else {
        for (const PickedVariant &v : pick.variants) {
            // A Modify fills one row, so the search ends at the first count that is not blank; 0
            // is accepted.
            if (!v.count.trimmed().isEmpty()) {
                chosen.append(&v);
                break;
            }
        }
        if (chosen.isEmpty()) {
            ShowMessage(ModifyWithoutCountHint, QStringLiteral("h"));
            // Drawing was stopped above, so this exit has to start it again or the grid would stay
            // frozen.
            lines.setRedraw(true);
            lines.refresh();
            return PickWriteResult::ModifyUnmatched;
        }
    }

    // A Modify that keeps the line's product keeps its unit price (and the
    // wholesale discount).
    const int modified = modify ? lines.activeRow() : 0;
    bool keepDiscount = false;
    if (modify && priced && modified >= 1 && ConstLineRow(lines, kind, modified).productKey() == product->K1) {
        replacedPrice = ConstLineRow(lines, kind, modified).priceText();
        // Only a price from the tag keeps its discount; a cost price has it worked out anew below.
        keepDiscount = fromTag;
    }

    int firstNew = 0;
    int written = 0;
    for (const PickedVariant *v : chosen) {
        if (v->count.isEmpty())
            continue;
        int r = 0;
        if (modify) {
            // Without a line at the active row the loop ends with nothing written, and the answer
            // is still Written.
            if (modified < 1 || modified >= lines.rows())
                break;
            r = modified;
        } else {
            r = appendRow(lines);
            if (firstNew == 0)
                firstNew = r;
        }
        LineRow line(lines, kind, r);
        line.setNumberText(NumberText(static_cast<std::int64_t>(r)));
        line.setProduct(product->ID, pick.productIndex, product->K1, product->BAHA, product->MICE);
        line.setVariant(v->sizeName, v->colourName, v->variantKey);
        line.setStockText(v->stock);

        const double count = Val(v->count);
        // Kinds without signed quantities drop the sign: -3 becomes 3.
        const double quantity = rules.signedQuantities ? count : std::fabs(count);
        QString quantityText = NumberText(quantity);
        if (rules.sourceDocuments) {
            // Both old texts are read before the quantity is overwritten, since a slash in it
            // marks a line from a source document. With 10 expected, a count of 8 gives 8/10 in
            // dark red at size 18, and a count of 10 gives 10/10 in black at 10.5.
            const QString expected = line.expectedQuantityText();
            const bool fromSource = line.quantityText().contains(u'/');
            if (fromSource)
                quantityText += u'/' + NumberText(std::fabs(Val(expected)));
            const bool differs = fromSource && Val(expected) != quantity;
            const int q = LineColumnsOf(kind).quantity;
            lines.setForeColour(r, q, differs ? DarkRedColour : BlackColour);
            lines.setFontSize(r, q, differs ? 18 : 10.5);
        }
        line.setQuantityText(quantityText);

        if (priced) {
            line.setTagPriceText(pick.tagPrice);
            if (!keepDiscount)
                line.setDiscountText(QStringLiteral("1.00"));
            QString price;
            // A price handed on from a replaced or modified line wins over the tag price and the
            // product's MRJJ.
            if (!replacedPrice.isEmpty())
                price = NumberText(Val(replacedPrice));
            else if (fromTag)
                price = NumberText(Val(pick.tagPrice) * 1.0);
            else
                price = SingleText(product->MRJJ);
            price = priceOrEmpty(price);
            line.setPriceText(price);
            line.setAmountText(NumberText(quantity * Val(price)));
            // A cost of 30 against a tag price of 60 gives 0.50. A tag price of 0 would divide by
            // zero, so the 1.00 set above stays.
            if (rules.linePrice == LinePrice::Cost && Val(pick.tagPrice) != 0)
                line.setDiscountText(FormatFixed(Val(price) / Val(pick.tagPrice), 2));
        } else {
            // A quantity of 5 against a stock of 8 gives -3. These kinds have no unit price, so
            // the amount is worked out from the tag price.
            lines.setText(r, LineGrid::MovementBalance, NumberText(quantity - Val(v->stock)));
            line.setTagPriceText(pick.tagPrice);
            line.setAmountText(NumberText(quantity * Val(pick.tagPrice)));
        }
        ++written;
    }

    // Rows removed from the middle leave gaps in the numbers, which only a pass over all lines
    // closes.
    renumber(lines);
    lines.setRedraw(true);
    lines.refresh();
    // New rows stand together at the end, so one range covers them: 4 lines kept and 3 added
    // selects rows 5 to 7. If none was written the selection stays and the grid only scrolls.
    if (!modify && lines.rows() > 1) {
        const int last = lines.rows() - 1;
        if (written >= 2)
            lines.selectRange(firstNew, 1, last, lines.cols() - 1);
        else if (written == 1)
            lines.setActiveCell(last, 1);
        lines.setTopRow(last);
    }
    return PickWriteResult::Written;
}

PickWriteResult AddPickedLines_GridPD(const ProductPick &pick, GridModel &lines, const DocumentHeader &header) {
    if (pick.variants.isEmpty()) {
        ShowMessage(EmptyMatrixHint, QStringLiteral("h"));
        return PickWriteResult::NotTaken;
    }
    const ProductCacheEntry *product = productOf(pick);
    if (!product)
        return PickWriteResult::Written;
    const DocumentKind kind = DocumentKind::StockTake;
    const LineColumns &columns = LineColumnsOf(kind);
    const QString productKey = NumberText(product->K1);
    const QString method = header.method.caption;
    const bool single = method == StockTakeDisplay::SingleRow;
    lines.setRedraw(false);

    // Single rows: every row of the product goes; the matrix brought back
    // the counts of those the user keeps. An insert too, or each variant
    // counted before would have two rows and count twice; its rows go in
    // where the active row stood.
    int insertAt = lines.activeRow();
    if ((pick.command == LineCommand::New || pick.command == LineCommand::Insert) && single) {
        // Taken once before the removals, so that each removed row is compared with the original
        // place.
        const int active = lines.activeRow();
        // Going upwards keeps the indexes still to be visited valid. Each row removed above the
        // active one moves the insert place up: active row 6 with rows 8, 4 and 2 removed gives 4.
        for (int r = lines.rows() - 1; r >= 1; --r) {
            if (ConstLineRow(lines, kind, r).productKeyText() != productKey)
                continue;
            lines.removeRows(r);
            if (r < active)
                --insertAt;
        }
    }

    QList<const PickedVariant *> chosen;
    if (pick.command == LineCommand::New || pick.command == LineCommand::Insert) {
        for (const PickedVariant &v : pick.variants)
            chosen.append(&v);
    } else if (pick.command == LineCommand::Modify) {
        // Without an active variant the first one is taken whatever its count; the loop below
        // still passes over it when that count is blank.
        if (pick.activeVariant < 1) {
            chosen.append(&pick.variants.first());
        } else {
            for (const PickedVariant &v : pick.variants) {
                if (Val(v.count) != 0) {
                    chosen.append(&v);
                    break;
                }
            }
        }
    }

    int anchor = -1;
    int lastTarget = 0;
    for (const PickedVariant *v : chosen) {
        // A typed 0 is a real count and gets a row; a blank, which also reads as 0, does not.
        if (Val(v->count) == 0 && v->count.trimmed() != u"0")
            continue;
        // Fixed at the first variant that gets a row. For New the row count is the index the first
        // appended row will have.
        if (anchor < 0)
            anchor = pick.command == LineCommand::New      ? lines.rows()
                     : pick.command == LineCommand::Insert ? insertAt
                                                           : lines.activeRow();
        int r = 0;
        if (pick.command == LineCommand::New) {
            r = appendRow(lines);
        } else {
            // An insert may also go just past the last line, a Modify needs an existing one: with
            // 4 rows in the grid, Insert takes 1 to 4 and Modify 1 to 3.
            if (anchor < 1 || anchor >= lines.rows() + (pick.command == LineCommand::Insert ? 1 : 0))
                break;
            if (pick.command == LineCommand::Insert)
                lines.insertRows(anchor);
            r = anchor;
        }
        lastTarget = r;
        LineRow line(lines, kind, r);
        line.setProduct(product->ID, pick.productIndex, product->K1, product->BAHA, product->MICE);
        line.setVariant(v->sizeName, v->colourName, v->variantKey);
        line.setStockText(v->stock);
        line.setCountedText(NumberText(std::fabs(Val(v->count))));
        line.setTagPriceText(pick.tagPrice);
        if (single) {
            // The row is its own group here, so its count is the total. Counted 7 with a stock of
            // 10 gives -3, shown large, bold and dark red; a tag price of 20 makes the amount -60.
            line.setCountedTotalText(line.countedText());
            const double difference = Val(line.countedTotalText()) - Val(line.stockText());
            line.setDifferenceText(NumberText(difference));
            line.setGroupMarkText(QStringLiteral("1"));
            const int d = columns.difference;
            lines.setFontSize(r, d, difference != 0 ? 18 : 10.5);
            lines.setBold(r, d, difference != 0);
            lines.setForeColour(r, d, difference != 0 ? DarkRedColour : BlackColour);
            line.setAmountText(NumberText(difference * Val(line.tagPriceText())));
            // Zeros are blanked last, after the difference and the amount have read these cells.
            // The loop relies on the stock column standing left of the amount column.
            for (int c = columns.stock; c <= columns.amount; ++c)
                if (lines.text(r, c) == u"0")
                    lines.setText(r, c, QString());
        } else if (method == StockTakeDisplay::MultiRow) {
            // The recount is given keys and not the row, so the row's variant key and count have
            // to be in place first.
            GridPD_FS2_UpdateData(lines, method, productKey, v->variantKey, VariantKeyPlace::Tag);
        }
    }

    renumber(lines);
    lines.setRedraw(true);
    lines.refresh();
    // The anchor is still -1 when no variant had a count, and the last target still 0 when the
    // anchor lay outside the lines; the selection then stays as it was.
    if (anchor >= 1 && lastTarget >= 1) {
        if (lastTarget >= anchor)
            lines.selectRange(anchor, 1, lastTarget, lines.cols() - 1);
        lines.setTopRow(lines.rows() - 1);
    }
    return PickWriteResult::Written;
}

PickWriteResult WritePickedLines(const ProductPick &pick, GridModel &lines, GridModel &totals,
                                 const DocumentHeader &header) {
    const PickWriteResult result = KindRulesOf(pick.kind).counted()
                                       ? AddPickedLines_GridPD(pick, lines, header)
                                       : AddPickedLines_Document(pick, lines, header);
    // The lines were not touched, so the totals and the stored copy still fit them.
    if (result == PickWriteResult::NotTaken)
        return result;
    if (result == PickWriteResult::ModifyUnmatched && KindRulesOf(pick.kind).unmatchedModifyStays)
        return result;
    UpdateDocumentTotals(pick.kind, lines, totals);
    SaveTempDocument(pick.kind, header, lines, false);
    return result;
}
