// Window and control geometry is written in twips, as the layouts are drawn; 15 twips make one
// logical pixel, and Qt's high-DPI scaling maps logical pixels to the screen.
#pragma once

#include <QRect>
#include <QSize>

namespace preop {

inline constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(int twips)
{
    return (twips * 2 + kTwipsPerPixel) / (kTwipsPerPixel * 2); // rounded to nearest
}

constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                 twipsToPixels(height));
}

constexpr QSize twipsSize(int width, int height)
{
    return QSize(twipsToPixels(width), twipsToPixels(height));
}

} // namespace preop
