#pragma once

#include <QString>
#include <QStringList>

namespace ombrel::bench {

struct ChildRun {
    bool started = false;
    int exitCode = -1; // -1 when killed by a signal
    double seconds = 0;
    double cpuSeconds = 0;   // user and system time of the child, from wait4()
    qint64 peakRssBytes = 0; // the child's own peak resident set, from wait4()

    bool succeeded() const { return started && exitCode == 0; }
};

// Runs program with arguments, waits for it and reports its wall time and peak memory.
// With stdoutPath set, the child's standard output goes to that file.
ChildRun runChild(const QString& program, const QStringList& arguments, const QString& stdoutPath = {});

// Runs one operation in a fresh copy of this program (`--child MODE --dir SCRATCH FILE`). The
// child prints its output path and its own peak resident set on two lines of stdout; the path
// comes back in output.
ChildRun runOperationChild(const QString& mode, const QString& file, const QString& scratch, QString& output);

// In such a child: prints output and this process's peak resident set, as runOperationChild reads them.
void reportToParent(const QString& output);

} // namespace ombrel::bench
