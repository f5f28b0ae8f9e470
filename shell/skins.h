#pragma once

#include <QColor>
#include <QPixmap>

// The skin pictures of the main window (its ImageButton array), drawn in
// code: the side-bar buttons (48 x 68, normal and hot), the caption buttons
// (60 to 67, each normal then hot, 40 x 19), the search-bar icons, the arrow
// hint (46, 27 x 82) and every dialog's toolbar background (126). A null
// pixmap for an index the skin does not have.
QPixmap ImageButton(int index);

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

// The pictures stretched over the frame's pieces (PicImg 0 title bar, 1 left
// edge, 2 right edge, 3 bottom edge) and the corners' own (the pieces 0, 2,
// 5 and 7 take FrameCorner of their piece number).
QPixmap FramePicture(int index);
QPixmap FrameCorner(int piece);

// The title bar's two bands: the light caption strip where the shop name,
// the links and the caption buttons stand, and the deep band of the side
// bar below it (pixels from the bar's top).
constexpr int CaptionStripHeight = 20; // the side-bar buttons start at 300 twips
QColor CaptionStripColour();
QColor SideBarColour();
