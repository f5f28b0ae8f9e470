#pragma once

#include <QPixmap>

// The skin pictures of the main window (its ImageButton array), drawn in
// code: the side-bar buttons, the caption buttons (60 to 67, each normal
// then hot, 40 x 19), the arrow hint (46, 27 x 82), every dialog's toolbar
// background (126) and the frame pictures. A null pixmap for an index the
// skin does not have.
QPixmap ImageButton(int index);

// Skin pictures the frame stretches over its pieces.
namespace SkinPicture {
constexpr int CloseNormal = 60;
constexpr int CloseHot = 61;
constexpr int MaximiseNormal = 62;
constexpr int MaximiseHot = 63;
constexpr int RestoreNormal = 64;
constexpr int RestoreHot = 65;
constexpr int MinimiseNormal = 66;
constexpr int MinimiseHot = 67;
constexpr int ArrowHint = 46;
constexpr int ToolbarBackground = 126;
} // namespace SkinPicture
