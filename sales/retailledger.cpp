/*
 * Keeps the till's numbering shape and running sums between scans, each tied to a grid's address
 * and its revision at that moment. Once the revision moves on, the sums are rebuilt at the next
 * request, while the numbering is only reported as out of step.
 */
#include "sales/retailledger.h"

#include "platform/gridmodel.h"

#include <cmath>

namespace {

constexpr double ExactWholeNumbers = 9007199254740992.0; // 2^53

double magnitudeOf(const RetailSums &share) {
    return std::fabs(share.tagTotal) + std::fabs(share.saleTotal) + std::fabs(share.points) + std::fabs(share.gift);
}

} // namespace

bool RetailLedger::numberingInStep(const GridModel &lines) const {
    return m_numberingGrid == &lines && m_numberingRevision == lines.revision();
}

bool RetailLedger::sumsInStep(const GridModel &lines) const {
    return m_sumsGrid == &lines && m_sumsRevision == lines.revision();
}

void RetailLedger::keepNumbering(const GridModel &lines, const RetailRowsShape &shape) {
    m_numberingGrid = &lines;
    m_numberingRevision = lines.revision();
    m_shape = shape;
}

void RetailLedger::recompute(const GridModel &lines) {
    m_sums = SumRetailLines(lines);
    m_magnitude = 0;
    for (int r = 1; r < lines.rows(); ++r)
        m_magnitude += magnitudeOf(RetailLineShare(lines, r));
    m_sumsGrid = &lines;
    m_sumsRevision = lines.revision();
}

RetailSums RetailLedger::sums(const GridModel &lines) {
    if (!sumsInStep(lines))
        recompute(lines);
    return m_sums;
}

void RetailLedger::addLine(const GridModel &lines, const RetailSums &share) {
    const double magnitude = m_magnitude + magnitudeOf(share);
    // Doubles hold every whole number up to 2^53. Sizes are added without their signs: shares of
    // 100 and -100 sum to 0 but count as 200 here.
    if (magnitude >= ExactWholeNumbers) {
        recompute(lines);
        return;
    }
    m_sums.tagTotal += share.tagTotal;
    m_sums.saleTotal += share.saleTotal;
    m_sums.points += share.points;
    m_sums.gift += share.gift;
    m_magnitude = magnitude;
    m_sumsGrid = &lines;
    m_sumsRevision = lines.revision();
}

void RetailLedger::forget() {
    // Clearing the pointers is enough: no grid has a null address, so both in-step tests fail.
    m_numberingGrid = nullptr;
    m_sumsGrid = nullptr;
}
