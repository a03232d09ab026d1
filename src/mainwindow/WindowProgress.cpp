/*
 * Turns the engine's progress calls into Qt signals that the frame connects to: log lines, the
 * percent, and whether the percent label is shown. poll lets pending events run, then turns the
 * run guard's abort flag into Abort or Continue.
 */
#include "mainwindow/WindowProgress.h"

#include <QCoreApplication>

#include "mainwindow/RunGuard.h"

namespace ombrel {

WindowProgress::WindowProgress(const RunGuard& guard, QObject* parent) : QObject(parent), guard_(guard) {}

void WindowProgress::logStatus(const QString& line) {
    Q_EMIT lineLogged(line);
}

void WindowProgress::showProgress(int percent) {
    Q_EMIT progressChanged(percent);
}

PollResult WindowProgress::poll() {
    // Events run before the guard is read, so an abort clicked during a long step is seen on this
    // very poll.
    QCoreApplication::processEvents();
    return guard_.abortRequested() ? PollResult::Abort : PollResult::Continue;
}

void WindowProgress::setPercentShown(bool shown) {
    Q_EMIT percentShownChanged(shown);
}

} // namespace ombrel
