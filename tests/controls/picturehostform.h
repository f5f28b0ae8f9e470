#pragma once

#include <QMap>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include "controls/picturebutton/picturehost.h"

// A host form with picture arrays filled by the test.
class PictureHostForm : public QWidget, public PictureHost {
public:
    QMap<QString, QMap<int, QPixmap>> arrays;

    QPixmap HostPicture(const QString &arrayName, int index) const override {
        return arrays.value(arrayName).value(index);
    }
};
