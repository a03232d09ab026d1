/*
 * Converts between twips and pixels using the vertical logical DPI of the given widget, or else of
 * the primary screen, or else 96.
 */
#include "mainwindow/controls/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ombrel {
namespace {

constexpr int kTwipsPerInch = 1440;

int logicalDpi(const QWidget* widget) {
    if (widget != nullptr) {
        return widget->logicalDpiY();
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? qRound(screen->logicalDotsPerInchY()) : 96;
}

} // namespace

int twipsToPixels(int twips, const QWidget* widget) {
    // Integer division truncates: 5000 twips at 96 dpi give 480000 / 1440 = 333 pixels.
    return twips * logicalDpi(widget) / kTwipsPerInch;
}

int pixelsToTwips(int pixels, const QWidget* widget) {
    // Multiplying first keeps precision, but truncation still loses a little: 333 pixels at 96 dpi
    // give 4995 twips, not 5000.
    return pixels * kTwipsPerInch / logicalDpi(widget);
}

} // namespace ombrel
