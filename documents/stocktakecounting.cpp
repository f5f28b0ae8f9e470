/*
 * Keeps the lines of a stock-take, where the rows of one product and variant form a group. A scan
 * finds its variant in the product's stock text, appends a count row and, in multi-row display,
 * has the group recounted so that its last row carries the mark and the final difference. The
 * all-products toggle adds a flagged row for each variant of the shop that has no row yet, or
 * removes the flagged rows when it finds some. Flags, marks and running totals live in the rows
 * themselves, so whatever adds, changes or removes rows must keep them in step.
 */
#include "documents/stocktakecounting.h"

#include "caches/codecache.h"
#include "caches/packedtexts.h"
#include "caches/productcache.h"
#include "core/linerow.h"
#include "core/numbers.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "documents/lineentry.h"
#include "platform/gridmodel.h"

#include <QHash>
#include <QSet>
#include <cmath>
#include <vector>

namespace {

constexpr DocumentKind Take = DocumentKind::StockTake;
const LineColumns &columns() { return LineColumnsOf(Take); }

// GridPD's figures, first to last: 库存数 to 盈亏金额.
constexpr int FirstFigure = 9;
constexpr int LastFigure = 14;

constexpr double PlainSize = 10.5;
constexpr double MarkedSize = 18;

// A whole number of a cell's text, kept as its text's figure.
QString wholeText(const QString &text) { return NumberText(ValWhole(text)); }

// The difference of a group's result row: dark red and large while there
// is one.
void markDifference(GridModel &lines, int row, double difference) {
    const int col = columns().difference;
    const bool none = difference == 0;
    lines.setFontSize(row, col, none ? PlainSize : MarkedSize);
    lines.setForeColour(row, col, none ? BlackColour : DarkRedColour);
}

// The texts the all-products pass writes into a million rows, each made
// once and shared by every row that shows it (QString shares its data): a
// product's cells across its variants, a size's or colour's name, and the
// figures that repeat (stocks, their differences and amounts). A row then
// holds its own text only for what is its own (its number, its variant).
class SharedPassTexts {
public:
    // Made for product index, then the same texts until another index.
    struct Product {
        int index = 0;
        QString id, cacheIndex, key, styleNo, styleName;
    };
    // Index 0 equals the empty start value and would answer empty texts, so real products have to
    // start at 1. The reference shows other texts after a call with another index.
    const Product &product(int index, const ProductCacheEntry &e) {
        if (m_product.index != index) {
            m_product = {index, NumberText(e.ID), NumberText(static_cast<std::int64_t>(index)), NumberText(e.K1),
                         e.BAHA.toString(), e.MICE.toString()};
        }
        return m_product;
    }
    // The type is part of the table's key, so a size and a colour with the same number keep
    // separate names.
    const QString &codeName(std::int64_t type, std::int64_t key) {
        auto found = m_names.constFind({type, key});
        if (found == m_names.constEnd())
            found = m_names.insert({type, key}, Get_ZLK1Name(type, key));
        return found.value();
    }
    // NumberText(value); values past the first few thousand are each
    // made on their own (kept, they would cost more than they share).
    QString number(double value) {
        // Zero (either sign) and the odd values are never kept.
        if (value == 0 || !std::isfinite(value))
            return NumberText(value);
        // A NaN equals nothing, itself included, so it could be stored but not found again; the
        // test above keeps it out of the table.
        if (const auto found = m_numbers.constFind(value); found != m_numbers.constEnd())
            return found.value();
        QString text = NumberText(value);
        if (m_numbers.size() < MaxNumbers)
            m_numbers.insert(value, text);
        return text;
    }
    // Only the latest price is kept, which is enough because the variants of one stock entry share
    // a price and come one after another. m_priceMade tells a first price of 0 from the start
    // value, for which no text has been made.
    const QString &price(float value) {
        if (!m_priceMade || value != m_price) {
            m_price = value;
            m_priceText = SingleText(value);
            m_priceMade = true;
        }
        return m_priceText;
    }

private:
    static constexpr qsizetype MaxNumbers = 4096;
    Product m_product;
    QHash<std::pair<std::int64_t, std::int64_t>, QString> m_names;
    QHash<double, QString> m_numbers;
    float m_price = 0;
    QString m_priceText;
    bool m_priceMade = false;
};

// Reports the pass's progress once per whole percent of the maximum.
class PercentSteps {
public:
    // The start is reported here and the finish by the destructor, so the progress also ends when
    // the pass returns early or throws.
    PercentSteps(const PassProgress &progress, std::int64_t maximum) : m_progress(progress), m_maximum(maximum) {
        if (m_progress.start)
            m_progress.start(maximum);
    }
    ~PercentSteps() {
        if (m_progress.finish)
            m_progress.finish();
    }
    // beforeStep runs first when a step is due (the work gathered so far
    // shown before window events run).
    template <typename BeforeStep> void at(std::int64_t value, BeforeStep beforeStep) {
        // With a maximum of 250, the values 1 and 2 give 0 percent and report nothing, and 3 gives
        // 1 percent and a step. A maximum of 0 counts as 100 percent, which also avoids dividing
        // by zero.
        const std::int64_t percent = m_maximum > 0 ? value * 100 / m_maximum : 100;
        if (percent == m_percent)
            return;
        m_percent = percent;
        beforeStep();
        if (m_progress.step)
            m_progress.step(value);
    }
    void at(std::int64_t value) {
        at(value, [] {});
    }

private:
    // Held by reference: the caller's callbacks must live as long as this object.
    const PassProgress &m_progress;
    std::int64_t m_maximum;
    std::int64_t m_percent = 0;
};

// Recounts the groups of the given variants in one walk of the lines,
// each as GridPD_FS2_UpdateData describes.
void recountGroups(GridModel &lines, const QSet<LineIdentity> &groups, VariantKeyPlace place) {
    const LineColumns &c = columns();
    // total is the count carried down the group so far, last the lowest row met; a new group
    // starts with both at 0.
    struct Running {
        std::int64_t total = 0;
        int last = 0;
    };
    QHash<LineIdentity, Running> running;
    for (int r = 1; r < lines.rows(); ++r) {
        const ConstLineRow row(lines, Take, r);
        // With the Tag place the row's own variant key counts, otherwise the number read from the
        // size cell's text.
        const std::int64_t variant =
            place == VariantKeyPlace::Tag ? row.variantKey() : ValWhole(lines.text(r, LineGrid::Size));
        const LineIdentity id{row.productKey(), variant};
        if (!groups.contains(id))
            continue;
        Running &group = running[id];
        LineRow line(lines, Take, r);
        // A flagged row that is recounted becomes an ordinary line, so the toggle no longer
        // removes it.
        if (line.addedByAllProducts())
            line.setAddedByAllProducts(false);
        // Each row's total is its own count plus the total above it in the group. Counts of 3 and
        // 2 against a stock of 7 give totals of 3 and 5 and differences of -4 and -2. The signs of
        // count and stock are dropped.
        line.setCountedTotalText(NumberText(std::abs(Val(line.countedText())) + static_cast<double>(group.total)));
        line.setDifferenceText(NumberText(std::abs(Val(line.countedTotalText())) - std::abs(line.stock())));
        line.setGroupMarkText(QStringLiteral("0"));
        lines.setFontSize(r, c.difference, PlainSize);
        lines.setForeColour(r, c.difference, BlackColour);
        line.setAmountText(FormatNumberText(NumberText(line.tagPrice() * Val(line.differenceText()))));
        group.total = ValWhole(line.countedTotalText());
        // Cells that read exactly 0 are emptied, after the figures above have been worked out.
        for (int col = FirstFigure; col <= LastFigure; ++col)
            if (lines.text(r, col) == QStringLiteral("0"))
                lines.setText(r, col, QString());
        group.last = r;
    }
    // Which row is a group's last is known only after the walk. All its rows were unmarked on the
    // way, and now the last one alone gets the mark and, if a difference remains, the large red
    // figure.
    for (const Running &group : std::as_const(running)) {
        LineRow last(lines, Take, group.last);
        last.setGroupMarkText(QStringLiteral("1"));
        const double difference = Val(last.differenceText());
        if (difference != 0)
            markDifference(lines, group.last, difference);
    }
}

// Appends an empty row to the lines and answers it.
int appendRow(GridModel &lines) {
    lines.addItem(QString());
    return lines.rows() - 1;
}

} // namespace

