// The thumbnail preview while "Show Thumbnails" is on: its size, its place, the follow mode
// and the clicks on its images; the decoding away from the window's thread.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <QSignalSpy>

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
    // A click on a Batch entry, and the preview it asked for dealt with.
    void pick(const char* name) {
        QSignalSpy done(thumbnails(), &Thumbnails::previewDone);
        h.clickEntry(QString::fromUtf8(name));
        ASSERT_TRUE(!done.isEmpty() || done.wait());
    }
};

TEST(Thumbnail, SelectingAPictureShowsItReducedBesideThePanel) {
    ThumbnailSetup s;
    s.pick("big.png");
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
    // The large image stands centred in the holder at the picture's own size: of it, only
    // the middle the holder shows is decoded.
    const QSize holder = window->holder()->size();
    const QPoint at = centredIn(holder, s.pictureSize);
    EXPECT_EQ(window->largeImage()->geometry(),
              QRect(at, s.pictureSize).intersected(QRect(QPoint(0, 0), holder)));
    EXPECT_EQ(window->smallImage()->image().size(), window->smallImage()->size()); // decoded scaled
    // To the right of the side panel, over the picture area.
    const QPoint areaTopLeft = childAreaOf(w)->viewport()->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(window->x(), areaTopLeft.x() + twipsToPixels(600, &w));
}

// Picking an entry first hides the preview; taking one out of the selection refreshes it,
// and a file that is no picture then leaves it as it was.
TEST(Thumbnail, PickingHidesItAndANonPictureLeavesItAsItWas) {
    ThumbnailSetup s;
    s.pick("big.png");
    ThumbnailWindow* window = s.window();
    ASSERT_NE(window, nullptr);
    const QRect before = window->geometry();
    s.pick("notes.txt");
    EXPECT_FALSE(window->isVisible());
    s.pick("big.png"); // out of the selection: shown again
    EXPECT_TRUE(window->isVisible());
    s.pick("notes.txt"); // out too, no picture: unchanged
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->geometry(), before);

    s.h.trigger("mnuThumbnails");
    EXPECT_FALSE(window->isVisible());
    // Off: picking shows nothing.
    s.h.clickEntry(QStringLiteral("big.png"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(window->isVisible());

    // Switched off while a preview is being decoded: it does not show when it is ready.
    s.h.trigger("mnuThumbnails");
    QSignalSpy done(s.thumbnails(), &Thumbnails::previewDone);
    s.h.clickEntry(QStringLiteral("big.png"));
    s.h.trigger("mnuThumbnails");
    ASSERT_TRUE(!done.isEmpty() || done.wait());
    EXPECT_FALSE(window->isVisible());
}

TEST(Thumbnail, FollowModeStepsAndRemembersWhereItStopped) {
    ThumbnailSetup s;
    s.pick("big.png");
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
    s.pick("big.png"); // deselect refreshes the preview
    EXPECT_EQ(window->pos(), QPoint(123, 77));
}

TEST(Thumbnail, PointerMovesOverTheWindowMoveItWhileFollowing) {
    ThumbnailSetup s;
    s.pick("big.png");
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
    s.pick("big.png");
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

// Only what the preview shows is decoded: a picture too large to hold whole still gets its
// preview.
TEST(Thumbnail, APictureTooLargeToDecodeWholeIsPreviewedScaled) {
    ViewerHarness h;
    const QSize huge(8200, 8200); // more than the picture memory limit at four bytes a pixel
    {
        QImage gray(huge, QImage::Format_Grayscale8);
        gray.fill(90);
        ASSERT_TRUE(gray.save(h.work(QStringLiteral("huge.jpg")), "JPG"));
    }
    const MainWindow& w = h.start();
    h.trigger("mnuThumbnails");
    Thumbnails* thumbnails = partOf<Thumbnails>(w, "thumbnails");
    QSignalSpy done(thumbnails, &Thumbnails::previewDone);
    h.clickEntry(QStringLiteral("huge.jpg"));
    ASSERT_TRUE(!done.isEmpty() || done.wait());
    ThumbnailWindow* window = thumbnails->window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    const ThumbnailSizes twips = thumbnailSizes(pictureUnits(huge, w.logicalDpiX()));
    EXPECT_EQ(window->smallImage()->image().size(), QSize(twipsToPixels(twips.smallImage.width(), &w),
                                                          twipsToPixels(twips.smallImage.height(), &w)));
    EXPECT_EQ(window->largeImage()->image().size(), window->holder()->size());
}

// Serves a picture through a named pipe, as a slow disk would, once the test lets it; until
// then whoever opens the pipe waits. Every opening gets the whole picture.
class SlowPicture {
public:
    SlowPicture(QString path, QByteArray bytes) : path_(std::move(path)), bytes_(std::move(bytes)) {
        ok_ = ::mkfifo(QFile::encodeName(path_).constData(), 0600) == 0;
        if (ok_) {
            server_ = std::thread([this] { serve(); });
        }
    }
    ~SlowPicture() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            let_ = true;
            ending_ = true;
        }
        changed_.notify_all();
        if (server_.joinable()) {
            // The server may wait for a reader: be one for a moment.
            const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_NONBLOCK);
            server_.join();
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
    bool ok() const { return ok_; }
    bool let() const { return let_; }
    void letThrough() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            let_ = true;
        }
        changed_.notify_all();
    }

private:
    void serve() {
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr); // a reader that stops early is no failure
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // Only a failsafe: a window that waits for the pipe is let go in the end, to fail.
            changed_.wait_for(lock, std::chrono::seconds(20), [this] { return let_.load(); });
            let_ = true;
        }
        for (;;) {
            const int fd = ::open(QFile::encodeName(path_).constData(), O_WRONLY);
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                if (ending_) {
                    if (fd >= 0) {
                        ::close(fd);
                    }
                    return;
                }
            }
            if (fd < 0) {
                return;
            }
            for (qsizetype done = 0; done < bytes_.size();) {
                const ssize_t n = ::write(fd, bytes_.constData() + done, size_t(bytes_.size() - done));
                if (n <= 0) {
                    break;
                }
                done += n;
            }
            ::close(fd);
        }
    }

    QString path_;
    QByteArray bytes_;
    bool ok_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::atomic<bool> let_{false};
    bool ending_ = false;
    std::thread server_;
};

// A picture that is slow to read never holds up the window: the preview comes when it has
// been read.
TEST(Thumbnail, APictureSlowToReadNeverHoldsUpTheWindow) {
    ThumbnailSetup s;
    SlowPicture slow(s.h.work(QStringLiteral("slow.png")), pictureBytes({400, 300}));
    ASSERT_TRUE(slow.ok());
    QSignalSpy done(s.thumbnails(), &Thumbnails::previewDone);
    s.thumbnails()->showThumbnail(s.h.work(QStringLiteral("slow.png")));
    EXPECT_FALSE(slow.let()) << "the window waited for the picture";
    slow.letThrough();
    ASSERT_TRUE(!done.isEmpty() || done.wait());
    ASSERT_NE(s.window(), nullptr);
    EXPECT_TRUE(s.window()->isVisible());
    EXPECT_FALSE(s.window()->smallImage()->image().isNull());
}

} // namespace
} // namespace ombrel::test
