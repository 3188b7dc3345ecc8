#pragma once

#include "layouttable.h"

#include <QRect>

// Places and sizes are given in twips, 15 to a device-independent pixel.
namespace twips {

using layout::PerPixel;
using layout::toPixels;

constexpr QRect rect(int left, int top, int width, int height) {
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

constexpr QRect rect(const layout::Control &control) {
    return rect(control.left, control.top, control.width, control.height);
}

} // namespace twips
