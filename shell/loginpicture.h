#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

// The pictures of the login form, drawn in code: the shop picture beside
// the entry fields and the program's icon.
QPixmap LoginPicture(const QSize &size);
QIcon ProgramIcon();
