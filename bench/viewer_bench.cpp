// Times opening a picture window on a 12-megapixel JPEG against QImageReader decoding the
// same file alone, in the same run, and prints the ratio (bound: 2). The window is shown and
// painted before the clock stops. Exits 1 when the bound is missed, 2 when it cannot run.

#include <chrono>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "engine/PictureCheck.h"
#include "support/Timing.h"
#include "viewers/PictureDecode.h"
#include "viewers/PictureWindow.h"

using namespace ombrel;
using namespace ombrel::bench;

namespace {

constexpr double kMaxRatio = 2.0;
constexpr int kRuns = 7;

// A photo-like picture: smooth gradients with some grain, so the JPEG is of a camera's size.
bool writePhoto(const QString& path) {
    QImage image(4000, 3000, QImage::Format_RGB32);
    QRandomGenerator grain(12);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int noise = int(grain.bounded(24u));
            line[x] = qRgb((x / 16 + noise) & 0xFF, (y / 12 + noise) & 0xFF, ((x + y) / 28 + noise) & 0xFF);
        }
    }
    return image.save(path, "JPG", 90);
}

double timeReader(const QString& path) {
    const auto start = std::chrono::steady_clock::now();
    QImageReader reader(path);
    const QImage image = reader.read();
    const double seconds = secondsOf(start);
    return image.isNull() ? -1 : seconds;
}

// What ShowPictureFile does for a free window: the first-bytes check, the decode from memory,
// the window at the picture's size (as far as the screen allows), shown and painted.
double timeWindow(const QString& path) {
    const auto start = std::chrono::steady_clock::now();
    if (!isPictureFile(path)) {
        return -1;
    }
    const DecodedPicture picture = decodePictureFile(path);
    if (!picture.ok()) {
        return -1;
    }
    auto* window = new PictureWindow(picture.image, {});
    window->resize(picture.image.size().boundedTo(QSize(1920, 1080)));
    window->show();
    window->repaint();
    QCoreApplication::processEvents();
    const double seconds = secondsOf(start);
    window->close();
    QCoreApplication::processEvents();
    return seconds;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QTemporaryDir scratch;
    const QString photo = scratch.path() + QStringLiteral("/photo.jpg");
    if (!scratch.isValid() || !writePhoto(photo)) {
        std::fprintf(stderr, "cannot write the test picture\n");
        return kCannotRun;
    }
    std::printf("12-megapixel JPEG (4000 x 3000), %lld KiB, %d runs each\n",
                static_cast<long long>(QFileInfo(photo).size() / 1024), kRuns);
    // One uncounted round each warms the caches and loads the plug-in.
    timeReader(photo);
    timeWindow(photo);
    std::vector<double> reader;
    std::vector<double> window;
    for (int run = 0; run < kRuns; ++run) {
        reader.push_back(timeReader(photo));
        window.push_back(timeWindow(photo));
        if (reader.back() < 0 || window.back() < 0) {
            std::fprintf(stderr, "the picture could not be decoded\n");
            return kCannotRun;
        }
    }
    const double plain = median(reader);
    const double shown = median(window);
    std::printf("  QImageReader decode   %.3f s (median)\n", plain);
    std::printf("  picture window open   %.3f s (median)\n", shown);
    const double ratio = shown / plain;
    std::printf("  ratio window/reader   %.2f (bound %.1f) %s\n", ratio, kMaxRatio,
                ratio <= kMaxRatio ? "ok" : "MISSED");
    return ratio <= kMaxRatio ? kPassed : kBoundMissed;
}
