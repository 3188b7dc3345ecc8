#pragma once

#include <QRect>

// Places and sizes are given in twips, 15 to a device-independent pixel.
namespace twips {

constexpr int PerPixel = 15;

constexpr int toPixels(int twips) {
    return twips >= 0 ? (twips + PerPixel / 2) / PerPixel : -((-twips + PerPixel / 2) / PerPixel);
}

constexpr QRect rect(int left, int top, int width, int height) {
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

} // namespace twips
