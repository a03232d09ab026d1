/*
 * Keeps the run, engine, abort and close flags. beginRun() and endRun() emit changed(), and
 * endRun() also emits closeDue() once for a close requested meanwhile. EngineWork sets the busy
 * flag and the wait pointer for its own lifetime.
 */
#include "mainwindow/RunGuard.h"

#include <QApplication>

namespace ombrel {

void RunGuard::beginRun() {
    runUnderway_ = true;
    Q_EMIT changed();
}

void RunGuard::endRun() {
    runUnderway_ = false;
    Q_EMIT changed();
    if (closeRequested_) {
        closeRequested_ = false;
        Q_EMIT closeDue();
    }
}

void RunGuard::setAbortRequested(bool requested) {
    // Only an actual change is signalled, so repeating the same request emits nothing.
    if (abortRequested_ == requested) {
        return;
    }
    abortRequested_ = requested;
    Q_EMIT abortRequestChanged(requested);
}

void RunGuard::requestCloseAfterRun() {
    closeRequested_ = true;
    // Unlike requestAbort(), this sets the abort flag even when no file is in the engine.
    setAbortRequested(true);
}

RunGuard::EngineWork::EngineWork(RunGuard& guard) : guard_(guard) {
    guard_.engineBusy_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

RunGuard::EngineWork::~EngineWork() {
    QApplication::restoreOverrideCursor();
    guard_.engineBusy_ = false;
}

} // namespace ombrel
