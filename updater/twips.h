// Window layouts are measured in twips; the screen works in pixels.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace duzedozir {

constexpr int TwipsPerPixel = 15;

constexpr int toPixels(int twips)
{
    return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}

inline QSize twipsSize(int width, int height)
{
    return {toPixels(width), toPixels(height)};
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return {QPoint(toPixels(left), toPixels(top)), twipsSize(width, height)};
}

} // namespace duzedozir
