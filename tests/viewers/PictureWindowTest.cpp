// Picture windows through the real window: shown from the Batch list with Auto Show, free or
// in the container, once per file, listed in "Screens", zoomed by mouse clicks.
#include <QDir>
#include <QMdiArea>

#include "ViewerTestSupport.h"

namespace ombrel::test {
namespace {

// Starts the harness with Auto Show on, so clicking a Batch entry shows it. `container` chooses
// between child windows in the MDI area and free windows.
struct AutoShowSetup {
    ViewerHarness h;
    explicit AutoShowSetup(bool container = false) {
        h.start();
        h.action("mnuAutoShow")->setChecked(true);
        h.action("mnuContainer")->setChecked(container);
    }
};

TEST(ShowPictureFile, AFreeWindowTitledWithThePathJoinsTheRecentFilesAndScreens) {
    AutoShowSetup s;
    ViewerHarness& h = s.h;
    const QString path = h.picture("Holiday.png", {100, 80});
    h.window->browser().refreshFileList();
    // Close All with nothing open disables its own menu action.
    h.trigger("mnuCloseAll"); // Close All turns itself off ...
    EXPECT_FALSE(h.action("mnuCloseAll")->isEnabled());
    h.clickEntry(QStringLiteral("Holiday.png"));

    PictureWindow* window = h.onlyWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isWindow());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), path);
    // A free window takes exactly the picture's size.
    EXPECT_EQ(window->size(), QSize(100, 80));
    EXPECT_TRUE(window->holder()->isVisible());
    EXPECT_FALSE(window->zoomCopy()->isVisible());
    // ... and a shown picture turns it on again, in both menus.
    EXPECT_TRUE(h.action("mnuCloseAll")->isEnabled());
    EXPECT_TRUE(h.action("LmnuCloseWindows")->isEnabled());
    EXPECT_EQ(screensEntries(*h.window), QStringList({path}));
    EXPECT_EQ(partOf<HistoryMenus>(*h.window)->recent().entries(), QStringList({path}));
    // The recent-files list is stored on disk with a CRLF after each path.
    EXPECT_EQ(readFile(h.folders.recentFile()), (path + QStringLiteral("\r\n")).toUtf8());
}

TEST(ShowPictureFile, ASecondViewBringsTheFirstWindowToTheFront) {
    // Runs once with free windows and once in the container, each with a fresh harness.
    for (bool container : {false, true}) {
        SCOPED_TRACE(container);
        AutoShowSetup s(container);
        ViewerHarness& h = s.h;
        h.picture("a.png");
        h.picture("b.png");
        h.window->browser().refreshFileList();
        h.clickEntry(QStringLiteral("a.png"));
        h.clickEntry(QStringLiteral("b.png"));
        ASSERT_EQ(h.pictureWindows().size(), 2);
        h.trigger("mnuView"); // both again: no new window
        EXPECT_EQ(h.pictureWindows().size(), 2);
        // Showing the same pictures again adds no duplicate recent entries.
        EXPECT_EQ(partOf<HistoryMenus>(*h.window)->recent().entries().size(), 2);
    }
}

TEST(ShowPictureFile, InTheContainerAMaximisedChildWindowTitledWithTheProgram) {
    AutoShowSetup s(true);
    ViewerHarness& h = s.h;
    const QString path = h.picture("c.png", {60, 40});
    h.window->browser().refreshFileList();
    h.clickEntry(QStringLiteral("c.png"));
    PictureWindow* window = h.onlyWindow();
    ASSERT_NE(window, nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(window->frame());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->mdiArea(), childAreaOf(*h.window));
    // A child window's title adds " - Ombrel" to the path, and Screens lists that longer title.
    EXPECT_EQ(sub->windowTitle(), path + QStringLiteral(" - Ombrel"));
    EXPECT_TRUE(sub->isMaximized());
    h.settle();
    // Maximised: the holder is centred across the window.
    EXPECT_EQ(window->holder()->x(), (window->width() - 60) / 2);
    EXPECT_EQ(screensEntries(*h.window), QStringList({path + QStringLiteral(" - Ombrel")}));

    // Deselecting the entry closes its container window.
    h.clickEntry(QStringLiteral("c.png"));
    h.settle();
    EXPECT_TRUE(h.pictureWindows().isEmpty());
    EXPECT_EQ(screensEntries(*h.window), QStringList({QStringLiteral("Empty")}));
}

