/*
 * Holds the values the commands share and announces their changes. Setters for inputs of the
 * action state emit changed(), and so does a change in the run guard, which is forwarded. The
 * level, light, monitor state and processed files have their own signals. Plain stores such as
 * setKeyFile and setSaveAsTarget emit nothing.
 */
#include "mainwindow/Session.h"

namespace ombrel {

Session::Session(QObject* parent) : QObject(parent) {
    // Forwarding the guard's signal lets listeners see a run starting or ending as they see any
    // other change.
    connect(&guard_, &RunGuard::changed, this, &Session::changed);
}

bool Session::selectFile(const QString& path) {
    // Duplicates are refused, so each path appears once.
    if (selected_.contains(path)) {
        return false;
    }
    selected_ << path;
    notify();
    return true;
}

void Session::deselectFile(const QString& path) {
    // removeAll returns how many entries it removed; when nothing was removed, nothing is emitted.
    if (selected_.removeAll(path) > 0) {
        notify();
    }
}

void Session::clearSelectedFiles() {
    // Emits even when the selection was already empty.
    selected_.clear();
    notify();
}

void Session::setCurrentLevel(const QString& level) {
    // Setting the same level again emits nothing.
    if (level_ == level) {
        return;
    }
    level_ = level;
    Q_EMIT levelChanged(level_);
}

void Session::setRecognised(const QString& extension, bool isProtected) {
    currentExt_ = extension;
    currentIsProtected_ = isProtected;
    // Recognition always sets the light, to either Protected or Plain, and does not emit
    // changed().
    setLight(isProtected ? FileLight::Protected : FileLight::Plain);
}

void Session::setRestoreEnabled(bool enabled) {
    restoreEnabled_ = enabled;
    notify();
}

void Session::setKeyFile(const QString& path, qint32 length) {
    keyFilePath_ = path;
    keyFileLength_ = length;
}

void Session::setSaveAsTarget(const QString& folder, const QString& filter) {
    saveAsFolder_ = folder;
    saveAsFilter_ = filter;
}

void Session::setViewCopyKept(bool kept) {
    viewCopyKept_ = kept;
    notify();
}

void Session::setEntryActionsHeld(bool held) {
    entryActionsHeld_ = held;
    notify();
}

void Session::setAfterRunHold(bool hold) {
    afterRunHold_ = hold;
    notify();
}

void Session::setCloseWindowsEnabled(bool enabled) {
    closeWindowsEnabled_ = enabled;
    notify();
}

void Session::setRecordsCommandUnderway(bool underway) {
    recordsCommandUnderway_ = underway;
    notify();
}

void Session::setLight(FileLight light) {
    light_ = light;
    // Emits even when the light is unchanged.
    Q_EMIT lightChanged(light);
}

void Session::setMonitorState(MonitorState state) {
    // An unchanged state emits neither signal.
    if (monitorState_ == state) {
        return;
    }
    monitorState_ = state;
    Q_EMIT monitorStateChanged(state);
    notify();
}

void Session::addProcessedFile(const QString& path) {
    // Nothing is stored here; the listeners keep the list.
    Q_EMIT processedFileAdded(path);
}

} // namespace ombrel
