/*
 * Colours a side-panel title bar as selected or unselected and emits clicked on a left-button
 * release.
 */
#include "mainwindow/browser/PanelTitle.h"

#include <QMouseEvent>
#include <QPalette>

namespace ombrel {

PanelTitle::PanelTitle(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    // Without auto-fill a QLabel does not paint its Window colour, so the title's background would
    // not change.
    setAutoFillBackground(true);
    setActive(false);
}

void PanelTitle::setActive(bool active) {
    active_ = active;
    QPalette colours = palette();
    // The colours come from a fresh palette rather than palette(), so the colours set on an
    // earlier call do not feed back in.
    const QPalette system;
    colours.setColor(QPalette::Window, active ? system.color(QPalette::Active, QPalette::Highlight)
                                              : system.color(QPalette::Inactive, QPalette::Button));
    colours.setColor(QPalette::WindowText, active ? system.color(QPalette::Active, QPalette::HighlightedText)
                                                  : system.color(QPalette::Inactive, QPalette::ButtonText));
    setPalette(colours);
}

void PanelTitle::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        Q_EMIT clicked();
    }
    // The base handler still runs after the signal.
    QLabel::mouseReleaseEvent(event);
}

} // namespace ombrel
