/*
 * Draws a 16-pixel round lamp in one colour per state and shows it on a fixed-size label with a
 * matching tool tip. setState records the state for state() and replaces the picture. The light
 * starts as Cleared.
 */
#include "mainwindow/controls/StatusLight.h"

#include <QPainter>
#include <QPixmap>

namespace ombrel {
namespace {

constexpr int kSize = 16;

QPixmap lamp(const QColor& colour) {
    QPixmap picture(kSize, kSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.setBrush(colour);
    // Inset by one pixel on each side so the one-pixel grey outline is not clipped at the pixmap's
    // edge.
    painter.drawEllipse(1, 1, kSize - 2, kSize - 2);
    return picture;
}

} // namespace

StatusLight::StatusLight(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("imgStatus"));
    // Four extra pixels leave a small margin around the 16-pixel lamp.
    setFixedSize(kSize + 4, kSize + 4);
    setState(State::Cleared);
}

void StatusLight::setState(State state) {
    state_ = state;
    // Each call draws a fresh pixmap for the new state.
    switch (state) {
    case State::Cleared:
        setPixmap(lamp(Qt::lightGray));
        setToolTip(QStringLiteral("Cleared"));
        break;
    case State::Done:
        setPixmap(lamp(QColor(0x2e, 0x9e, 0x44)));
        setToolTip(QStringLiteral("Done"));
        break;
    case State::Protected:
        setPixmap(lamp(QColor(0xc0, 0x39, 0x2b)));
        setToolTip(QStringLiteral("Protected file"));
        break;
    case State::Plain:
        setPixmap(lamp(QColor(0x2a, 0x7a, 0xc0)));
        setToolTip(QStringLiteral("Plain file"));
        break;
    }
}

} // namespace ombrel