// Searching from the bottom finds the group's latest row, the one with the running total. The
// answer 0 is the heading row and means that there is none.
int FindCountRow_GridPD(const GridModel &lines, const QString &productKey, const QString &variantKey) {
    const LineIdentity wanted{ValWhole(productKey), ValWhole(variantKey)};
    for (int r = lines.rows() - 1; r >= 1; --r)
        if (ConstLineRow(lines, Take, r).identity() == wanted)
            return r;
    return 0;
}

// Appends the count as the group's last row and answers its row number. Single-row display removes
// the old row and carries its total over; multi-row display keeps the old row but takes its mark.
// With an old total of 5 and a count of 1, single-row shows a count of 6 and a total of 6,
// multi-row a count of 1 and a total of 6.
int AddCountRow_GridPD(GridModel &lines, const QString &method, const CountedPieces &pieces) {
    const bool singleRow = method == StockTakeDisplay::SingleRow;
    const ProductCacheEntry &product = Products()[pieces.productIndex];
    const QString variantKey = NumberText(pieces.variantKey);
    const int last = FindCountRow_GridPD(lines, NumberText(product.K1), variantKey);
    // Read before the removal below, which takes the old row's text with it.
    const QString lastTotal = last > 0 ? ConstLineRow(lines, Take, last).countedTotalText() : QString();
    const std::int64_t carried = ValWhole(lastTotal);
    if (singleRow && last > 0)
        lines.removeRows(last);

    const int n = appendRow(lines);
    LineRow row(lines, Take, n);
    row.setNumberText(NumberText(n));
    row.setProduct(product.ID, pieces.productIndex, product.K1, product.BAHA, product.MICE);
    row.setVariant(Get_ZLK1Name(SizeCodeType, pieces.sizeKey), Get_ZLK1Name(ColourCodeType, pieces.colourKey),
                   variantKey);
    row.setStockText(NumberText(pieces.bookStock));
    if (singleRow) {
        row.setCountedText(NumberText(last > 0 ? pieces.count + carried : pieces.count));
        row.setCountedTotalText(row.countedText());
    } else {
        row.setCountedText(NumberText(pieces.count));
        row.setCountedTotalText(last > 0 ? NumberText(Val(lastTotal) + Val(row.countedText())) : row.countedText());
    }
    const double difference = Val(row.countedTotalText()) - row.stock();
    row.setDifferenceText(NumberText(difference));
    row.setGroupMarkText(QStringLiteral("1"));
    markDifference(lines, n, difference);
    row.setTagPriceText(SingleText(pieces.price));
    row.setAmountText(FormatNumberText(NumberText(row.tagPrice() * difference)));
    // Tested by value, so a text such as 0.00 is emptied as well.
    for (int col = FirstFigure; col <= LastFigure; ++col)
        if (Val(lines.text(n, col)) == 0)
            lines.setText(n, col, QString());

    // The former last row keeps its figures but loses the mark and the highlight. In single-row
    // display it is already gone and its number would name another row, hence the test.
    if (!singleRow && last > 0) {
        LineRow(lines, Take, last).setGroupMarkText(QStringLiteral("0"));
        const int col = columns().difference;
        lines.setForeColour(last, col, BlackColour);
        lines.setFontSize(last, col, PlainSize);
        lines.setBold(last, col, false);
    }
    return n;
}

