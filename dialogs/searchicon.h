#pragma once

#include <QPixmap>

// The magnifier left of a picker's search box, drawn at that size.
QPixmap SearchIconPicture(int size);
