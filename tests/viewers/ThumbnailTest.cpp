// The thumbnail preview while "Show Thumbnails" is on: its size, its place, the follow mode
// and the clicks on its images.
#include "ViewerTestSupport.h"
#include "mainwindow/controls/Twips.h"
#include "viewers/ViewerGeometry.h"

namespace ombrel::test {
namespace {

struct ThumbnailSetup {
    ViewerHarness h;
    QSize pictureSize{400, 300};
    ThumbnailSetup() {
        h.picture("big.png", pictureSize);
        h.file(QStringLiteral("notes.txt"), QByteArray(64, 'n'));
        h.start();
        h.trigger("mnuThumbnails");
    }
    ThumbnailWindow* window() const { return partOf<Thumbnails>(*h.window, "thumbnails")->window(); }
    Thumbnails* thumbnails() const { return partOf<Thumbnails>(*h.window, "thumbnails"); }
};

TEST(Thumbnail, SelectingAPictureShowsItReducedBesideThePanel) {
    ThumbnailSetup s;
    s.h.clickEntry(QStringLiteral("big.png"));
    ThumbnailWindow* window = s.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    const MainWindow& w = *s.h.window;
    const ThumbnailSizes twips = thumbnailSizes(pictureUnits(s.pictureSize, w.logicalDpiX()));
    EXPECT_EQ(window->size(),
              QSize(twipsToPixels(twips.window.width(), &w), twipsToPixels(twips.window.height(), &w)));
    EXPECT_EQ(window->smallImage()->size(), QSize(twipsToPixels(twips.smallImage.width(), &w),
                                                  twipsToPixels(twips.smallImage.height(), &w)));
    EXPECT_TRUE(window->smallImage()->isVisible());
    EXPECT_FALSE(window->largeImage()->isVisible());
    EXPECT_EQ(window->largeImage()->size(), s.pictureSize);
    // To the right of the side panel, over the picture area.
    const QPoint areaTopLeft = childAreaOf(w)->viewport()->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(window->x(), areaTopLeft.x() + twipsToPixels(600, &w));
}

// Picking an entry first hides the preview; taking one out of the selection refreshes it,
// and a file that is no picture then leaves it as it was.
TEST(Thumbnail, PickingHidesItAndANonPictureLeavesItAsItWas) {
    ThumbnailSetup s;
    s.h.clickEntry(QStringLiteral("big.png"));
    ThumbnailWindow* window = s.window();
    ASSERT_NE(window, nullptr);
    const QRect before = window->geometry();
    s.h.clickEntry(QStringLiteral("notes.txt"));
    EXPECT_FALSE(window->isVisible());
    s.h.clickEntry(QStringLiteral("big.png")); // out of the selection: shown again
    EXPECT_TRUE(window->isVisible());
    s.h.clickEntry(QStringLiteral("notes.txt")); // out too, no picture: unchanged
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->geometry(), before);

    s.h.trigger("mnuThumbnails");
    EXPECT_FALSE(window->isVisible());
    // Off: picking shows nothing.
    s.h.clickEntry(QStringLiteral("big.png"));
    EXPECT_FALSE(window->isVisible());
}

TEST(Thumbnail, FollowModeStepsAndRemembersWhereItStopped) {
    ThumbnailSetup s;
    s.h.clickEntry(QStringLiteral("big.png"));
    ThumbnailWindow* window = s.window();
    ASSERT_NE(window, nullptr);
    Thumbnails* t = s.thumbnails();
    EXPECT_EQ(t->followMode(), QString());
    s.h.release(window->smallImage(), Qt::LeftButton);
    EXPECT_EQ(t->followMode(), QStringLiteral("move"));
    window->move(123, 77);
    s.h.release(window->smallImage(), Qt::LeftButton);
    EXPECT_EQ(t->followMode(), QStringLiteral("stop"));
    const MainWindow& w = *s.h.window;
    EXPECT_EQ(t->rememberedPosition(), QString::number(pixelsToTwips(123, &w)) + QLatin1Char(',') +
                                           QString::number(pixelsToTwips(77, &w)));
    s.h.release(window->smallImage(), Qt::LeftButton);
    EXPECT_EQ(t->followMode(), QStringLiteral("move"));
    s.h.release(window->smallImage(), Qt::LeftButton);
    EXPECT_EQ(t->followMode(), QStringLiteral("stop"));

    // The next preview comes up at the remembered place.
    window->move(400, 400);
    s.h.clickEntry(QStringLiteral("big.png")); // deselect refreshes the preview
    EXPECT_EQ(window->pos(), QPoint(123, 77));
}

TEST(Thumbnail, PointerMovesOverTheWindowMoveItWhileFollowing) {
    ThumbnailSetup s;
    s.h.clickEntry(QStringLiteral("big.png"));
    ThumbnailWindow* window = s.window();
    ASSERT_NE(window, nullptr);
    s.h.release(window->smallImage(), Qt::LeftButton); // "move"
    QWidget* area = childAreaOf(*s.h.window)->viewport();
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 40), QPointF(area->mapToGlobal(QPoint(30, 40))),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &move);
    EXPECT_EQ(window->pos(), area->mapToGlobal(QPoint(30, 40)));
}

TEST(Thumbnail, RightClickShowsTheLargeImageWhoseClickHidesTheWindow) {
    ThumbnailSetup s;
    s.h.clickEntry(QStringLiteral("big.png"));
    ThumbnailWindow* window = s.window();
    ASSERT_NE(window, nullptr);
    s.h.release(window->smallImage(), Qt::RightButton);
    EXPECT_FALSE(window->smallImage()->isVisible());
    EXPECT_TRUE(window->largeImage()->isVisible());
    // A click on the holder brings the small image back.
    QTest::mouseClick(window->holder(), Qt::LeftButton, {}, QPoint(0, 0));
    EXPECT_TRUE(window->smallImage()->isVisible());
    EXPECT_FALSE(window->largeImage()->isVisible());
    s.h.release(window->smallImage(), Qt::RightButton);
    s.h.release(window->largeImage(), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
}

} // namespace
} // namespace ombrel::test
