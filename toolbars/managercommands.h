#pragma once

#include <QString>
#include <optional>

class GridModel;

// 管理 on the document histories (delete or restore the selected purchase
// or wholesale document) and on 考勤历史 (the note of the selected day),
// and 电话回访 on 会员没来消费天数.

enum class ManagedDocument { Purchase, Wholesale };
enum class ManagerAction { Delete, Restore };

// The right of the action on the document.
QString ManagerRight(ManagedDocument document, ManagerAction action);

// Why the history's selected row cannot be deleted or restored: not a
// document row, or a wholesale document of another shop. None when it can.
std::optional<QString> DocumentRowRefusal(const GridModel *history, ManagedDocument document, ManagerAction action,
                                          const QString &thisShopName);

// ButtonGM_Click_CGLS_Delete, _CGLS_Undo, _PFLS_Delete and _PFLS_Undo:
// the right, the row, the question, then the document work.
void ManageDocument(ManagedDocument document, ManagerAction action);
// ShowMenu_Manager_CGLS and _PFLS: the menu with both rights, the one
// command at once with one of them.
void ShowMenu_Manager(ManagedDocument document);
// ButtonGM_Click on CurrentScreen.
void ButtonGM_Click();
// Fmin.ButtonPhone_Click.
void ButtonPhone_Click();
