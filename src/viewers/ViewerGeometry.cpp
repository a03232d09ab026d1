/*
 * Whole-number size arithmetic for the viewers: integer division truncates throughout, and only
 * the rounded products use lround.
 */
#include "viewers/ViewerGeometry.h"

#include <cmath>

namespace ombrel {

QSize zoomStep(const QSize& size, bool enlarge) {
    const int dw = static_cast<int>(std::lround(size.width() * 0.2));
    const int dh = static_cast<int>(std::lround(size.height() * 0.2));
    return enlarge ? QSize(size.width() + dw, size.height() + dh)
                   : QSize(size.width() - dw, size.height() - dh);
}

QPoint centredIn(const QSize& inner, const QSize& size) {
    // Odd sizes lose their halves: inner 101 and size 50 give 50 - 25 = 25.
    return {inner.width() / 2 - size.width() / 2, inner.height() / 2 - size.height() / 2};
}

QSize pictureUnits(const QSize& pixels, double dotsPerInch) {
    constexpr double kUnitsPerInch = 2540.0;
    const auto units = [&](int px) {
        // At 2540 units an inch one unit is 0.01 mm, so 96 pixels at 96 dpi give 2540 units.
        return static_cast<int>(std::lround(px * kUnitsPerInch / dotsPerInch));
    };
    return {units(pixels.width()), units(pixels.height())};
}

ThumbnailSizes thumbnailSizes(const QSize& units) {
    constexpr int kLargeSide = 1999;
    constexpr int kBorder = 20;
    const int w = units.width();
    const int h = units.height();
    ThumbnailSizes sizes;
    if (w > kLargeSide && h > kLargeSide) {
        // A 3000x2500 picture gives 300x250, while 3000x1500 falls to the half, 1500x750.
        sizes.smallImage = QSize(w * 10 / 100, h * 10 / 100);
    } else {
        sizes.smallImage = QSize(w / 2, h / 2);
    }
    sizes.window = sizes.smallImage + QSize(kBorder, kBorder);
    // The holder ends up the small image's size, so centring it leaves 10 on each side.
    sizes.holder = sizes.window - QSize(kBorder, kBorder);
    return sizes;
}

} // namespace ombrel
