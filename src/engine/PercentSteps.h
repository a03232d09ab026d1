#pragma once

#include <QtGlobal>

#include "engine/Progress.h"

namespace ombrel {

// The percent a loop shows at 1-based position p: floor(factor * p / denominator).
inline int percentAt(qint64 position, int factor, qint64 denominator) {
    return static_cast<int>(static_cast<qint64>(factor) * position / denominator);
}

// The first position after `position` at which the percent changes.
inline qint64 nextPercentChange(qint64 position, int factor, qint64 denominator) {
    const qint64 next = percentAt(position, factor, denominator) + 1;
    return (next * denominator + factor - 1) / factor;
}

// Runs work(from, to) over positions first..last in chunks within which the shown percent
// stays the same, so that every percent a byte-by-byte loop would show is shown, in order,
// without paying per byte. Polls between chunks; false when the caller asked to stop.
// Whether a loop's percents time the estimate of remaining time: the file's loop does, the
// short key building before it only shows its progress.
enum class Estimate { Feed, Skip };

template <typename Work>
bool forEachPercentStep(qint64 first, qint64 last, int factor, qint64 denominator, ProgressTracker& tracker,
                        Work&& work, Estimate estimate = Estimate::Feed) {
    qint64 position = first;
    while (position <= last) {
        const int percent = percentAt(position, factor, denominator);
        if (estimate == Estimate::Feed) {
            tracker.reach(percent);
        } else {
            tracker.show(percent);
        }
        const qint64 chunkEnd = std::min(last, nextPercentChange(position, factor, denominator) - 1);
        work(position, chunkEnd);
        position = chunkEnd + 1;
        if (tracker.pollIfDue() != PollResult::Continue) {
            return false;
        }
    }
    return true;
}

} // namespace ombrel
