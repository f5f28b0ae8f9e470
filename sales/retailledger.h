#pragma once

#include "sales/retailtotals.h"

#include <cstdint>

class GridModel;

// What numbering the till's lines found: the shape the next line's
// numbering goes on from.
struct RetailRowsShape {
    bool captionFilled = false; // the caption row counts as a filled row
    int filledRows = 0;         // rows with a 款名, the caption row among them
    int emptyRows = 0;          // rows without one
    int separator = 0;          // the last of them; 0 for none
    bool operator==(const RetailRowsShape &) const = default;
};

// The till's numbering and sums, kept from one scan to the next so that a
// scan costs the same whatever the sale's length. They are kept only while
// the grid is exactly as the ledger left it (its revision) and only while
// they equal what a full recompute gives; otherwise the full recompute runs
// and is kept from there.
class RetailLedger {
public:
    // The sums of the lines.
    RetailSums sums(const GridModel &lines);

    // ---- for the line writer ----
    bool numberingInStep(const GridModel &lines) const;
    bool sumsInStep(const GridModel &lines) const;
    const RetailRowsShape &shape() const { return m_shape; }
    // The grid as it stands now is numbered as a full numbering leaves it.
    void keepNumbering(const GridModel &lines, const RetailRowsShape &shape);
    // A new line that adds the share was written; the sums before it were
    // in step.
    void addLine(const GridModel &lines, const RetailSums &share);
    void forgetSums() { m_sumsGrid = nullptr; }
    void forget();

private:
    void recompute(const GridModel &lines);

    const GridModel *m_numberingGrid = nullptr;
    std::uint64_t m_numberingRevision = 0;
    RetailRowsShape m_shape;

    const GridModel *m_sumsGrid = nullptr;
    std::uint64_t m_sumsRevision = 0;
    RetailSums m_sums;
    // The sum of every share's size: while it stays below 2^53 every sum is
    // exact, so a kept sum equals a recompute in any order.
    double m_magnitude = 0;
};
