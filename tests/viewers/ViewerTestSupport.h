#pragma once

#include <QBuffer>
#include <QImage>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

#include "ProcessTestSupport.h"
#include "viewers/PictureCanvas.h"
#include "viewers/PictureViewer.h"
#include "viewers/PictureWindow.h"
#include "viewers/ThumbnailWindow.h"
#include "viewers/Thumbnails.h"

namespace ombrel::test {

// A picture of the given size in the given format ("PNG", "JPG", "BMP").
inline QByteArray pictureBytes(const QSize& size, const char* format = "PNG") {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

inline PictureViewer* viewerOf(const MainWindow& w) {
    return partOf<PictureViewer>(w, "pictureViewer");
}

inline QStringList screensEntries(const MainWindow& w) {
    QStringList texts;
    const QList<QAction*> entries = partOf<QMenu>(w, "mnuScreens")->actions();
    for (const QAction* entry : entries) {
        texts << entry->text();
    }
    return texts;
}

// The harness for viewing: pictures in the work folder, a password typed.
struct ViewerHarness : ProcessHarness {
    QString picture(const char* name, const QSize& size = {100, 100}, const char* format = "PNG") {
        return file(QString::fromUtf8(name), pictureBytes(size, format));
    }
    QList<PictureWindow*> pictureWindows() const { return viewerOf(*window)->windows(); }
    PictureWindow* onlyWindow() const {
        const QList<PictureWindow*> open = pictureWindows();
        EXPECT_EQ(open.size(), 1);
        return open.isEmpty() ? nullptr : open.first();
    }
    // Delivers what is already posted, the deletion of closed windows and layouts included:
    // what a few turns of the event loop do, without waiting for any time to pass.
    static void settle() {
        for (int turn = 0; turn < 3; ++turn) { // a delivered event may post the next one
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    void release(QWidget* canvas, Qt::MouseButton button) const {
        QTest::mouseClick(canvas, button, {}, QPoint(1, 1));
    }
};

} // namespace ombrel::test
