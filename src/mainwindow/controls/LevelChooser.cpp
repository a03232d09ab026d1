/*
 * Shows the level in a centred, sunken label and turns a left or right mouse release into released
 * with that button; a release of any other button sends no signal.
 */
#include "mainwindow/controls/LevelChooser.h"

#include <QMouseEvent>

namespace ombrel {

LevelChooser::LevelChooser(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("lblLevel"));
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setToolTip(QStringLiteral("Security level: left click for the next, right click for the previous"));
}

void LevelChooser::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        Q_EMIT released(MouseButton::Left);
    } else if (event->button() == Qt::RightButton) {
        Q_EMIT released(MouseButton::Right);
    }
    // The base handler still runs for every button, so the label's usual release handling is kept.
    QLabel::mouseReleaseEvent(event);
}

} // namespace ombrel