// Goes through the product's stock entries of the given shop and counts the first variant whose
// code matches. Answers the new row, or 0 when no variant carries the code.
int CountByBarcode_GridPD(GridModel &lines, const QString &method, std::int64_t shop, int productIndex,
                          const QString &scanCode) {
    lines.setRedraw(false);
    int counted = 0;
    const QString &kcss = Products()[productIndex].KCSS;
    const qsizetype groupSize = VariantGroupSize();
    for (const QString &entry : SplitShopEntries(kcss)) {
        if (!IsEntryOfShop(entry, shop))
            continue;
        const QStringList fields = SplitFields(entry);
        if (fields.size() <= 7)
            continue;
        // Variant groups start at field 6. Within one, offset 0 is the size, 1 the colour, 2 and 3
        // the codes compared with the scan, 4 the book stock and 5 the variant key; a group
        // without its offset 5 is not read. The price in field 5 belongs to the whole entry.
        for (qsizetype g = 6; g + 5 < fields.size() && counted == 0; g += groupSize) {
            if (fields[g + 3] != scanCode && fields[g + 2] != scanCode)
                continue;
            CountedPieces pieces;
            pieces.productIndex = productIndex;
            pieces.variantKey = ValWhole(fields[g + 5]);
            pieces.bookStock = ValWhole(fields[g + 4]);
            pieces.price = static_cast<float>(Val(FormatNumberText(NumberText(Val(fields[5])))));
            pieces.sizeKey = ValWhole(fields[g]);
            pieces.colourKey = ValWhole(fields[g + 1]);
            counted = AddCountRow_GridPD(lines, method, pieces);
            if (counted > 0) {
                // The recount covers the group's earlier rows too, and changes no row numbers, so
                // the answer still names the new row. Outside multi-row display it does nothing.
                const ConstLineRow row(lines, Take, counted);
                GridPD_FS2_UpdateData(lines, method, wholeText(row.productKeyText()), wholeText(row.variantKeyText()),
                                      VariantKeyPlace::Tag);
            }
        }
        if (counted > 0)
            break;
    }
    lines.setRedraw(true);
    lines.refresh();
    return counted;
}

