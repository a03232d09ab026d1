#pragma once

#include <QObject>
#include <QTimer>

#include "platform/OpenDialogs.h"

namespace ombrel {

class Clock;
class Session;

// The main window's 100 ms timer. Each tick puts back an empty protected-file extension,
// says when the user has left the program alone for the disguise time, and lets a stopped
// folder monitor finish. Idle time is counted on the monotonic clock, so neither midnight
// nor a changed system time stops the count. Commands switch it off while they work (see
// IdlePause); it switches itself off while the disguise stands in for the window. While a
// dialog waits for the user it runs whatever the command said, so that the disguise can come
// over the dialog; it then only counts the idle time.
class IdleTimer : public QObject, public OpenDialogs::Listener {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 100;

    IdleTimer(Session& session, const Clock& clock, QObject* parent = nullptr);

    void start() { timer_.start(); }
    void stop() { timer_.stop(); }
    bool isActive() const { return timer_.isActive(); }
    // The user did something: the idle count starts again.
    void markActivity();
    void tick();

    void dialogWaitStarted() override;
    void dialogWaitEnded() override;

Q_SIGNALS:
    // The live disguise time has passed without a user action.
    void idleTimeUp();
    // The end of a tick that left the timer running.
    void ticked();

private:
    Session& session_;
    const Clock& clock_;
    QTimer timer_;
    // The timer runs only because a dialog waits: it was off when the dialog opened.
    bool onlyForDialog_ = false;
};

// Switches the idle timer off for the life of a command; at its end notes the activity and
// switches the timer on again, whichever way the command ends.
class IdlePause {
public:
    explicit IdlePause(IdleTimer& timer) : timer_(timer) { timer_.stop(); }
    ~IdlePause() {
        timer_.markActivity();
        timer_.start();
    }
    IdlePause(const IdlePause&) = delete;
    IdlePause& operator=(const IdlePause&) = delete;

private:
    IdleTimer& timer_;
};

} // namespace ombrel
