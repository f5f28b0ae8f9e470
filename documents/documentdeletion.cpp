/*
 * Deletes saved documents and takes back what they moved, each inside one RunSave unit so that a
 * refusal or a failed step leaves nothing half done. Both deletions read the header, check the
 * shop, remove the header, put the lines' stock back, remove the lines and write the journal. A
 * wholesale or purchase document can also be restored: it is copied into a RestoredDocument before
 * its rows go, and reaches its entry screen only after the commit. A retail receipt also gives
 * back the member's and the accounts' shares, worked out from its header.
 */
#include "documents/documentdeletion.h"

#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "caches/productlookups.h"
#include "core/clock.h"
#include "core/database.h"
#include "core/documentdraft.h"
#include "core/documentkindrules.h"
#include "core/journal.h"
#include "core/linerow.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/optionindices.h"
#include "core/paymenttext.h"
#include "core/options.h"
#include "documents/accountpostings.h"
#include "documents/documenttotals.h"
#include "documents/stockdocumentscreen.h"
#include "documents/stockmovements.h"
#include "documents/tempdocumentstore.h"
#include "platform/sqlitedb.h"
#include "ui/entrypoints/documents.h"
#include "ui/entrypoints/members.h"
#include "ui/screenhost.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {

constexpr std::int64_t PaymentMethodCodeType = 137;
constexpr std::int64_t SizeCodeType = 116;
constexpr std::int64_t ColourCodeType = 117;
const QString MemberCardMethod = QStringLiteral("会员卡");

// Binds the document key to the single question mark of each statement here.
SqlParams keyParam(std::int64_t key) { return {SqlValue(static_cast<long long>(key))}; }

// A refusal found inside the unit: it rolls back and shows this instead
// of the failure text.
[[noreturn]] void refuse(const QString &text) {
    throw SaveFailedError(SaveFailure{text, QStringLiteral("h")});
}

// Throws rather than hand on a null recordset, so a failed read can't pass for a document without
// rows and let the deletion go on.
std::unique_ptr<Recordset> read(const QString &sql, std::int64_t key) {
    std::unique_ptr<Recordset> rows = OpenRecordset(sql, 0, keyParam(key));
    // Inside the unit a failed read raises; a null recordset is no row.
    if (!rows)
        throw DbError(QStringLiteral("the rows of document %1 could not be read").arg(key));
    return rows;
}

std::int64_t whole(const Recordset &row, const char *column) {
    return FieldWhole(row.value(QString::fromLatin1(column)));
}
double number(const Recordset &row, const char *column) { return FieldNumber(row.value(QString::fromLatin1(column))); }
QString text(const Recordset &row, const char *column) { return FieldText(row.value(QString::fromLatin1(column))); }

// Today's stamp of the movements and rows a deletion writes.
struct DeletionStamp {
    // Filled when the stamp is created. Each deletion creates one before its unit starts and hands
    // it on, so its movements agree on date and time.
    QString date = TodayText();
    QString time = NowTimeText();
};

// A line's stock put back: what went out comes in again and the reverse,
// whatever the sign stored in SL; a line that moved nothing stays.
void putStockBack(const SaveContext &context, SaveOperation operation, const Recordset &line, std::int64_t shop,
                  const DeletionStamp &stamp) {
    // A product no longer in the cache has no stock to correct, so its line is passed over and the
    // deletion goes on.
    const int index = Find_ZLCPIndex(whole(line, "K1"));
    if (index <= 0)
        return;
    // The direction in FL alone sets the sign. A line with SL -3 and FL 2 gives +3, and one with
    // SL 3 and FL 1 gives -3.
    const std::int64_t size = std::abs(whole(line, "SL"));
    const std::int64_t direction = whole(line, "FL");
    if (direction != 1 && direction != 2)
        return;
    Update_ZLCP_KCSS(context, operation,
                     {shop, stamp.date, stamp.time, index, whole(line, "YC"), direction == 2 ? size : -size,
                      whole(line, "GX")});
}

