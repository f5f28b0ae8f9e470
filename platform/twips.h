#pragma once

#include <QFont>
#include <QRect>
#include <QString>

// Forms are laid out in twips at a fixed 15 twips per pixel; the screen's
// real resolution is never asked for.
constexpr int TwipsPerPixel = 15;
constexpr int TwipsToPixels(int twips) { return twips / TwipsPerPixel; }
constexpr int PixelsToTwips(int pixels) { return pixels * TwipsPerPixel; }
inline QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

// The fonts the forms name (宋体, Tahoma) mapped onto the installed CJK font.
QFont UiFont(const QString &family, double pointSize, bool bold = false);
