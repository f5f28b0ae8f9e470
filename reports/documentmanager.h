#pragma once

#include "core/vocabulary.h"

#include <QString>
#include <optional>

class GridModel;
struct ReportContext;

// 管理 on the document histories (delete or restore the selected purchase
// or wholesale document) and on 考勤历史 (the note of the selected day),
// and 电话回访 on 会员没来消费天数.

enum class ManagerAction { Delete, Restore };

// The right of the action on a purchase or wholesale document.
QString ManagerRight(DocumentKind document, ManagerAction action);

// Why the history's selected row cannot be deleted or restored: not a
// document row, or a wholesale document of another shop. None when it can.
std::optional<QString> DocumentRowRefusal(const GridModel *history, DocumentKind document, ManagerAction action,
                                          const QString &thisShopName);

// The right, the row, the question, then the document work, on the open
// history of that kind; once it is deleted, its rows leave the history.
void ManageDocument(DocumentKind document, ManagerAction action);
// A deleted document's rows out of its history: its row of the documents
// (row), its lines (those whose key cell carries its key), the totals row
// counted and summed again over the ticked documents left. A purchase
// history left without documents keeps only its header rows.
void DropDeletedDocument(GridModel &documents, GridModel &lines, DocumentKind document, int row,
                         std::int64_t documentKey);
// 删除 on 销售历史: the right, a receipt row of this shop, the question,
// the deletion, then the report again.
void DeleteSalesReceipt(const ReportContext &report);
// 管理 on a document history: the menu with both rights, the one command at
// once with one of them.
void RunDocumentManager(DocumentKind document);
// 管理 on 考勤历史: the note of the selected day.
void EditAttendanceNote(const ReportContext &report);
// 电话回访 on 会员没来消费天数: a follow-up call about the selected purchase
// line.
void CallMemberBack(const ReportContext &report);
