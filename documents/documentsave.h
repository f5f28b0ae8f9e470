#pragma once

// Saving a document: the lines, their stock movements, the member and the
// accounts, the header and the series step of one document, in one unit of
// work; the screen's reset and the other follow-ups after the commit.

#include "core/documentdraft.h"
#include "core/documentrows.h"
#include "core/savecallbacks.h"
#include "core/unitofwork.h"

#include <QString>

inline const QString ShortageFailureText = QStringLiteral("||保 存 失 败 ： 库 存 数 量 小 于 出 库 数 量");

// The series a save of the draft moves on: PD, RK, CK, PF, CG; XS for the
// till and the member operations; "" for every other save.
QString DocumentSeries(const DocumentDraft &draft);

// Whether a line of that direction moves stock now: a wholesale or retail
// line whose direction the shop lets move at once; never any other.
bool IsDirectStockMove(const DocumentDraft &draft, int direction);

// A key for a document before its save, drawn in a unit of its own;
// 0 when none could be drawn (nothing is shown) and inside an open unit.
std::int64_t DrawDocumentKey();
// Whether a document is stored under the key.
bool DocumentSaved(std::int64_t key);

// Saves the draft as one document (any kind of the document screens, a
// retail sale, a recharge or a withdrawal) and answers its key and number.
// A short line stops it with the shortage message unless the shop allows
// issues beyond the stock; every failure leaves nothing. After the
// commit: the screen's reset (callbacks.afterSave), the temporary
// document's deletion, today's served parties, the stock-take's product
// totals, the next retail number after a member operation; a failed one
// is named in one hint and the document stays saved. A second call while
// one runs is refused (rolled back, nothing shown), and so is a draft whose
// key a saved document holds (rolled back with the failure message): a
// document is never saved twice.
SaveResult<SavedDocument> SaveDocument(const DocumentDraft &draft, const SaveCallbacks &callbacks);
