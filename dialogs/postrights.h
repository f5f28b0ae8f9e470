#pragma once

#include "core/unitofwork.h"

#include <QString>
#include <array>
#include <cstdint>

class GridModel;

// The default rights of a post (职位), edited on the rights grid: the
// post's T1 holds the codes of the ticked rights.

inline constexpr std::int64_t PostCodeType = 114;

inline const QString RightsTemplateUnreadableText = QStringLiteral("||权限模板文件无法读取，不能保存。");
inline const QString RightsSaveFailedText = QStringLiteral("||保存失败");
inline const QString RightsModifyRefusedText = QStringLiteral("您没有‘修改’权限。");

// The widths of the grid's columns 1 to 12 in the post's dialog.
inline constexpr std::array<int, 12> PostRightsColumnWidths{90, 100, 0, 80, 90, 100, 0, 80, 90, 100, 0, 70};

// The template laid out for the dialog and ticked from the cached post's
// rights. False when the template cannot be read: the grid then holds no
// rights and must not be saved.
bool Init_PostRightsGrid(GridModel &grid, std::int64_t postKey);

// Ticks the rights the text holds; an empty text leaves the ticks as the
// template has them.
void Set_FrmkRights(GridModel &grid, const QString &rights);
// The ticked rights as the post stores them.
QString Get_FrmkRights(const GridModel &grid);

// Writes the rights text into T1 of the post's row (its other columns
// stay), stamped and journalled, and brings the post's cache entry up to
// date, as one save; a failure rolls back, gives the entry back and shows
// RightsSaveFailedText. A post no longer stored shows the not-unique hint
// and writes nothing. The value is the post's cache index.
SaveResult<int> Save_ZLK1Rights(std::int64_t postKey, const QString &rights);