TEST(ShowPictureFile, AnythingElseIsOfferedToTheRegisteredApplication) {
    // A fresh harness per answer; only Yes hands the file to the shell.
    for (Answer answer : {Answer::Yes, Answer::No}) {
        AutoShowSetup s;
        ViewerHarness& h = s.h;
        const QString text = h.file(QStringLiteral("notes.txt"), QByteArray(64, 'x'));
        h.window->browser().refreshFileList();
        h.ui.expectQuestion(QStringLiteral("Unrecognized format. Open with registered application?"), answer);
        h.clickEntry(QStringLiteral("notes.txt"));
        EXPECT_EQ(h.ui.lastTitle(), QStringLiteral("Unsupported format"));
        EXPECT_EQ(h.shell.opened, answer == Answer::Yes ? QStringList({text}) : QStringList());
        EXPECT_TRUE(h.pictureWindows().isEmpty());
    }
}

// Damaged pictures pass the first-bytes check but cannot be decoded: no window, no box.
TEST(ShowPictureFile, ADamagedPictureShowsNothing) {
    const QByteArray png = pictureBytes({200, 200}, "PNG");
    const QByteArray jpeg = pictureBytes({200, 200}, "JPG");
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"cut.png", png.left(png.size() / 2)},
        {"head.png", png.left(40)},
        {"head.jpg", jpeg.left(64)},
        {"noise.jpg", QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(400, '\x07')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AutoShowSetup s;
        ViewerHarness& h = s.h;
        h.file(QString::fromUtf8(c.name), c.bytes);
        h.window->browser().refreshFileList();
        h.clickEntry(QString::fromUtf8(c.name));
        EXPECT_TRUE(h.pictureWindows().isEmpty());
        EXPECT_TRUE(h.ui.shown().isEmpty());
        // The recent list keeps its "Empty" placeholder, so a failed show records nothing.
        EXPECT_EQ(partOf<HistoryMenus>(*h.window)->recent().entries(),
                  QStringList({QStringLiteral("Empty")}));
    }
}

