#include "cli/TerminalProgress.h"

#include <csignal>
#include <iostream>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/CliIo.h"

namespace ombrel::cli {
namespace {

volatile std::sig_atomic_t interruptRequested = 0;

extern "C" void onInterrupt(int) {
    interruptRequested = 1;
}

using Handler = void (*)(int);
Handler previousInt = SIG_DFL;
Handler previousTerm = SIG_DFL;
Handler previousHangUp = SIG_DFL;

// True when standard output is a pipe whose reading end has been closed.
bool outputPipeClosed() {
    struct stat info {};
    if (::fstat(STDOUT_FILENO, &info) != 0 || !S_ISFIFO(info.st_mode)) {
        return false;
    }
    pollfd out{STDOUT_FILENO, 0, 0};
    return ::poll(&out, 1, 0) == 1 && (out.revents & (POLLERR | POLLHUP)) != 0;
}

} // namespace

TerminalProgress::TerminalProgress(CliIo& io) : io_(io) {
    interruptRequested = 0;
    previousInt = std::signal(SIGINT, onInterrupt);
    previousTerm = std::signal(SIGTERM, onInterrupt);
    // A closed terminal ends the run as Ctrl+C does, cleaning up behind it.
    previousHangUp = std::signal(SIGHUP, onInterrupt);
}

TerminalProgress::~TerminalProgress() {
    clearProgressLine();
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    std::signal(SIGHUP, previousHangUp);
}

bool TerminalProgress::interrupted() {
    return interruptRequested != 0;
}

void TerminalProgress::showProgress(int percent) {
    if (!io_.errIsTerminal) {
        return;
    }
    io_.err << "\r" << percent << " %   " << std::flush;
    lineShown_ = true;
}

void TerminalProgress::clearProgressLine() {
    if (lineShown_) {
        io_.err << "\r          \r" << std::flush;
        lineShown_ = false;
    }
}

void TerminalProgress::logStatus(const QString& line) {
    clearProgressLine();
    io_.out << line.toStdString() << '\n' << std::flush;
    // Nobody reads the log any more (a closed pipe): stop as if interrupted.
    if (!io_.out) {
        interruptRequested = 1;
    }
}

PollResult TerminalProgress::poll() {
    // A reader that went away mid-file stops the run now, not at the next log line.
    if (&io_.out == &std::cout && outputPipeClosed()) {
        interruptRequested = 1;
    }
    return interrupted() ? PollResult::Abort : PollResult::Continue;
}

} // namespace ombrel::cli