void journalDeletion(const SaveContext &context, std::int64_t key) {
    // One entry for the header table and one for the lines table, both under the document's key.
    WriteJournal(context, nullptr, QStringLiteral("CGLS"), 0, key, JournalOperation::Delete);
    WriteJournal(context, nullptr, QStringLiteral("KCLS"), 0, key, JournalOperation::Delete);
}

// The header buttons and lines of the document, as its entry screen shows them.
RestoredDocument restoredOf(const SaveContext &context, DocumentKind kind, const Recordset &header,
                            Recordset &lines) {
    RestoredDocument document;
    document.kind = kind;
    std::int64_t fromShop = 0;
    // Without exactly one header row the header fields stay empty and headerFound stays false, but
    // the lines are still built.
    if (header.recordCount() == 1) {
        document.headerFound = true;
        document.date.caption = text(header, "DT");
        const std::int64_t employee = whole(header, "YG");
        document.employee = {QString::number(employee), Get_ZLYGField(employee, QStringLiteral("name"))};
        if (KindRulesOf(kind).shopButton) {
            // A header that stores 0 for its shop means the current one; the same holds for the
            // stock's shop below.
            const std::int64_t shop = whole(header, "MD") == 0 ? context.shopId : whole(header, "MD");
            document.shop = {QString::number(shop), Get_ZLK1Name(ShopCodeType, shop)};
        }
        const std::int64_t party = whole(header, "KH");
        document.party = {QString::number(party), Get_ZLKHField(party, QStringLiteral("name"))};
        document.remark.caption = QStringLiteral(" ") + text(header, "BZ").trimmed();
        // Stays 0 when no header was found, and then each line shows a stock of 0.
        fromShop = whole(header, "CF") == 0 ? context.shopId : whole(header, "CF");
    }
    // Cost prices show as whole numbers.
    const bool costPrices = KindRulesOf(kind).linePrice == LinePrice::Cost;
    int n = 0;
    // Moves the caller's recordset to its end, so whoever reads the lines next has to start with
    // moveFirst.
    for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
        const int index = Find_ZLCPIndex(whole(lines, "K1"));
        const ProductCacheEntry &product = Products()[index];
        const double quantity = number(lines, "SL");
        const double price = number(lines, "XJ");
        RestoredLine line;
        line.number = QString::number(++n);
        line.productId = product.ID;
        line.cacheIndex = index;
        line.productKey = product.K1;
        line.styleNo = product.BAHA;
        line.styleName = product.MICE;
        line.sizeName = Get_ZLK1Name(SizeCodeType, whole(lines, "GG"));
        line.colourName = Get_ZLK1Name(ColourCodeType, whole(lines, "XH"));
        line.variantKey = text(lines, "GX");
        line.stock = QString::number(fromShop == 0 ? 0 : Get_ZLCPVariantStock(fromShop, index, line.variantKey));
        line.quantity = text(lines, "SL");
        line.tagPrice = SingleText(product.MRSJ);
        if (costPrices) {
            line.discount = FormatFixed(number(lines, "ZK"), 2);
            line.price = FormatNumberText(NumberText(price), 0);
            // Worked out from the unrounded price: 12.4 times 5 shows as 62 beside a price of 12,
            // not as 60.
            line.amount = FormatNumberText(NumberText(price * quantity), 0);
        } else {
            line.discount = NumberText(number(lines, "ZK"));
            line.price = NumberText(price);
            line.amount = NumberText(price * quantity);
        }
        document.lines.append(line);
    }
    return document;
}

std::optional<ScreenId> entryScreenOf(DocumentKind kind) {
    const DocumentKindRules &rules = KindRulesOf(kind);
    // A kind without prices yields no screen, which the callers treat as nothing to replace or
    // nowhere to load.
    return rules.priced() ? rules.screen : std::nullopt;
}

StockDocumentScreen *entryScreen(DocumentKind kind) {
    const std::optional<ScreenId> id = entryScreenOf(kind);
    return id ? ScreenOf<StockDocumentScreen>(*id) : nullptr;
}