void GridPD_FS2_UpdateData(GridModel &lines, const QString &method, const QString &productKey,
                           const QString &variantKey, VariantKeyPlace place) {
    if (method != StockTakeDisplay::MultiRow)
        return;
    const LineIdentity group{ValWhole(productKey), ValWhole(variantKey)};
    // Rows without a product form no group.
    if (group.product <= 0)
        return;
    recountGroups(lines, {group}, place);
}

// Brings the group of the active row up to date from the counts its rows now hold. The heading row
// and a position beyond the grid are ignored.
void GridPD_Shuliang(GridModel &lines, const QString &method) {
    const int r = lines.activeRow();
    if (r < 1 || r >= lines.rows())
        return;
    const ConstLineRow row(lines, Take, r);
    lines.setRedraw(false);
    GridPD_FS2_UpdateData(lines, method, row.productKeyText(), row.variantKeyText(), VariantKeyPlace::Tag);
    lines.setRedraw(true);
    lines.refresh();
}

// The pass appends its rows at the end, so looking from the bottom tends to find one quickly.
bool HasAllProductsRows(const GridModel &lines) {
    for (int r = lines.rows() - 1; r >= 1; --r)
        if (ConstLineRow(lines, Take, r).addedByAllProducts())
            return true;
    return false;
}

// Walks the product cache and adds a flagged row, with no count, for each variant in the shop's
// stock text that the lines did not hold beforehand.
void AddAllProducts_GridPD(GridModel &lines, std::int64_t shop, const PassProgress &progress) {
    const ProductCache &products = Products();
    PercentSteps steps(progress, products.count());
    // The variants that have rows before the pass, looked up by key.
    QSet<LineIdentity> present;
    present.reserve(lines.rows());
    for (int r = 1; r < lines.rows(); ++r)
        present.insert(ConstLineRow(lines, Take, r).identity());

    // The new rows are gathered and written a percent of the products at a
    // time, so that the grid is reshaped once per step.
    struct NewRow {
        int index;
        std::int64_t sizeKey;
        std::int64_t colourKey;
        std::int64_t variantKey;
        double stock;
        float price;
    };
    std::vector<NewRow> added;
    SharedPassTexts texts;
    const LineColumns &c = columns();
    lines.setRedraw(false);
    const auto write = [&] {
        // Taken anew for each batch, so that a batch begins right after the one before it. An
        // empty batch leaves the number of rows as it is.
        const int first = lines.rows();
        lines.setRows(first + static_cast<int>(added.size()));
        for (int k = 0; k < static_cast<int>(added.size()); ++k) {
            const NewRow &a = added[static_cast<size_t>(k)];
            const int r = first + k;
            const SharedPassTexts::Product &product = texts.product(a.index, products[a.index]);
            LineRow row(lines, Take, r);
            row.setNumberText(NumberText(r));
            row.setProduct(product.id, product.cacheIndex, product.key, product.styleNo, product.styleName);
            row.setVariant(texts.codeName(SizeCodeType, a.sizeKey), texts.codeName(ColourCodeType, a.colourKey),
                           NumberText(a.variantKey));
            // This flag is what HasAllProductsRows and the removal look for.
            row.setAddedByAllProducts(true);
            // No count yet: the whole book stock is the difference. Figures
            // of 0 stay empty.
            const double difference = -a.stock;
            // A stock of 4 at a price of 2.5 gives a difference of -4 and an amount of -10. A
            // stock of 0 gives a difference of -0.0, which compares equal to 0, so its cells stay
            // empty too.
            const double amount = Val(FormatNumberText(texts.number(difference * static_cast<double>(a.price))));
            if (a.stock != 0)
                row.setStockText(texts.number(a.stock));
            if (difference != 0)
                row.setDifferenceText(texts.number(difference));
            if (a.price != 0)
                row.setTagPriceText(texts.price(a.price));
            if (amount != 0)
                row.setAmountText(texts.number(amount));
            lines.setFontSize(r, c.stock, r, c.countedTotal, PlainSize);
            row.setGroupMarkText(QStringLiteral("1"));
            markDifference(lines, r, difference);
            if (difference != 0)
                lines.setBold(r, c.difference, true);
        }
        // The vector gathers the next batch; left filled, it would write these rows a second time.
        added.clear();
    };
    const qsizetype groupSize = VariantGroupSize();
    for (int i = 1; i <= products.count(); ++i) {
        const ProductCacheEntry &product = products[i];
        // A removed product is counted no more.
        if (product.K1 > 0) {
            // The entry and field views below point into this string, so it has to live until the
            // loop over them ends.
            const QString kcss = product.KCSS;
            for (const QStringView entry : QStringView(kcss).tokenize(u';')) {
                if (!IsEntryOfShop(entry, shop))
                    continue;
                const QList<QStringView> fields = entry.split(u',');
                if (fields.size() <= 7)
                    continue;
                const auto price = static_cast<float>(Val(fields[5]));
                for (qsizetype g = 6; g + 5 < fields.size(); g += groupSize) {
                    const std::int64_t variant = ValWhole(fields[g + 5]);
                    if (present.contains(LineIdentity{product.K1, variant}))
                        continue;
                    added.push_back({i, ValWhole(fields[g]), ValWhole(fields[g + 1]), variant, Val(fields[g + 4]),
                                     price});
                }
            }
        }
        // write runs only when the percentage changes, before the step is reported, so the grid
        // already holds the rows gathered up to this product.
        steps.at(i, write);
    }
    // The last product brings the percentage to 100 and with it a write, so this call meets an
    // empty batch and adds no rows.
    write();
    lines.setRedraw(true);
    lines.refresh();
}

