#pragma once

#include <QColor>
#include <QImage>

#include "controls/tabbutton/cvtabexport.h"

// The image tab's two built-in pictures, 80 x 25 pixels each.

// The colour of the tab's frame.
inline const QColor TabFrameColour{173, 196, 221};
// The bottom row of the selected face: the panel colour of the hosts, so a
// selected tab standing on a panel merges with it.
inline const QColor TabPanelColour{226, 241, 255};

// Framed on all four sides, near-white fill brightening downwards.
CVTAB_EXPORT QImage TabNormalFace();
// Open at the bottom, fill darkening down to the panel colour.
CVTAB_EXPORT QImage TabSelectedFace();
