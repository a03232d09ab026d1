#pragma once

#include <QObject>
#include <QTimer>

class QAction;

namespace ombrel {

class Clock;
class Session;

// The main window's 100 ms timer. Each tick puts back an empty protected-file extension,
// notes the time of the last user action and finishes a stopped folder monitor.
// Commands switch it off while they work (see IdlePause).
class IdleTimer : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 100;

    // monitorEntry: the "Folder Monitoring" menu entry, whose check mark asks for the finish.
    IdleTimer(Session& session, const Clock& clock, const QAction* monitorEntry, QObject* parent = nullptr);

    void start() { timer_.start(); }
    void stop() { timer_.stop(); }
    bool isActive() const { return timer_.isActive(); }
    // The user did something: IdleSince becomes the time of day now.
    void markActivity();
    void tick();

Q_SIGNALS:
    void folderMonitoringDue();

private:
    Session& session_;
    const Clock& clock_;
    const QAction* monitorEntry_;
    QTimer timer_;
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
