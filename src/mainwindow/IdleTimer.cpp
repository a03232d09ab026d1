#include "mainwindow/IdleTimer.h"

#include <QAction>
#include <QTime>

#include "mainwindow/WindowState.h"

namespace ombrel {

QString timeOfDayText() {
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
}

IdleTimer::IdleTimer(WindowState& state, const QAction* monitorEntry, QObject* parent)
    : QObject(parent), state_(state), monitorEntry_(monitorEntry) {
    timer_.setInterval(kIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &IdleTimer::tick);
}

void IdleTimer::markActivity() {
    state_.idleSince = timeOfDayText();
}

void IdleTimer::tick() {
    if (state_.live.defExt.isEmpty()) {
        state_.live.defExt = QStringLiteral("zor");
    }
    if (state_.disguiseActive) {
        // The way back from the disguise switches the timer on again.
        timer_.stop();
        return;
    }
    if (state_.idleSince.isEmpty()) {
        markActivity();
    }
    if (monitorEntry_ != nullptr && monitorEntry_->isChecked()) {
        Q_EMIT folderMonitoringDue();
    }
}

} // namespace ombrel
