#pragma once

// The column numbers of 应收应付's two lists, shared by the screen that
// fills them and the engine that sums them.

// The open-items list (GridSF1).
namespace OpenItemColumn {
constexpr int Number = 1, Date = 2, DocumentNumber = 3, Kind = 4, Party = 5, Due = 6, Settled = 7, Open = 8,
              History = 9, Id = 10, Remark = 11;
}
// The settlement lines of the chosen open item (GridSF2).
namespace SettlementLineColumn {
constexpr int Number = 1, Due = 2, Settled = 3, Open = 4, Paid = 5, Employee = 6, Date = 7, Account = 8, Remark = 9;
}
