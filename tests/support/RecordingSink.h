#pragma once

#include <QList>
#include <QStringList>

#include "engine/Progress.h"
#include "support/QtPrint.h"

namespace ombrel::test {

// Records what the engine reports; answers polls from a script (stop after N polls).
class RecordingSink : public ProgressSink {
public:
    void showProgress(int percent) override { percents << percent; }
    void logStatus(const QString& line) override { log << line; }
    PollResult poll() override {
        ++polls;
        return (stopAfterPolls >= 0 && polls > stopAfterPolls) ? stopWith : PollResult::Continue;
    }

    QList<int> percents;
    QStringList log;
    int polls = 0;
    int stopAfterPolls = -1; // -1: never stop
    PollResult stopWith = PollResult::Abort;
};

} // namespace ombrel::test
