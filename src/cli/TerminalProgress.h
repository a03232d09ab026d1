#pragma once

#include "engine/Progress.h"

namespace ombrel::cli {

struct CliIo;

// Status-log lines to standard output; on a terminal a progress line on standard error.
// An interrupt (Ctrl+C), a termination, a hang-up or a closed output pipe becomes an abort
// request, so no half-written file is left behind.
class TerminalProgress : public ProgressSink {
public:
    explicit TerminalProgress(CliIo& io);
    ~TerminalProgress() override;
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    void showProgress(int percent) override;
    void logStatus(const QString& line) override;
    PollResult poll() override;
    static bool interrupted();

private:
    void clearProgressLine();

    CliIo& io_;
    bool lineShown_ = false;
};

} // namespace ombrel::cli
