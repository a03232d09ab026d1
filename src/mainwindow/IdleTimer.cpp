#include "mainwindow/IdleTimer.h"

#include "platform/Clock.h"

#include "mainwindow/Session.h"

namespace ombrel {

IdleTimer::IdleTimer(Session& session, const Clock& clock, QObject* parent)
    : QObject(parent), session_(session), clock_(clock) {
    timer_.setInterval(kIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &IdleTimer::tick);
}

void IdleTimer::markActivity() {
    session_.setIdleSince(clock_.monotonicMs());
}

void IdleTimer::tick() {
    if (session_.live().defExt.isEmpty()) {
        session_.live().defExt = QStringLiteral("zor");
    }
    if (session_.disguiseActive()) {
        stop(); // the way back from the disguise switches it on again
        return;
    }
    if (!session_.idleSince()) {
        markActivity();
    }
    const qint64 disguiseMs = qint64(session_.live().disguiseTimer) * 1000;
    if (disguiseMs > 0 && clock_.monotonicMs() - *session_.idleSince() >= disguiseMs) {
        Q_EMIT idleTimeUp();
        if (!isActive()) {
            return; // the disguise took over, or the program ended
        }
    }
    if (onlyForDialog_) {
        return; // the command that switched the timer off still holds the window
    }
    Q_EMIT ticked();
}

void IdleTimer::dialogWaitStarted() {
    // The count starts when the question appears, not at the last click before a long run.
    onlyForDialog_ = !isActive();
    markActivity();
    start();
}

void IdleTimer::dialogWaitEnded() {
    markActivity(); // the answer
    if (onlyForDialog_) {
        onlyForDialog_ = false;
        stop();
    }
}

} // namespace ombrel
