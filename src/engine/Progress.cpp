/*
 * Tracks one operation's progress for a sink. show passes on only changed percents. reach also
 * starts timing at 0 % and logs one ETA at 1 %. The poll calls ask the sink at most every
 * kPollIntervalMs and keep any stop it gives.
 */
#include "engine/Progress.h"

#include <cmath>

#include <QTime>

#include "platform/Clock.h"

namespace ombrel {

double secondsSinceMidnight() {
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

// Example: 40 s elapsed gives 3960 s, which is 66 min, which is 1 h 6 min, shown unpadded as "ETA:
// 1:6:0".
QString etaText(double startSeconds, double nowSeconds) {
    // The time so far is one hundredth of the work, so 99 times that remains.
    long long seconds = std::llrint(std::nearbyint((nowSeconds - startSeconds) * 99.0));
    if (seconds < 0) {
        seconds = 0; // the clock passed midnight
    }
    long long minutes = 0;
    long long hours = 0;
    if (seconds >= 60) {
        minutes = seconds / 60;
        seconds -= minutes * 60;
    }
    if (minutes >= 60) {
        hours = minutes / 60;
        minutes -= hours * 60;
    }
    return QStringLiteral("ETA: %1:%2:%3").arg(hours).arg(minutes).arg(seconds);
}

ProgressTracker::ProgressTracker(ProgressSink& sink, TimeOfDayClock clock)
    : sink_(sink), clock_(std::move(clock)), operationStart_(clock_()) {
    sincePoll_.start();
}

ProgressTracker::ProgressTracker(ProgressSink& sink, const Clock& clock)
    : ProgressTracker(sink, [&clock] { return clock.now().time().msecsSinceStartOfDay() / 1000.0; }) {}

void ProgressTracker::show(int percent) {
    // shown_ starts at -1, so the first call reaches the sink even for 0.
    if (percent != shown_) {
        shown_ = percent;
        sink_.showProgress(percent);
    }
}

void ProgressTracker::reach(int percent) {
    show(percent);
    // Only the first 0 % sets the start, and the ETA is logged at most once, at the first 1 %.
    if (percent == 0 && !startTaken_) {
        start_ = clock_();
        startTaken_ = true;
    } else if (percent == 1 && !etaShown_) {
        // Work so small that it skipped 0 % starts timing at the operation's start.
        sink_.logStatus(etaText(startTaken_ ? start_ : operationStart_, clock_()));
        etaShown_ = true;
    }
}

PollResult ProgressTracker::pollIfDue() {
    // Between polls the last answer is returned without asking the sink.
    if (sincePoll_.elapsed() < kPollIntervalMs) {
        return stop_;
    }
    return pollNow();
}

PollResult ProgressTracker::pollNow() {
    sincePoll_.restart();
    // Once the sink has answered Abort or MonitorStop it is not asked again, and that answer holds
    // for the rest of the tracker's life.
    if (stop_ == PollResult::Continue) {
        stop_ = sink_.poll();
    }
    return stop_;
}

} // namespace ombrel
