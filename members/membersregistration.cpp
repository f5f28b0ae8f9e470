/*
 * Connects the member functions to the table behind MembersEntry(), through which other code calls
 * them without including these headers. RegisterMembers has to run before the first such call. The
 * lambdas capture nothing and only pass their arguments on, so running it again sets the same
 * entries.
 */
#include "members/membersregistration.h"

#include "core/options.h"
#include "members/frm3.h"
#include "members/frma.h"
#include "members/frme.h"
#include "members/frmi.h"
#include "members/membersms.h"
#include "members/memberupdates.h"
#include "members/salepoints.h"
#include "ui/entrypoints/members.h"

void RegisterMembers() {
    MemberEntryPoints &members = MembersEntry();
    members.CalcSalePoints = [](const DocumentDraft &draft, const Options &options) {
        return CalcSalePoints(draft, options);
    };
    // The rules are read from the settings page as the sale is saved; the
    // checkout is modal meanwhile, so they cannot change under the save.
    members.Update_ZLKH_AfterSale = [](const SaveContext &context, const DocumentDraft &draft,
                                       std::int64_t documentKey) {
        Update_ZLKH_AfterSale(context, draft, CurrentOptions(), documentKey);
    };
    members.Update_ZLKH_Balance = [](const SaveContext &context, const DocumentDraft &draft,
                                     std::int64_t documentKey) { Update_ZLKH_Balance(context, draft, documentKey); };
    members.Reverse_ZLKH_Postings = [](const SaveContext &context, const MemberPostingReversal &reversal) {
        Reverse_ZLKH_Postings(context, reversal);
    };
    // The options are read at each call, not at registration, so a changed SMS setting counts from
    // the next sale.
    members.SendMemberSms = [](const DocumentDraft &draft) { return SendMemberSms(draft, CurrentOptions()); };
    members.CheckMemberPassword = [](std::int64_t memberKey) { return CheckMemberPassword(memberKey); };
    members.Frma = [](const MemberMoneyRequest &request) { return Show_Frma(request); };
    members.Load_Frm3 = [] { Load_Frm3(); };
    members.Open_Frm3 = [](const PartyEditorRequest &request) { return Open_Frm3(request); };
    // The entry takes no request: it is fixed to the deposit page, which has no member, hence key
    // 0. The dialog's result is dropped.
    members.Frmi = [] { Show_Frmi({MemberPasswordPage::DailyDeposit, 0}); };
    members.Frme = [](const FollowUpCallRequest &request) { Show_Frme(request); };
}
