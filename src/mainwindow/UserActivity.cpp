/*
 * Installs an application-wide event filter on construction and removes it on destruction. Each
 * key, shortcut, mouse press, double-click, move or wheel event marks activity on the idle timer.
 * Events are never consumed: the base eventFilter returns false, so they go on to their targets.
 */
#include "mainwindow/UserActivity.h"

#include <QApplication>
#include <QEvent>

#include "mainwindow/IdleTimer.h"

namespace ombrel {

UserActivity::UserActivity(IdleTimer& idle, QObject* parent) : QObject(parent), idle_(idle) {
    // Installed on the application object, so events for every window and dialog pass through this
    // filter.
    qApp->installEventFilter(this);
}

UserActivity::~UserActivity() {
    qApp->removeEventFilter(this);
}

bool UserActivity::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: // a key that triggers a shortcut arrives as this alone
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        idle_.markActivity();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ombrel
