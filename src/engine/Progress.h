#pragma once

#include <functional>

#include <QElapsedTimer>
#include <QString>

namespace ombrel {

class Clock;

// What the caller answers when a long operation asks whether to go on.
enum class PollResult {
    Continue,
    Abort,       // the user's abort request: stop, write nothing
    MonitorStop, // the folder monitor was told to stop: stop at once, write nothing
};

// How the engine reports while it works. The window shows it in the progress bar and the
// info box; the command line on a terminal line and standard output.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void showProgress(int percent) = 0;
    virtual void logStatus(const QString& line) = 0;
    // Lets the caller run its event loop; answers whether to go on.
    virtual PollResult poll() = 0;
};

// A sink that shows nothing and never stops: for callers that only want the result.
class SilentProgress : public ProgressSink {
public:
    void showProgress(int) override {}
    void logStatus(const QString&) override {}
    PollResult poll() override { return PollResult::Continue; }
};

// Seconds since midnight, as the time-of-day clock gives them.
using TimeOfDayClock = std::function<double()>;
double secondsSinceMidnight();

// "ETA: h:m:s" for the time between start and now, taken as one hundredth of the work.
QString etaText(double startSeconds, double nowSeconds);

// One operation's progress: passes percent changes on, logs the estimate of remaining
// time once, and polls the caller at most every few milliseconds.
class ProgressTracker {
public:
    explicit ProgressTracker(ProgressSink& sink, TimeOfDayClock clock = secondsSinceMidnight);
    // Takes the time of day from the clock.
    ProgressTracker(ProgressSink& sink, const Clock& clock);

    // Shows a percent without touching the estimate.
    void show(int percent);
    // A percent reached by the work itself: shown, and feeds the estimate of remaining time.
    void reach(int percent);
    void log(const QString& line) { sink_.logStatus(line); }
    // Polls the caller when enough time has passed since the last poll.
    PollResult pollIfDue();
    PollResult pollNow();
    PollResult stopReason() const { return stop_; }

    static constexpr int kPollIntervalMs = 16;

private:
    ProgressSink& sink_;
    TimeOfDayClock clock_;
    int shown_ = -1;
    double operationStart_;
    double start_ = 0;
    bool startTaken_ = false;
    bool etaShown_ = false;
    QElapsedTimer sincePoll_;
    PollResult stop_ = PollResult::Continue;
};

} // namespace ombrel
