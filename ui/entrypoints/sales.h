#pragma once

#include "core/documentdraft.h"
#include "core/documentrows.h"
#include "core/unitofwork.h"
#include "core/vocabulary.h"
#include "ui/entrypoint.h"
#include "ui/settlementrequest.h"

#include <QString>
#include <cstdint>
#include <optional>

class GridModel;

// Retail till, checkout and settlement.
struct SalesEntryPoints {
    EntryPoint<void()> Focus_txtSM_LS;  // the till's scan box focused
    EntryPoint<void()> Init_GridLS;     // the retail grid laid out again by the options
    EntryPoint<void()> Arrange_FrmLS_MemberMoney;
    // 应收应付's 结算 on the chosen open item, and a click on the open items
    // showing the item's settlements: the screen's two lists.
    EntryPoint<void(GridModel &openItems, GridModel &settlements)> SettleSelectedRow;
    EntryPoint<void(GridModel &openItems, GridModel &settlements)> GridSF1_Click;
    // 结算历史's click: the settlements of the clicked item of the source
    // grid listed in the lines grid.
    EntryPoint<void(GridModel &source, GridModel &lines)> ShowSettlementHistory;
    // The settlement dialog on a page (a sundry income or expense from
    // 应收应付's toolbar, a payment on an open item): its save's answer,
    // unchanged when it was closed without one.
    EntryPoint<SaveResult<SavedDocument>(const SettlementRequest &request)> Frm8;

    template <typename Visitor> void visit(Visitor &&v) {
        v("Focus_txtSM_LS", Focus_txtSM_LS);
        v("Init_GridLS", Init_GridLS);
        v("Arrange_FrmLS_MemberMoney", Arrange_FrmLS_MemberMoney);
        v("SettleSelectedRow", SettleSelectedRow);
        v("GridSF1_Click", GridSF1_Click);
        v("ShowSettlementHistory", ShowSettlementHistory);
        v("Frm8", Frm8);
    }
};

// The one set of them, set by the subsystem's Register function.
SalesEntryPoints &SalesEntry();
