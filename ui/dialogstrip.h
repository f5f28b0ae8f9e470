#pragma once

#include <QPixmap>
#include <QSize>

// The picture under a dialog's buttons: the main window's toolbar picture
// while no screen colour was found, else a light strip in that spirit.
QPixmap DialogStripPicture(const QSize &size);
