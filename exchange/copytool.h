#pragma once

#include "core/captioncounter.h"
#include "core/unitofwork.h"

#include <QString>

// The database copy of the login form's maintenance tools: KEY1, ZLCP,
// ZLKH, ZLYG, CGLS and KCLS of the working database replaced by those of
// Data/1.db, then the lines re-linked to their headers and the costs
// rebuilt, all in one unit of work. Data/1.db is opened read-only and its
// rows stepped through; it is never created or written. Stamps, journal
// and caches are not touched: the caches read the tables after the login.

// (In three lines: the message box does not wrap.)
inline const QString CopyQuestionText =
    QStringLiteral("||复制数据将用 Data/1.db 的资料替换本数据库的|KEY1、ZLCP、ZLKH、ZLYG、CGLS、KCLS 六个表，|是否继续？");
inline const QString CopyFailedText = QStringLiteral("||复制失败，数据库未作任何改变");

// AppPath + "Data/1.db".
QString CopySourcePath();

// How the three passes after the copy run: each as its own walk over the
// copied rows, or (Bulk) the re-linking and line costs taken while the
// lines are copied and the header costs by one statement. Both leave the
// same rows and the same caption.
enum class CopyPasses { Walk, Bulk };

// The copy without the question. Rolled back after one message: the
// connection message then the failure text when the working database
// cannot be opened, otherwise the failure text with a second line naming
// the cause. Saved when committed; the caption holds the last pass's count.
SaveResult<> CopyDatabase(CaptionCounter &caption, CopyPasses passes = CopyPasses::Bulk);

// 复制数据: asks first; No changes nothing (Unchanged).
SaveResult<> Command5_Click(CaptionCounter &caption);

// Pass 3's fold of an open amount into a payment text (method key and
// amount in pairs): ws is added to the first pair whose amount is not 0,
// pairs whose amount is then 0 are dropped, a last key without an amount
// is kept.
QString FoldOpenAmount(const QString &zf, double ws);