bool askBeforeReplacing(DocumentKind kind) {
    StockDocumentScreen *screen = entryScreen(kind);
    // Without an entry screen no unsaved lines can be lost, so there is nothing to ask.
    if (!screen)
        return true;
    const GridModel &lines = screen->LineModel();
    bool unsaved = false;
    // Row 0 is left out, and the search ends at the first row that holds a line.
    for (int r = 1; r < lines.rows() && !unsaved; ++r)
        unsaved = ConstLineRow(lines, kind, r).isLine();
    if (!unsaved)
        return true;
    const QString question = QStringLiteral("||%1中还有未保存的单据，还原将替换它，是否继续？")
                                 .arg(ScreenTitleOf(*entryScreenOf(kind)));
    // Only the answer 1 lets the restore go on; any other leaves everything as it is.
    return ShowMessage(question, QStringLiteral("?")) == 1;
}

// The progress frame of the main window, while one is there.
struct Progress {
    // Held by reference, so the hooks must outlive this object. The main window's frame is created
    // only when no start hook is given.
    const DeletionHooks &hooks;
    std::optional<HostProgress> frame;
    int maximum = 0;
    int value = 0;

    void start(int max) {
        maximum = max;
        if (hooks.progressStart)
            hooks.progressStart(max);
        else
            frame.emplace(max);
    }
    void advance(std::int64_t by) {
        // A step that would pass the maximum is dropped whole, so the value shown never exceeds
        // it.
        if (value + by > maximum)
            return;
        value += static_cast<int>(by);
        if (hooks.progressStep)
            hooks.progressStep(value);
        else if (frame)
            frame->step(value);
    }
};

std::int64_t quantityTotal(Recordset &lines) {
    std::int64_t total = 0;
    // Sizes are added without their signs, so lines of 3 and -2 count as 5 steps and don't cancel
    // out. The same size is used for each line's step later.
    for (lines.moveFirst(); !lines.eof(); lines.moveNext())
        total += std::abs(whole(lines, "SL"));
    return total;
}

} // namespace

