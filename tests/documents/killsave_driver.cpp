// Saves a member's retail sales and recharges into the program folder given, one
// SaveDocument each, with a settlement of an open document or a sundry entry
// beside every third and a deletion of a sale or a wholesale document (or its
// restore) beside every other, until it has saved the number given or is killed. The
// kill test starts it and kills it at random moments. Exits 1 when a save
// fails. Given save or open, it runs a stock document screen instead
// (killsavescreen.h).
#include "caches/codecache.h"
#include "caches/docnumbers.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/databasebuilder.h"
#include "core/numbers.h"
#include "core/programfolder.h"
#include "core/startupvalues.h"
#include "tests/documents/killsavesale.h"
#include "tests/documents/killsavescreen.h"
#include "documents/documentdeletion.h"
#include "documents/documentidentity.h"
#include "documents/accountpostings.h"
#include "documents/documentsave.h"
#include "documents/headerrows.h"
#include "members/membersregistration.h"
#include "sales/settlement.h"
#include "ui/entrypoints/documents.h"

#include <QCoreApplication>
#include <cmath>
#include <cstdio>

namespace {

// A part paid on the open document, as the settlement dialog reads it.
bool settle(int save, const QString &account) {
    const QString number = KillSaveDocumentNumber((save / 3) % KillSaveOpenDocuments);
    auto row = OpenRecordset(QStringLiteral("SELECT ID,CS,FS,WS FROM CGLS WHERE DH=? AND FS IN (1,2)"), 0, {number});
    if (!row || row->recordCount() != 1)
        return false;
    const bool receivable = FieldWhole(row->value(QStringLiteral("FS"))) == 1;
    SettlementBoxes boxes;
    boxes.page = SettlementPage::SettleDocument;
    boxes.direction = receivable ? MoneyDirection::Received : MoneyDirection::Paid;
    boxes.paid = QString::number(KillSaveSettleAmount);
    boxes.openAmount = NumberText(std::abs(FieldNumber(row->value(QStringLiteral("WS")))));
    boxes.account = account;
    boxes.rowId = FieldText(row->value(QStringLiteral("ID")));
    boxes.number = number;
    boxes.kindText = (FieldWhole(row->value(QStringLiteral("CS"))) == 5 ? QStringLiteral("批发") : QStringLiteral("采购")) +
                     (receivable ? QStringLiteral(" 收款") : QStringLiteral(" 付款"));
    CloseDB();
    return SaveSettlement(SettlementDraftOf(boxes, CurrentDateTime())).saved();
}

bool enterSundry(int save, const QString &account) {
    SettlementBoxes boxes;
    const bool income = KillSaveSundryIncome(save);
    boxes.page = income ? SettlementPage::SundryReceipt : SettlementPage::SundryPayment;
    boxes.direction = income ? MoneyDirection::Received : MoneyDirection::Paid;
    boxes.due = QString::number(KillSaveSundryDue);
    boxes.paidNow = KillSaveSundryPaidNow(save) ? QString::number(KillSaveSundryPaid) : QString();
    boxes.account = account;
    return SaveSundryEntry(SettlementDraftOf(boxes, CurrentDateTime())).saved();
}

// The oldest sale left deleted from its history; true when there is none.
bool deleteOldestSale() {
    const std::int64_t key =
        ValWhole(QueryValue(QStringLiteral("SELECT KD FROM CGLS WHERE CS=7 ORDER BY ID LIMIT 1"), true));
    return key == 0 || DeleteRetailDocument(key, false).saved();
}

// The oldest seeded wholesale document left deleted, or deleted for a
// restore into an entry screen this process does not have.
bool deleteStockDocument(int save) {
    const std::int64_t key =
        ValWhole(QueryValue(QStringLiteral("SELECT KD FROM CGLS WHERE CS=5 AND FS=0 ORDER BY ID LIMIT 1"), true));
    if (key == 0)
        return true;
    DeletionHooks hooks;
    hooks.restore = [](const RestoredDocument &document) {
        return document.lines.size() == KillSaveStockDocumentLines;
    };
    hooks.mayReplace = [](DocumentKind) { return true; };
    hooks.progressStart = [](int) {};
    hooks.progressStep = [](int) {};
    const DocumentDeletion mode = KillSaveRestores(save) ? DocumentDeletion::Restore : DocumentDeletion::Delete;
    const SaveResult<> deleted = DeleteOrUndoStockDocument(DocumentKind::Wholesale, mode, key, hooks);
    return deleted.outcome == SaveOutcome::Saved;
}

} // namespace

int main(int argc, char **argv) {
    if (argc >= 4 && (qstrcmp(argv[2], KillSaveScreenSave) == 0 || qstrcmp(argv[2], KillSaveScreenOpen) == 0))
        return RunStockDocumentScreen(argc, argv);
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: killsave_driver <program folder> <sales>\n");
        return 2;
    }
    EditStartup().AppPath = QString::fromLocal8Bit(argv[1]);
    SwitchDatabaseFile(QString(), false);
    EditStartup().ThisShopId = SeedShopKey;
    EditStartup().OperatorId = KillSaveOperator;
    Load_ZLK1Cache();
    Load_ZLKHCache();
    Load_ZLCPCache();
    RegisterMembers(); // the member's figures move in each save's unit
    DocumentEntryPoints &documents = DocumentsEntry();
    documents.Append_CGLS = [](const SaveContext &c, const DocumentDraft &d, const HeaderFigures &f) {
        Append_CGLS(c, d, f);
    };
    documents.Update_CGLS = [](const SaveContext &c, const DocumentDraft &d) { return Update_CGLS(c, d); };
    documents.Update_ZLK1_Accounts = [](const SaveContext &c, const DocumentDraft &d, const QString &date,
                                        const QString &time, std::int64_t key) {
        return Update_ZLK1_Accounts(c, d, date, time, key);
    };
    const QString account = Get_ZLK1Name(AccountCodeType, ValWhole(QueryValue(
                                                              QStringLiteral("SELECT K1 FROM ZLK1 WHERE Z0=138"), true)));
    const int sales = QString::fromLocal8Bit(argv[2]).toInt();
    const std::int64_t cash = Find_ZLK1Key(137, QStringLiteral("现金"));
    for (int i = 0; i < sales; ++i) {
        // The number the till would show: the counter's next.
        const QString number = NextDocNumber(RetailSeries);
        if (!SaveDocument(KillSaveSale(i, number, cash), {}).saved()) {
            std::fprintf(stderr, "sale %d was not saved\n", i);
            return 1;
        }
        if (KillSaveSettles(i) && !settle(i, account)) {
            std::fprintf(stderr, "settlement %d was not saved\n", i);
            return 1;
        }
        if (KillSaveSundry(i) && !enterSundry(i, account)) {
            std::fprintf(stderr, "sundry entry %d was not saved\n", i);
            return 1;
        }
        if (KillSaveDeletesSale(i) && !deleteOldestSale()) {
            std::fprintf(stderr, "the sale deletion after %d failed\n", i);
            return 1;
        }
        if (KillSaveDeletesStockDocument(i) && !deleteStockDocument(i)) {
            std::fprintf(stderr, "the wholesale deletion after %d failed\n", i);
            return 1;
        }
    }
    return 0;
}
