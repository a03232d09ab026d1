#include "mainwindow/IdleTimer.h"

#include <QAction>
#include <QTime>

#include "mainwindow/Session.h"

namespace ombrel {

QString timeOfDayText() {
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
}

IdleTimer::IdleTimer(Session& session, const QAction* monitorEntry, QObject* parent)
    : QObject(parent), session_(session), monitorEntry_(monitorEntry) {
    timer_.setInterval(kIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &IdleTimer::tick);
}

void IdleTimer::markActivity() {
    session_.setIdleSince(timeOfDayText());
}

void IdleTimer::tick() {
    if (session_.live().defExt.isEmpty()) {
        session_.live().defExt = QStringLiteral("zor");
    }
    if (session_.idleSince().isEmpty()) {
        markActivity();
    }
    if (monitorEntry_ != nullptr && monitorEntry_->isChecked()) {
        Q_EMIT folderMonitoringDue();
    }
}

} // namespace ombrel