// The order matters: the shop is checked before any write, the rows are read before they are
// deleted, and the restored copy is made while the header and lines are still at hand.
SaveResult<> DeleteOrUndoStockDocument(DocumentKind kind, DocumentDeletion mode, std::int64_t documentKey,
                                       const DeletionHooks &hooks) {
    const DocumentKindRules &rules = KindRulesOf(kind);
    // Kinds without prices are turned away before a unit is opened, and nothing is written.
    if (!rules.priced())
        return SaveOutcome::Unchanged;
    // A document that moved its shop's stock belongs to that shop and puts the stock back.
    const bool movesStock = rules.stock != StockEffect::None;
    const bool restore = mode == DocumentDeletion::Restore;
    // Asked before anything changes: No leaves the entry screen and the
    // document as they are.
    if (restore && !(hooks.mayReplace ? hooks.mayReplace(kind) : askBeforeReplacing(kind)))
        return SaveOutcome::Unchanged;

    const QString cs = QString::number(static_cast<int>(kind));
    const DeletionStamp stamp;
    Progress progress{hooks, std::nullopt};
    // Lives outside the unit, because the copy is filled inside it and used after the commit.
    std::optional<RestoredDocument> restored;
    SaveRequest request;
    request.failure = SaveFailure{DeletionFailedText};
    const SaveResult<> deleted = RunSave(request, [&](const SaveContext &context) -> SaveResult<> {
        const std::unique_ptr<Recordset> header =
            read(QStringLiteral("SELECT * FROM CGLS WHERE CS=%1 AND KD=?").arg(cs), documentKey);
        // Another shop's wholesale document stays, whatever its history row shows.
        if (movesStock && header->recordCount() > 0) {
            // A stored shop of 0 counts as this one, so only a header naming a different shop is
            // refused.
            const std::int64_t fromShop = whole(*header, "CF");
            if (fromShop != 0 && fromShop != context.shopId)
                refuse(restore ? QStringLiteral("||本店不能还原其它店铺的单据")
                               : QStringLiteral("||本店不能删除其它店铺的单据"));
        }
        const std::unique_ptr<Recordset> lines =
            read(QStringLiteral("SELECT * FROM KCLS WHERE CS=%1 AND KD=? ORDER BY ID").arg(cs), documentKey);
        const std::int64_t total = quantityTotal(*lines);
        // With a total of 20, a restore gets a maximum of 52 and a plain deletion 30, both a
        // little more than the steps add up to. The cap keeps a huge total within the range of
        // int.
        progress.start(static_cast<int>(std::min<std::int64_t>(restore ? 2 * total + 12 : total + 10, 1 << 30)));
        if (restore) {
            progress.advance(1);
            // Built before the stock is put back, so each line's stock figure is the one from
            // before the reversal.
            restored = restoredOf(context, kind, *header, *lines);
            progress.advance(total + 1);
        }
        ExecuteSQL(QStringLiteral("DELETE FROM CGLS WHERE CS=%1 AND KD=?").arg(cs), false, keyParam(documentKey));
        progress.advance(1);
        if (movesStock)
            for (lines->moveFirst(); !lines->eof(); lines->moveNext()) {
                // Each line returns to the shop stored in its own BR. Purchases skip this loop if
                // their rules give them no stock effect.
                putStockBack(context, SaveOperation::WholesaleReversal, *lines, whole(*lines, "BR"), stamp);
                progress.advance(std::abs(whole(*lines, "SL")));
            }
        ExecuteSQL(QStringLiteral("DELETE FROM KCLS WHERE CS=%1 AND KD=?").arg(cs), false, keyParam(documentKey));
        progress.advance(1);
        // Written in the same unit as the deletes, so a rollback takes the journal entries with
        // it.
        journalDeletion(context, documentKey);
        progress.advance(1);
        return SaveOutcome::Saved;
    });
    // The entry screen changes only once the deletion is committed.
    if (deleted.saved() && restored) {
        // The deletion is already final here. A load that fails can't bring the document back, so
        // the result still tells of a saved deletion but names the restore as the step that
        // failed.
        const bool loaded = hooks.restore ? hooks.restore(*restored) : LoadRestoredDocument(*restored);
        if (!loaded) {
            SaveResult<> result = deleted;
            result.outcome = SaveOutcome::SavedFollowUpFailed;
            result.failedFollowUps << QStringLiteral("还 原 单 据");
            return result;
        }
    }
    return deleted;
}

// This and the purchase variant only fix the kind; with no hooks given, the real entry screen,
// question and progress frame are used.
SaveResult<> DeleteOrUndo_PFLS(DocumentDeletion mode, std::int64_t documentKey) {
    return DeleteOrUndoStockDocument(DocumentKind::Wholesale, mode, documentKey);
}

SaveResult<> DeleteOrUndo_CGLS(DocumentDeletion mode, std::int64_t documentKey) {
    return DeleteOrUndoStockDocument(DocumentKind::Purchase, mode, documentKey);
}

MemberPostingReversal MemberReversalOf(int documentKind, double pointsUsed, double pointsEarned, double giftUsed,
                                       double cardPaid, double depositBefore, double depositAfter, double giftBefore,
                                       double giftAfter, bool giftIntoDeposit) {
    // Positive figures go back to the member, negative ones are taken off.
    MemberPostingReversal back;
    if (documentKind == static_cast<int>(DocumentKind::RetailSale)) {
        // With 100 points used and 30 earned, 70 come back. Gift money of 20 and a card payment of
        // 50 give the deposit 70 when gifts go into it, otherwise 50 to the deposit and 20 to the
        // gift money.
        back.points = pointsUsed - pointsEarned;
        (giftIntoDeposit ? back.deposit : back.gift) += giftUsed;
        back.deposit += cardPaid;
    } else {
        // A recharge that took the deposit from 100 to 300 gives -200, and a withdrawal from 300
        // to 100 gives +200. Points aren't touched on this path.
        back.deposit = depositBefore - depositAfter;
        back.gift = giftBefore - giftAfter;
    }
    return back;
}

