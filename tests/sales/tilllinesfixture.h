#pragma once

#include "core/clock.h"
#include "core/gridsetup.h"
#include "core/linerow.h"
#include "platform/gridmodel.h"
#include "sales/retaillinecommands.h"
#include "sales/retaillinekinds.h"
#include "sales/retaillines.h"
#include "sales/retailpricing.h"
#include "sales/retailtotals.h"
#include "sales/tilllayout.h"
#include "tests/sales/tillfixture.h"

#include <QStringList>
#include <ostream>

inline void PrintTo(const RetailCommandResult &r, std::ostream *out) {
    *out << (r.changed ? "changed" : "unchanged") << (r.keepText ? ", text kept" : ", reset")
         << (r.outOfRange ? ", out of range" : "");
}

// The till's grid without a window: products at tag prices 199 (A), 99 on
// special at 79 (B), 100 (C), 58 (D) and 80 on special at 60 (S), lines
// written as the till writes them and a gold member (0.85) to price for.
class TillLinesFixture : public TillFixture {
protected:
    static constexpr DocumentKind Till = DocumentKind::RetailSale;
    static constexpr std::int64_t Member = 11500001;

    TillLinesFixture() {
        product(12000001, QStringLiteral("A"), 199);
        product(12000002, QStringLiteral("B"), 99, QStringLiteral("79"));
        product(12000003, QStringLiteral("C"), 100);
        product(12000004, QStringLiteral("D"), 58);
        product(12000005, QStringLiteral("S"), 80, QStringLiteral("60"));
        member(Member, QStringLiteral("张三"), Gold, 300, 500, 120);
        loadCaches();
        lines.setGeometry(QRect(0, 0, 900, 400));
        InitGrid(RetailGridLayout(true, true, true), lines, RetailRowHeight, false, true, true);
    }

    static int index(const char *name) { return Find_ZLCPIndex(12000001 + (QByteArray("ABCDS").indexOf(*name))); }

    // A line of the product as scanned for the member (0: none), with the
    // quantity; its row.
    int add(const char *name, int quantity = 1, std::int64_t member = 0) {
        const int i = index(name);
        RetailLineWrite line;
        line.productIndex = i;
        line.sizeKey = SizeM;
        line.colourKey = Red;
        line.tagPrice = SingleText(Products()[i].MRSJ);
        line.prices = GetRetailPrice(i, line.tagPrice, member, Today());
        line.stock = QStringLiteral("5");
        line.variantKey = QStringLiteral("13000001");
        AddLine_GridLS(lines, line);
        const int row = lines.activeRow();
        LineRow l(lines, Till, row);
        l.setQuantityText(NumberText(quantity));
        l.setAmountText(NumberText(quantity * l.price()));
        return row;
    }
    // Pricing for the member (0: none) today.
    static RetailPricer pricing(std::int64_t member) {
        return [member](int i, const QString &tag) { return GetRetailPrice(i, tag, member, Today()); };
    }
    // The row made a points or gift-money line as the scan box does it,
    // without a member.
    void pay(int row, RetailLineKind kind) {
        lines.setActiveCell(row, 1);
        MarkRetailLineKind(lines, kind, false, {}, pricing(0));
    }

    LineRow line(int row) { return LineRow(lines, Till, row); }
    void select(int row) { lines.setActiveCell(row, 1); }
    // "quantity rate price amount" of a row.
    QString figures(int row) {
        const LineRow l = line(row);
        return QStringList{l.quantityText(), l.discountText(), l.priceText(), l.amountText()}.join(u' ');
    }
    // The rows top to bottom: the name, with "*" for a points line, "~"
    // for a gift-money line and "!" for a special-price line; "|" for an
    // empty row.
    QString layout() {
        QStringList rows;
        for (int r = 1; r < lines.rows(); ++r) {
            const LineRow l = line(r);
            if (!l.isLine()) {
                rows << QStringLiteral("|");
                continue;
            }
            const char *mark = l.retailKind() == RetailLineKind::PointsExchange ? "*"
                               : l.retailKind() == RetailLineKind::GiftMoney    ? "~"
                               : l.retailKind() == RetailLineKind::SpecialPrice ? "!"
                                                                                  : "";
            rows << l.styleName() + QString::fromLatin1(mark);
        }
        return rows.join(u' ');
    }
    QString numbers() {
        QStringList texts;
        for (int r = 1; r < lines.rows(); ++r)
            texts << line(r).numberText();
        return texts.join(u',');
    }
    // The till's figures from the lines, without a member.
    TillHeader totals() {
        DocumentHeader header;
        UpdateRetailTotals(SumRetailLines(lines), header, false);
        return header.till;
    }

    GridModel lines;
};
