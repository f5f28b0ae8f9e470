// A sale of 200 scans at the till of the large shop: each barcode looked
// up, priced for a member (a level rate; one product in ten on special),
// written as a till line and the totals shown again, as the till does
// after every scan. The same sale again through the scan box: each code
// read by the scan box's language and handed to line entry by barcode,
// which finds the product and its variant, prices the piece through the
// till and writes it. The floor, in the same run: the same 200 lookups and
// 200 plain rows of the same texts appended to a bare grid. Prints the
// ratios to the floor (the best turns' and the median of the turns' own)
// and the times per scan.
//
//   till_benchmark                 builds the large shop in a temporary folder
//   till_benchmark --shop=FILE     starts from a copy of that database
#include "benchmarks/support/turns.h"
#include "benchmarks/caches/largeshop.h"
#include "caches/codecache.h"
#include "caches/membercache.h"
#include "caches/packedtexts.h"
#include "caches/productcache.h"
#include "caches/productlookups.h"
#include "core/clock.h"
#include "core/database.h"
#include "documents/lineentry.h"
#include "core/documentheader.h"
#include "core/gridsetup.h"
#include "core/linerow.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/startupvalues.h"
#include "platform/gridmodel.h"
#include "platform/sqlitedb.h"
#include "sales/retaillines.h"
#include "sales/retailpricing.h"
#include "sales/retailtotals.h"
#include "sales/scancommand.h"
#include "sales/tilllayout.h"
#include "ui/entrypoints/documents.h"
#include "sales/tillscan.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace {

constexpr int Scans = 200;
const LargeShopSize Size;
// Every special price of the large shop runs from a day of 2026 to a day
// of 2027: on this day each applies.
const QDate SaleDay(2026, 12, 31);
constexpr std::int64_t Customer = 40000001;

// What line entry knows of a scanned piece before it prices it: the
// variant found by its barcode in the product's list, its stock and the
// shop's selling price.
struct Piece {
    QString barcode;
    std::int64_t sizeKey = 0;
    std::int64_t colourKey = 0;
    QString variantKey;
    QString stock;
    QString tagPrice; // this shop's selling price of the product
    QString row;      // the plain row of the floor: the texts the till writes
};
std::vector<Piece> g_pieces;
int g_onSpecial = 0;

struct Figures {
    double tillSeconds = 0;
    double floorSeconds = 0;
    double tillMedianRatio = 0;
    double scanBoxSeconds = 0;
    double scanBoxFloorSeconds = 0;
    double scanBoxMedianRatio = 0;
};
Figures g_figures;

PlainOptions g_options;

void preparePieces() {
    for (int k = 0; k < Scans; ++k) {
        // Spread over the shop; every tenth product is on special.
        const int product = k % 5 == 0 ? 10 * (1 + (k * 131) % (Size.products / 10)) : 1 + (k * 7919) % Size.products;
        const int variant = k % Size.variantsPerProduct;
        Piece piece;
        piece.barcode = LargeShopBarcode(product, variant, Size.variantsPerProduct);
        const int index = Find_ZLCPBarcode(piece.barcode);
        const ProductCacheEntry &entry = Products()[index];
        for (const VariantEntry &v : ParseVariantList(entry.KCXX)) {
            if (v.initialBarcode == piece.barcode || v.currentBarcode == piece.barcode) {
                piece.sizeKey = ValWhole(v.sizeKey);
                piece.colourKey = ValWhole(v.colourKey);
                piece.variantKey = v.variantKey;
                piece.stock = NumberText(Get_ZLCPVariantStock(Startup().ThisShopId, index, v.variantKey));
            }
        }
        const QString tag = SingleText(Get_ZLCPSalePrice(Startup().ThisShopId, index));
        piece.tagPrice = tag;
        const RetailPrice p = GetRetailPrice(index, tag, Customer, SaleDay);
        g_onSpecial += p.specialPrice.isEmpty() ? 0 : 1;
        piece.row = QStringList{QString::number(k + 1), NumberText(entry.ID), QString::number(index), NumberText(entry.K1),
                                entry.BAHA, entry.MICE, Get_ZLK1Name(SizeCodeType, piece.sizeKey),
                                Get_ZLK1Name(ColourCodeType, piece.colourKey), piece.stock, QStringLiteral("1"), tag,
                                p.discount, p.price, p.memberPrice, p.specialPrice, p.price}
                        .join(u'\t');
        g_pieces.push_back(piece);
    }
}

