#include "cli/TerminalProgress.h"

#include <csignal>
#include <ostream>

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

} // namespace

TerminalProgress::TerminalProgress(CliIo& io) : io_(io) {
    interruptRequested = 0;
    previousInt = std::signal(SIGINT, onInterrupt);
    previousTerm = std::signal(SIGTERM, onInterrupt);
}

TerminalProgress::~TerminalProgress() {
    clearProgressLine();
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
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
}

PollResult TerminalProgress::poll() {
    return interrupted() ? PollResult::Abort : PollResult::Continue;
}

} // namespace ombrel::cli
