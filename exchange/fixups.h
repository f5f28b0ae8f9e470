#pragma once

#include "core/captioncounter.h"
#include "core/unitofwork.h"

#include <QString>

// The three repairs of stored texts on the login form's maintenance tools.
// Each runs as one unit of work: a failure rolls it back and shows
// ProcessFailedText (after the connection message when the database cannot
// be opened). They stamp, journal and cache nothing.

inline const QString ProcessFailedText = QStringLiteral("||处理失败，数据库未作任何改变");
inline const QString RemoveLineBreaksQuestion = QStringLiteral("||将删除所有商品名称中的换行符，是否继续？");
// (In two lines: the message box does not wrap.)
inline const QString ConvertVariantsQuestion =
    QStringLiteral("||将把商品规格资料转换为新格式并重建库存资料，|是否继续？");

// ZLK1.Z0<300 补PY: PY of every code row below type 300 is its initials, a
// blank and its syllables (each character's first reading).
SaveResult<> Command1_Click(CaptionCounter &caption);

// 删除商品名称换行: line feeds, then carriage returns, taken out of the
// product names; the caption counts each kind removed from a name. Asks first.
SaveResult<> Command4_Click(CaptionCounter &caption);

// What Command7 makes of a product's variant list.
enum class VariantListLayout {
    Empty, // no field
    Old,   // five fields a variant, the quantity fifth
    New,   // six fields a variant, the fifth empty, the sixth an 8-digit key
    Other, // a field count that is neither
};
VariantListLayout LayoutOfVariantList(const QString &kcxx);

// KCXX扩展GX: every product in the old layout (or with an empty list and an
// empty KCSS) gets a variant key per variant and one KCSS entry of this
// shop holding the old quantities; the caption counts the products
// converted. Others are left as they are and draw no key. Asks first.
SaveResult<> Command7_Click(CaptionCounter &caption);