// The till's grid as the till lays it out.
void layOutTill(GridModel &lines) {
    lines.setGeometry(QRect(0, 0, 1300, 420));
    InitGrid(RetailGridLayout(true, true, true), lines, RetailRowHeight, false, true, true);
}

// One sale at the till: each piece looked up, priced, written and the
// totals shown again. Answers its time; the grid and header are checked.
double tillSale(benchmark::State &state, QString &received) {
    GridModel lines;
    layOutTill(lines);
    RetailLedger ledger;
    DocumentHeader header;
    header.party.tag = NumberText(Customer);
    ShowRetailMember(header, false);

    QElapsedTimer timer;
    timer.start();
    for (const Piece &piece : g_pieces) {
        RetailLineWrite line;
        line.productIndex = Find_ZLCPBarcode(piece.barcode);
        line.sizeKey = piece.sizeKey;
        line.colourKey = piece.colourKey;
        line.tagPrice = piece.tagPrice;
        line.prices = GetRetailPrice(line.productIndex, line.tagPrice, header.party.key(), SaleDay);
        line.stock = piece.stock;
        line.variantKey = piece.variantKey;
        AddLine_GridLS(lines, line, &ledger);
        UpdateRetailTotals(ledger.sums(lines), header, false);
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    received = header.till.received;
    if (lines.rows() != Scans + 1 || SumRetailLines(lines) != ledger.sums(lines))
        state.SkipWithError("the till's lines or totals are not those of the sale");
    return seconds;
}

// The same sale through the scan box: each code read as an entry of the
// box (a code, the sale's last line selected), answered by line entry and
// priced and written by the till; then the totals, as after every entry.
double scanBoxSale(benchmark::State &state, QString &received) {
    GridModel lines;
    layOutTill(lines);
    RetailLedger ledger;
    DocumentHeader header;
    header.party.tag = NumberText(Customer);
    ShowRetailMember(header, false);
    const RetailPricer price = [&header](int productIndex, const QString &tagPrice) {
        return GetRetailPrice(productIndex, tagPrice, header.party.key(), SaleDay);
    };

    QElapsedTimer timer;
    timer.start();
    int entered = 0;
    for (const Piece &piece : g_pieces) {
        const bool lineSelected = ConstLineRow(lines, DocumentKind::RetailSale, lines.activeRow()).isLine();
        if (ParseScanCommand(piece.barcode, lineSelected) != ScanEntry::Barcode)
            continue;
        entered += ScanIntoRetailLines(lines, ScanCommandText(piece.barcode), price, &ledger);
        UpdateRetailTotals(ledger.sums(lines), header, false);
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    received = header.till.received;
    bool asPrepared = entered == Scans && lines.rows() == Scans + 1 && SumRetailLines(lines) == ledger.sums(lines);
    for (int k = 0; asPrepared && k < Scans; ++k) {
        const ConstLineRow line(lines, DocumentKind::RetailSale, k + 1);
        const Piece &piece = g_pieces[static_cast<std::size_t>(k)];
        // A scanned line's stock is the variant list's quantity slot (empty
        // in the cache); the settle refreshes it from the shop's record.
        asPrepared = line.stockText().isEmpty() && line.variantKeyText() == piece.variantKey &&
                     line.tagPriceText() == piece.tagPrice;
    }
    if (!asPrepared)
        state.SkipWithError("the scan box's lines or totals are not those of the sale");
    return seconds;
}

// The floor: the same lookups and a plain row of the same texts appended
// for each piece to a bare grid.
double floorSale(benchmark::State &state) {
    GridModel lines;
    lines.setCols(17);
    QElapsedTimer timer;
    timer.start();
    int found = 0;
    for (const Piece &piece : g_pieces) {
        found += Find_ZLCPBarcode(piece.barcode) > 0;
        lines.addItem(piece.row);
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (found != Scans)
        state.SkipWithError("a barcode was not found");
    return seconds;
}

// A sale and its floor by turns, so that both meet the machine in the
// same state; the best of each counts, and the median of the turns' ratios.
template <typename Sale>
void saleByTurns(benchmark::State &state, Sale sale, double &bestSale, double &bestFloor, double &medianRatio) {
    bestSale = std::numeric_limits<double>::max();
    bestFloor = std::numeric_limits<double>::max();
    std::vector<double> ratios;
    ratios.reserve(static_cast<std::size_t>(state.max_iterations));
    QString received;
    for (auto _ : state) {
        const double floor = floorSale(state);
        const double seconds = sale(state, received);
        state.SetIterationTime(seconds);
        bestFloor = std::min(bestFloor, floor);
        bestSale = std::min(bestSale, seconds);
        if (floor > 0)
            ratios.push_back(seconds / floor);
    }
    medianRatio = MedianOf(std::move(ratios));
    state.counters["us_per_scan"] = bestSale / Scans * 1e6;
    state.counters["floor_us_per_scan"] = bestFloor / Scans * 1e6;
    state.counters["x_floor"] = bestSale / bestFloor;
    state.counters["x_floor_median"] = medianRatio;
    state.SetLabel(("实收 " + received).toStdString());
}

void BM_TillSale(benchmark::State &state) {
    saleByTurns(state, tillSale, g_figures.tillSeconds, g_figures.floorSeconds, g_figures.tillMedianRatio);
}

BENCHMARK(BM_TillSale)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(400);

// The scan box and the same floor by turns.
void BM_ScanBoxSale(benchmark::State &state) {
    saleByTurns(state, scanBoxSale, g_figures.scanBoxSeconds, g_figures.scanBoxFloorSeconds,
                g_figures.scanBoxMedianRatio);
}

BENCHMARK(BM_ScanBoxSale)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(400);

void printSummary() {
    const Figures &f = g_figures;
    if (f.tillSeconds <= 0 || f.floorSeconds <= 0)
        return;
    std::printf("\nA sale of %d scans at the till of the large shop (%d products x %d variants; %d of the scans on special)\n",
                Scans, Size.products, Size.variantsPerProduct, g_onSpecial);
    std::printf("  floor: lookups and plain rows  %8.1f us   (%.2f us a scan)\n", f.floorSeconds * 1e6,
                f.floorSeconds / Scans * 1e6);
    std::printf("  till: priced, written, totals  %8.1f us   (%.2f us a scan)\n", f.tillSeconds * 1e6,
                f.tillSeconds / Scans * 1e6);
    std::printf("  till / floor                   %8.2f        (goals: within 3, under 1000 us a scan)   median of the turns %.2f\n",
                f.tillSeconds / f.floorSeconds, f.tillMedianRatio);
    if (f.scanBoxSeconds <= 0 || f.scanBoxFloorSeconds <= 0)
        return;
    std::printf("  floor, beside the scan box     %8.1f us   (%.2f us a scan)\n", f.scanBoxFloorSeconds * 1e6,
                f.scanBoxFloorSeconds / Scans * 1e6);
    std::printf("  scan box: read, entered, totals%8.1f us   (%.2f us a scan)\n", f.scanBoxSeconds * 1e6,
                f.scanBoxSeconds / Scans * 1e6);
    std::printf("  scan box / floor               %8.2f        (goals: within 3, under 1000 us a scan)   median of the turns %.2f\n",
                f.scanBoxSeconds / f.scanBoxFloorSeconds, f.scanBoxMedianRatio);
}

} // namespace

int main(int argc, char **argv) {
    PinLocalTimeZone(); // as the program starts
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shop.db"));
    CopyOrBuildLargeShop(argc, argv, path, Size);
    {
        // The shop's member levels get their rates (on this copy only).
        SqliteDatabase db;
        db.open(path);
        db.execute(QStringLiteral("UPDATE ZLK1 SET T1='0.88' WHERE Z0=123"), {});
        db.close();
    }
    EditStartup().ConnectionString = path;
    EditStartup().ThisShopId = LargeShopThisShop();
    g_options.setRoundingText(RoundingHalfUp);
    SetOptions(&g_options);
    Load_ZLK1Cache();
    Load_ZLKHCache();
    Load_ZLCPCache();
    CloseDB();
    preparePieces();
    // Line entry by barcode at the till, as the scan box reaches it.
    static LineEntry tillLineEntry;
    DocumentsEntry().TillLineOf = [](std::int64_t shop, const QString &code) {
        return tillLineEntry.TillLineOf(shop, code);
    };

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    SetOptions(nullptr);
    return 0;
}
