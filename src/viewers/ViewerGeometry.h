#pragma once

#include <QPoint>
#include <QSize>

namespace ombrel {

// One zoom step: 20 % of each side, each rounded to a whole number, added to enlarge or
// taken off to shrink. 100 becomes 120, 144, then 173.
QSize zoomStep(const QSize& size, bool enlarge);

// The top-left corner that centres something of size inside inner: half the inner size
// less half the size, in whole units, on each axis.
QPoint centredIn(const QSize& inner, const QSize& size);

// A picture's size in its own units of 0.01 mm, from its pixels at the given dots per inch.
QSize pictureUnits(const QSize& pixels, double dotsPerInch);

// The thumbnail window's parts, in twips, for a picture of the given units: a tenth of the
// picture when both sides are above 1999 units, else half of it; the window 20 larger.
struct ThumbnailSizes {
    QSize smallImage;
    QSize window;
    QSize holder;
};
ThumbnailSizes thumbnailSizes(const QSize& units);

} // namespace ombrel
