#include "mainwindow/IdleTimer.h"

#include <QAction>
#include <QTime>

#include "platform/Clock.h"

#include "mainwindow/Session.h"

namespace ombrel {

IdleTimer::IdleTimer(Session& session, const Clock& clock, const QAction* monitorEntry, QObject* parent)
    : QObject(parent), session_(session), clock_(clock), monitorEntry_(monitorEntry) {
    timer_.setInterval(kIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &IdleTimer::tick);
}

void IdleTimer::markActivity() {
    // "hh:mm:ss", as IdleSince holds it.
    session_.setIdleSince(clock_.now().time().toString(QStringLiteral("hh:mm:ss")));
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
