#pragma once

#include <QString>
#include <QStringList>

namespace ombrel::bench {

struct ChildRun {
    bool started = false;
    int exitCode = -1; // -1 when killed by a signal
    double seconds = 0;
    qint64 peakRssBytes = 0; // the child's own peak resident set, from wait4()

    bool succeeded() const { return started && exitCode == 0; }
};

// Runs program with arguments, waits for it and reports its wall time and peak memory.
// With stdoutPath set, the child's standard output goes to that file.
ChildRun runChild(const QString& program, const QStringList& arguments, const QString& stdoutPath = {});

} // namespace ombrel::bench
