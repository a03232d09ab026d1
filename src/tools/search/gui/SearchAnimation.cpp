/*
 * Draws a 32-pixel magnifying glass in two mirrored frames and swaps them on a timer while a
 * search runs. Both frames are painted once, in the constructor, in the palette's text colour at
 * that time. start() shows the label and starts the timer; stop() stops the timer and hides the
 * label. Each tick toggles frame_ between 0 and 1 and shows that pixmap.
 */
#include "tools/search/gui/SearchAnimation.h"

#include <QPainter>
#include <QPalette>

namespace ombrel {
namespace {

constexpr int kSize = 32;

// A magnifying glass, its handle pointing one way or the other.
QPixmap magnifier(const QColor& ink, bool handleLeft) {
    QPixmap picture(kSize, kSize);
    // The background is transparent, so only the glass and handle show over the window.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 3));
    // The lens centre moves 6 pixels to the side opposite the handle, so the whole glass stays
    // within 32 pixels.
    const QPointF centre(handleLeft ? 19 : 13, 13);
    painter.drawEllipse(centre, 8, 8);
    painter.setPen(QPen(ink, 4, Qt::SolidLine, Qt::RoundCap));
    // The handle runs diagonally from the lens edge to a corner 8 pixels further on each axis, for
    // example (19,19) to (27,27) when the handle points right.
    painter.drawLine(handleLeft ? QPointF(13, 19) : QPointF(19, 19),
                     handleLeft ? QPointF(5, 27) : QPointF(27, 27));
    return picture;
}

} // namespace

SearchAnimation::SearchAnimation(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("picAnimation"));
    const QColor ink = palette().color(QPalette::WindowText);
    frames_[0] = magnifier(ink, false);
    frames_[1] = magnifier(ink, true);
    setFixedSize(kSize, kSize);
    setPixmap(frames_[0]);
    timer_.setInterval(kIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &SearchAnimation::nextFrame);
    // The widget is hidden until start(), so it shows only during a search.
    hide();
}

void SearchAnimation::start() {
    show();
    timer_.start();
}

// frame_ is not reset here, so the next start continues from the frame last shown.
void SearchAnimation::stop() {
    timer_.stop();
    hide();
}

void SearchAnimation::nextFrame() {
    // Subtracting from 1 toggles 0 to 1 and back.
    frame_ = 1 - frame_;
    setPixmap(frames_[frame_]);
}

} // namespace ombrel
