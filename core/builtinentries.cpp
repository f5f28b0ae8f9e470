/*
 * Holds the names of the built-in entries and marks their rows in ZLK1. The lists are built at
 * their first use and then shared by reference, and MarkBuiltInEntries walks them with one UPDATE
 * per name inside a single save.
 */
#include "core/builtinentries.h"

#include "core/database.h"
#include "core/unitofwork.h"

const QStringList &BuiltInPaymentMethods() {
    static const QStringList names = {QStringLiteral("现金"), QStringLiteral("银行卡"), QStringLiteral("存款")};
    return names;
}

const QList<BuiltInEntries> &MarkedBuiltInEntries() {
    static const QList<BuiltInEntries> entries = {
        {BuiltInType::PaymentMethod, BuiltInPaymentMethods()},
        {BuiltInType::StockInMethod, {QStringLiteral("采购入库"), QStringLiteral("退货入库"), QStringLiteral("调拨入库")}},
        {BuiltInType::StockOutMethod,
         {QStringLiteral("销售出库"), QStringLiteral("调拨到店"), QStringLiteral("调拨出库"), QStringLiteral("退货出库")}},
    };
    return entries;
}

int MarkBuiltInEntries() {
    const SaveResult<int> saved = RunSave(SaveRequest{}, [](const SaveContext &) -> SaveResult<int> {
        int marked = 0;
        // A row whose N1 is Null or anything but 1 is changed and counted; one already marked is
        // passed over. A second run therefore counts 0 and ends as Unchanged.
        for (const BuiltInEntries &type : MarkedBuiltInEntries())
            for (const QString &name : type.names)
                marked += DbConnection()->execute(
                    QStringLiteral("UPDATE ZLK1 SET N1=1 WHERE Z0=? AND trim(S1)=? AND ifnull(N1,0)<>1"),
                    {SqlValue(static_cast<long long>(type.codeType)), name});
        SaveResult<int> result(marked > 0 ? SaveOutcome::Saved : SaveOutcome::Unchanged);
        result.value = marked;
        return result;
    });
    // Keeps a failed save apart from 0, which means nothing was left to mark.
    if (saved.rolledBack())
        return -1;
    return saved.value;
}
