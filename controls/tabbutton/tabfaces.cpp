#include "controls/tabbutton/tabfaces.h"

namespace {

constexpr int FaceWidth = 80;
constexpr int FaceHeight = 25;

QColor blend(const QColor &from, const QColor &to, double share) {
    return QColor::fromRgbF(static_cast<float>(from.redF() + (to.redF() - from.redF()) * share),
                            static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * share),
                            static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * share));
}

// Fills rows first..last with a vertical run from top to bottom colour,
// then frames the sides (and the bottom when asked) and rounds the two top
// corners with lighter shades of the frame.
QImage drawFace(const QColor &top, const QColor &bottom, int lastFillRow, bool bottomLine) {
    QImage face(FaceWidth, FaceHeight, QImage::Format_RGB888);
    for (int y = 1; y <= lastFillRow; ++y) {
        const double share = lastFillRow > 1 ? double(y - 1) / double(lastFillRow - 1) : 0.0;
        const QRgb colour = blend(top, bottom, share).rgb();
        for (int x = 1; x < FaceWidth - 1; ++x)
            face.setPixel(x, y, colour);
    }
    const QRgb frame = TabFrameColour.rgb();
    for (int x = 0; x < FaceWidth; ++x)
        face.setPixel(x, 0, frame);
    for (int y = 0; y < FaceHeight; ++y) {
        face.setPixel(0, y, frame);
        face.setPixel(FaceWidth - 1, y, frame);
    }
    if (bottomLine) {
        for (int x = 0; x < FaceWidth; ++x)
            face.setPixel(x, FaceHeight - 1, frame);
    }

    // The rounding: the outer corner pixel nearly white, its two neighbours
    // half way between the frame and white, and a frame pixel diagonally
    // inside so the edge stays continuous.
    const QRgb outer = blend(TabFrameColour, Qt::white, 0.78).rgb();
    const QRgb edge = blend(TabFrameColour, Qt::white, 0.45).rgb();
    const QRgb inner = blend(TabFrameColour, top, 0.35).rgb();
    for (const int x : {0, FaceWidth - 1}) {
        const int step = x == 0 ? 1 : -1;
        face.setPixel(x, 0, outer);
        face.setPixel(x + step, 0, edge);
        face.setPixel(x, 1, edge);
        face.setPixel(x + step, 1, frame);
        face.setPixel(x + 2 * step, 1, inner);
        face.setPixel(x + step, 2, inner);
    }
    return face;
}

} // namespace

QImage TabNormalFace() {
    return drawFace(QColor(241, 247, 253), QColor(253, 254, 255), FaceHeight - 2, true);
}

QImage TabSelectedFace() {
    return drawFace(QColor(238, 245, 255), TabPanelColour, FaceHeight - 1, false);
}
