#pragma once

#include "core/documentdraft.h"
#include "core/documentheader.h"
#include "core/documentrows.h"
#include "core/savecontext.h"
#include "core/unitofwork.h"
#include "core/vocabulary.h"
#include "ui/entrypoint.h"
#include "ui/partyeditorrequest.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

class Options;

// A follow-up call to a member who stayed away, about one purchase.
struct FollowUpCallRequest {
    std::int64_t memberKey = 0;
    QString purchaseDate;          // "yyyy-mm-dd"
    std::int64_t purchaseKey = 0;  // the purchase's document key
};

// What the member money dialog opens on from the till: a member's stored
// value (recharge, withdrawal, balances as the rights allow) or points;
// None opens on no page. The till's header gives the operation's date and
// number and the points its points button shows; the till's checkout (结单)
// takes a recharge or withdrawal on a draft without payments and answers
// its save, rolled back when it was left without saving.
enum class MemberMoneyMode { Recharge, PointsEdit, Withdrawal, BalanceEdit, None };
struct MemberMoneyRequest {
    MemberMoneyMode mode = MemberMoneyMode::Recharge;
    std::int64_t memberKey = 0;
    DocumentHeader till;
    std::function<SaveResult<SavedDocument>(const DocumentDraft &draft)> checkout;
};

// A party the editor saved: its key, name, row ID, cache index and the
// cells of its list row from column 1 (序号 left empty for the list).
struct SavedParty {
    std::int64_t key = 0;
    QString name;
    std::int64_t id = 0;
    int cacheIndex = 0;
    QStringList cells;
};

// What deleting a receipt gives back to its member: signed changes of the
// stored points, deposit and gift money, and the deletion's stamp.
struct MemberPostingReversal {
    std::int64_t memberKey = 0;
    double points = 0;
    double deposit = 0;
    double gift = 0;
    QString date; // "yyyy-mm-dd"
    QString time; // "hh:mm:ss"
};

// Members and loyalty.
struct MemberEntryPoints {
    EntryPoint<void()> Load_Frm3; // the member editor, loaded with the window
    // The member and supplier editor; the saved party, none when nothing
    // was saved.
    EntryPoint<std::optional<SavedParty>(const PartyEditorRequest &request)> Open_Frm3;
    EntryPoint<void()> Frmi;      // the daily bank deposit (title link)
    EntryPoint<void(const FollowUpCallRequest &request)> Frme; // a follow-up call
    // The member money dialog on a member; saved when it saved an operation.
    EntryPoint<SaveResult<>(const MemberMoneyRequest &request)> Frma;
    // The points the draft's sale earns its member (negative for a return).
    EntryPoint<std::int64_t(const DocumentDraft &draft, const Options &options)> CalcSalePoints;
    // Inside the save's unit: the member row after a sale, and after a
    // member money operation. Both raise when the member cannot be written.
    EntryPoint<void(const SaveContext &context, const DocumentDraft &draft, std::int64_t documentKey)>
        Update_ZLKH_AfterSale;
    EntryPoint<void(const SaveContext &context, const DocumentDraft &draft, std::int64_t documentKey)>
        Update_ZLKH_Balance;
    // Inside a deletion's unit: the member's balances moved back, none
    // below 0; nothing for a member no longer cached or without a row.
    EntryPoint<void(const SaveContext &context, const MemberPostingReversal &reversal)> Reverse_ZLKH_Postings;
    // After the commit: the sale's notice to its member, handed to a worker;
    // true at once (nothing of the notice can fail the sale).
    EntryPoint<bool(const DocumentDraft &draft)> SendMemberSms;
    // Whether the member's password was given (true for a member without one).
    EntryPoint<bool(std::int64_t memberKey)> CheckMemberPassword;

    template <typename Visitor> void visit(Visitor &&v) {
        v("Load_Frm3", Load_Frm3);
        v("Open_Frm3", Open_Frm3);
        v("Frmi", Frmi);
        v("Frme", Frme);
        v("Frma", Frma);
        v("CalcSalePoints", CalcSalePoints);
        v("Update_ZLKH_AfterSale", Update_ZLKH_AfterSale);
        v("Update_ZLKH_Balance", Update_ZLKH_Balance);
        v("Reverse_ZLKH_Postings", Reverse_ZLKH_Postings);
        v("SendMemberSms", SendMemberSms);
        v("CheckMemberPassword", CheckMemberPassword);
    }
};

// The one set of them, set by the subsystem's Register function.
MemberEntryPoints &MembersEntry();
