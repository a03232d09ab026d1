#pragma once

#include <QList>
#include <QStringList>

#include "engine/Progress.h"
#include "support/QtPrint.h"

namespace ombrel::test {

// Records what the engine reports; answers polls from a script (stop after N polls).
class RecordingSink : public ProgressSink {
public:
    void showProgress(int percent) override {
        percents << percent;
        events << QStringLiteral("%1 %").arg(percent);
    }
    void logStatus(const QString& line) override {
        log << line;
        events << line;
    }
    PollResult poll() override {
        ++polls;
        return (stopAfterPolls >= 0 && polls > stopAfterPolls) ? stopWith : PollResult::Continue;
    }

    QList<int> percents;
    QStringList log;
    QStringList events; // percents ("12 %") and log lines in the order they came
    int polls = 0;
    int stopAfterPolls = -1; // -1: never stop
    PollResult stopWith = PollResult::Abort;
};

} // namespace ombrel::test