// Deletes the flagged rows and then, in multi-row display, recounts their groups, since a group
// that lost its last row needs the mark on another one.
void RemoveAllProducts_GridPD(GridModel &lines, const QString &method, const PassProgress &progress) {
    const int lineCount = lines.rows() - 1;
    if (lineCount < 1)
        return;
    PercentSteps steps(progress, lineCount);
    lines.setRedraw(false);
    QSet<LineIdentity> removed;
    // Runs of the toggle's rows go in one removal each, from the bottom up.
    int walked = 0;
    // With five lines of which 3 and 4 are flagged, row 5 is passed, then top runs from 4 down to
    // 2 and rows 3 and 4 go in one removal, then 2 and 1 are passed. walked ends at 5, the count
    // the progress was started with. Going upward leaves the numbers of the rows still to visit
    // unchanged.
    for (int b = lines.rows() - 1; b >= 1;) {
        int top = b;
        while (top >= 1 && ConstLineRow(lines, Take, top).addedByAllProducts()) {
            // Noted while the row still exists, because the recount needs the identity after the
            // removal.
            removed.insert(ConstLineRow(lines, Take, top).identity());
            --top;
        }
        if (top < b) {
            lines.removeRows(top + 1, b - top);
            walked += b - top;
        } else {
            --top;
            ++walked;
        }
        b = top;
        steps.at(walked);
    }
    if (method == StockTakeDisplay::MultiRow && !removed.isEmpty())
        recountGroups(lines, removed, VariantKeyPlace::Tag);
    lines.setRedraw(true);
    lines.refresh();
}

// One flagged row is enough to make this a removal; rows are added only when none is left. Rows
// that lost their flag in a recount count as ordinary lines and stay.
AllProductsPass ToggleAllProducts_GridPD(GridModel &lines, const QString &method, std::int64_t shop,
                                         const PassProgress &progress) {
    // Both passes address the stock-take's columns directly, so the grid must have its shape
    // first.
    EnsureLineShape(lines, Take);
    if (HasAllProductsRows(lines)) {
        RemoveAllProducts_GridPD(lines, method, progress);
        return AllProductsPass::Removed;
    }
    AddAllProducts_GridPD(lines, shop, progress);
    return AllProductsPass::Added;
}
