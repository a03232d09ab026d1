// The arithmetic of the picture windows and the thumbnail preview, as tables.
#include <gtest/gtest.h>

#include "support/QtPrint.h"
#include "viewers/ViewerGeometry.h"

namespace ombrel::test {
namespace {

// A fifth of each side is rounded to the nearest whole: 144 gives 28.8, so 29 and 173; 173 gives
// 34.6, so 35 off and 138; 3x2 gives 0.6 and 0.4, so 4x2; zero stays zero.
TEST(ZoomStep, AFifthOfEachSideRoundedThenAddedOrTakenOff) {
    const struct {
        QSize from;
        bool enlarge;
        QSize to;
    } cases[] = {
        {{100, 100}, true, {120, 120}},      {{120, 120}, true, {144, 144}}, {{144, 144}, true, {173, 173}},
        {{173, 173}, false, {138, 138}},     {{100, 50}, true, {120, 60}},   {{3, 2}, true, {4, 2}},
        {{4000, 3000}, false, {3200, 2400}}, {{0, 0}, true, {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zoomStep(c.from, c.enlarge), c.to) << c.from.width() << "x" << c.from.height();
    }
}

// For 401x301 and 121x121: 200 less 60 gives 140, 150 less 60 gives 90, halves taken whole before
// subtracting; 173 in 100 gives 50 less 86, so -36.
TEST(CentredIn, HalfTheInsideLessHalfTheSize) {
    const struct {
        QSize inner;
        QSize size;
        QPoint topLeft;
    } cases[] = {
        {{400, 300}, {120, 120}, {140, 90}},
        {{401, 301}, {121, 121}, {140, 90}},  // whole units on each half
        {{100, 100}, {173, 173}, {-36, -36}}, // larger than the window: overhangs evenly
    };
    for (const auto& c : cases) {
        EXPECT_EQ(centredIn(c.inner, c.size), c.topLeft);
    }
}

// A tenth only when both sides are at least 2000, otherwise each side is halved in whole units
// (1999 becomes 999, 2001 becomes 1000); the window adds 20 to each side, and the holder is the
// window less 20.
TEST(ThumbnailSizes, ATenthOfLargePicturesHalfOfTheOthers) {
    const struct {
        QSize units;
        QSize smallImage;
        QSize window;
    } cases[] = {
        {{3000, 2500}, {300, 250}, {320, 270}},
        {{1500, 3000}, {750, 1500}, {770, 1520}}, // one side not above 1999: halved
        {{2000, 2000}, {200, 200}, {220, 220}},
        {{1999, 5000}, {999, 2500}, {1019, 2520}},
        {{2001, 1999}, {1000, 999}, {1020, 1019}},
    };
    for (const auto& c : cases) {
        const ThumbnailSizes sizes = thumbnailSizes(c.units);
        EXPECT_EQ(sizes.smallImage, c.smallImage) << c.units.width() << "x" << c.units.height();
        EXPECT_EQ(sizes.window, c.window);
        EXPECT_EQ(sizes.holder, sizes.window - QSize(20, 20));
    }
}

// 96 pixels at 96 per inch is one inch, 2540 hundredths of a millimetre; 4000 pixels give
// 105833.3, kept as 105833.
TEST(PictureUnits, HundredthsOfAMillimetreAtTheGivenResolution) {
    EXPECT_EQ(pictureUnits({96, 48}, 96.0), QSize(2540, 1270));
    EXPECT_EQ(pictureUnits({4000, 3000}, 96.0), QSize(105833, 79375));
}

} // namespace
} // namespace ombrel::test
