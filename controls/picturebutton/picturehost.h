#pragma once

#include <QPixmap>
#include <QString>

#include "controls/picturebutton/cvpictabexport.h"

// What a form that hosts picture buttons offers them: the pictures of its
// picture arrays ("Images", "ImageButton"), by array name and index. The
// button finds its host among the widgets that contain it.
class CVPICTAB_EXPORT PictureHost {
public:
    virtual ~PictureHost();
    // A null pixmap when the array or the element does not exist.
    virtual QPixmap HostPicture(const QString &arrayName, int index) const = 0;
};