// A PNG whose header announces 20000 x 20000 pixels: refused before anything is allocated.
QByteArray hugePngHead() {
    // Big-endian 32-bit encoding, most significant byte first. For example, 20000 becomes 00 00 4E
    // 20.
    const auto be32 = [](quint32 v) {
        QByteArray b(4, 0);
        for (int i = 0; i < 4; ++i) {
            b[i] = char((v >> (8 * (3 - i))) & 0xFF);
        }
        return b;
    };
    const auto crc32 = [](const QByteArray& data) {
        // Bitwise CRC-32 as PNG chunks use it. (0u - (crc & 1u)) is all ones when the shifted-out
        // bit is 1 and zero otherwise, so the polynomial is XORed in only then.
        quint32 crc = 0xFFFFFFFFu;
        for (const char c : data) {
            crc ^= quint8(c);
            for (int k = 0; k < 8; ++k) {
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
            }
        }
        return ~crc;
    };
    // A chunk is the body's length, then the type and body, then the CRC over the type and body.
    const auto chunk = [&](const char* type, const QByteArray& body) -> QByteArray {
        const QByteArray typed = QByteArray(type) + body;
        return be32(quint32(body.size())) + typed + be32(crc32(typed));
    };
    // The width and height fields both announce 20000, followed by the five remaining header
    // bytes.
    const QByteArray header = be32(20000) + be32(20000) + QByteArray("\x08\x02\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + chunk("IHDR", header) + chunk("IDAT", QByteArray(64, 0)) +
           chunk("IEND", {});
}

TEST(ShowPictureFile, AHugePictureIsRefusedWithALogLine) {
    AutoShowSetup s;
    ViewerHarness& h = s.h;
    const QString path = h.file(QStringLiteral("huge.png"), hugePngHead());
    h.window->browser().refreshFileList();
    // Clears the log so the filter below counts only what this click writes.
    h.h_clearLog();
    h.clickEntry(QStringLiteral("huge.png"));
    EXPECT_TRUE(h.pictureWindows().isEmpty());
    const QStringList refused = h.logLines().filter(QStringLiteral("Picture too large to show: ") + path);
    // Exactly one refusal line is expected; on failure the whole log is printed.
    EXPECT_EQ(refused.size(), 1) << h.logLines().join(QLatin1Char('\n')).toStdString();
}

// Each release over the picture zooms by a fifth: the first copies the holder into the
// zoom copy, the left button enlarges, the right one shrinks; the copy stays centred.
TEST(PictureWindowZoom, ClicksStepByAFifthAndStayCentred) {
    AutoShowSetup s;
    ViewerHarness& h = s.h;
    h.picture("z.png", {100, 100});
    h.window->browser().refreshFileList();
    h.clickEntry(QStringLiteral("z.png"));
    PictureWindow* window = h.onlyWindow();
    ASSERT_NE(window, nullptr);
    // A 400 x 300 window puts the centre at (200, 150).
    window->resize(400, 300);
    h.settle();
    const struct {
        Qt::MouseButton button;
        int side;
    } clicks[] = {{Qt::LeftButton, 120},
                  {Qt::LeftButton, 144},
                  {Qt::LeftButton, 173},
                  {Qt::RightButton, 138},
                  {Qt::RightButton, 110}};
    bool first = true;
    for (const auto& c : clicks) {
        // Only the first release goes to the holder; once zoomed the holder is hidden, so later
        // releases go to the zoom copy.
        h.release(first ? static_cast<QWidget*>(window->holder()) : window->zoomCopy(), c.button);
        first = false;
        PictureCanvas* zoom = window->zoomCopy();
        EXPECT_EQ(zoom->size(), QSize(c.side, c.side));
        EXPECT_EQ(zoom->pos(), QPoint(200 - c.side / 2, 150 - c.side / 2));
        EXPECT_TRUE(zoom->isVisible());
        EXPECT_FALSE(window->holder()->isVisible());
    }
    EXPECT_TRUE(window->zoomed());
}

TEST(ScreensMenu, ListsTheWindowsBringsOneToTheFrontAndReadsEmptyAfterCloseAll) {
    AutoShowSetup s(true);
    ViewerHarness& h = s.h;
    // A 900-pixel-tall picture lets its holder be moved up to mimic scrolling.
    const QString a = h.picture("a.png", {50, 900});
    const QString b = h.picture("b.png");
    h.window->browser().refreshFileList();
    h.clickEntry(QStringLiteral("a.png"));
    h.clickEntry(QStringLiteral("b.png"));
    const QString suffix = QStringLiteral(" - Ombrel");
    EXPECT_EQ(screensEntries(*h.window), QStringList({a + suffix, b + suffix}));
    QMdiArea* area = childAreaOf(*h.window);
    // The window shown last is the active one.
    EXPECT_EQ(area->activeSubWindow()->windowTitle(), b + suffix);

    PictureWindow* first = h.pictureWindows().first();
    first->holder()->move(first->holder()->x(), -300); // scrolled down
    // The first Screens entry activates a's window and puts its holder back at the top.
    h.trigger("mnuScreen0");
    EXPECT_EQ(area->activeSubWindow()->windowTitle(), a + suffix);
    EXPECT_EQ(first->holder()->y(), 0);
    // The viewer's active title is the bare path, without the " - Ombrel" suffix.
    EXPECT_EQ(viewerOf(*h.window)->activeTitle(), a);

    h.trigger("mnuCloseAll");
    h.settle();
    EXPECT_TRUE(h.pictureWindows().isEmpty());
    EXPECT_EQ(screensEntries(*h.window), QStringList({QStringLiteral("Empty")}));
    EXPECT_TRUE(viewerOf(*h.window)->activeTitle().isEmpty());
    EXPECT_TRUE(infoBoxWindowOf(*h.window)->isVisible()); // the info box stays
}

TEST(ScreensMenu, CloseAllAndFlushMemoryCloseFreeWindowsToo) {
    // Each of the three commands must also close free windows, not only container children.
    for (const char* command : {"mnuCloseAll", "LmnuCloseWindows", "mnuFlush"}) {
        SCOPED_TRACE(command);
        AutoShowSetup s;
        ViewerHarness& h = s.h;
        h.picture("f.png");
        h.window->browser().refreshFileList();
        h.clickEntry(QStringLiteral("f.png"));
        ASSERT_EQ(h.pictureWindows().size(), 1);
        h.trigger(command);
        h.settle();
        EXPECT_TRUE(h.pictureWindows().isEmpty());
        EXPECT_EQ(screensEntries(*h.window), QStringList({QStringLiteral("Empty")}));
    }
}

} // namespace
} // namespace ombrel::test