SaveResult<> DeleteRetailDocument(std::int64_t receiptKey, bool giftIntoDeposit) {
    const DeletionStamp stamp;
    SaveRequest request;
    request.failure = SaveFailure{DeletionFailedText};
    return RunSave(request, [&](const SaveContext &context) -> SaveResult<> {
        // One filter serves both reads and both deletes, so the rows taken back and the rows
        // removed are the same.
        const QString kinds = QStringLiteral("(CS=7 OR CS=9)");
        const std::unique_ptr<Recordset> header =
            read(QStringLiteral("SELECT * FROM CGLS WHERE %1 AND KD=? ORDER BY ID").arg(kinds), receiptKey);
        // The member and account steps need the header's figures and are skipped without one; the
        // lines are still put back and deleted.
        if (header->recordCount() > 0) {
            // Checked before the first write. Unlike the wholesale check, a stored 0 isn't taken
            // for this shop.
            if (whole(*header, "BR") != context.shopId)
                refuse(QStringLiteral("||本店不能删除其它店铺的单据"));
            const int documentKind = static_cast<int>(whole(*header, "CS"));
            const QString paymentText = text(*header, "ZF");
            // A key of 0 means the shop has no such method, and then nothing counts as paid by
            // card.
            const std::int64_t cardMethod = Find_ZLK1Key(PaymentMethodCodeType, MemberCardMethod);
            const double cardPaid = cardMethod == 0 ? 0 : PaymentAmountOf(paymentText, cardMethod);
            MemberPostingReversal back =
                MemberReversalOf(documentKind, number(*header, "JFK"), number(*header, "JFG"), number(*header, "ZKK"),
                                 cardPaid, number(*header, "CKY"), number(*header, "CKX"), number(*header, "ZKY"),
                                 number(*header, "ZKX"), giftIntoDeposit);
            back.memberKey = whole(*header, "KH");
            back.date = stamp.date;
            back.time = stamp.time;
            // A receipt without a member has no points, deposit or gift money to give back.
            if (back.memberKey > 0)
                MembersEntry().Reverse_ZLKH_Postings(context, back);
            // The flag records that saving the receipt posted to an account. Without this test, a
            // receipt that never moved a balance would still change one.
            if (whole(*header, "ZFGL") == 1) {
                // A withdrawal (method 2 of a member account operation) took
                // its amounts out of the accounts.
                const bool withdrawal =
                    documentKind == static_cast<int>(DocumentKind::MemberAccount) && whole(*header, "FS") == 2;
                Reverse_ZLK1_Accounts(context, paymentText, withdrawal, stamp.date, stamp.time);
            }
        }
        ExecuteSQL(QStringLiteral("DELETE FROM CGLS WHERE %1 AND KD=?").arg(kinds), false, keyParam(receiptKey));
        const std::unique_ptr<Recordset> lines =
            read(QStringLiteral("SELECT * FROM KCLS WHERE %1 AND KD=? ORDER BY ID").arg(kinds), receiptKey);
        // The stock goes back to the current shop, which the header check above has matched to the
        // receipt, and not to a shop read from each line.
        for (lines->moveFirst(); !lines->eof(); lines->moveNext())
            putStockBack(context, SaveOperation::SaleReversal, *lines, context.shopId, stamp);
        ExecuteSQL(QStringLiteral("DELETE FROM KCLS WHERE %1 AND KD=?").arg(kinds), false, keyParam(receiptKey));
        journalDeletion(context, receiptKey);
        return SaveOutcome::Saved;
    });
}

SaveResult<> DeleteRetailDocument(std::int64_t receiptKey) {
    // Takes the gift option as it is set now, at the time of the deletion.
    return DeleteRetailDocument(receiptKey, CurrentOptions().checked(OptionCheck::GiftIntoDeposit));
}

bool LoadRestoredDocument(const RestoredDocument &document) {
    StockDocumentScreen *screen = entryScreen(document.kind);
    if (!screen)
        return false;
    // The screen is filled first and its temporary document written second. Should that write
    // fail, the result is false although the screen already shows the document.
    screen->LoadRestoredDocument(document);
    return SaveTempDocument(document.kind, false);
}
