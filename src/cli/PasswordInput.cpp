#include "cli/PasswordInput.h"

#include <csignal>
#include <istream>
#include <ostream>
#include <string>
#include <termios.h>
#include <unistd.h>

#include "cli/CliIo.h"
#include "engine/SecureBytes.h"

namespace ombrel::cli {
namespace {

termios savedTerminal{};
volatile std::sig_atomic_t echoIsOff = 0;

// An interrupt while echo is off would leave the terminal mute: put it back, then end as
// the interrupt would have.
extern "C" void restoreEchoAndEnd(int signal) {
    if (echoIsOff != 0) {
        tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Turns terminal echo off for its lifetime.
class EchoOff {
public:
    EchoOff() {
        if (tcgetattr(STDIN_FILENO, &savedTerminal) != 0) {
            return;
        }
        previousInt_ = std::signal(SIGINT, restoreEchoAndEnd);
        previousTerm_ = std::signal(SIGTERM, restoreEchoAndEnd);
        termios quiet = savedTerminal;
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        echoIsOff = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0 ? 1 : 0;
        active_ = true;
    }
    ~EchoOff() {
        if (!active_) {
            return;
        }
        if (echoIsOff != 0) {
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTerminal);
            echoIsOff = 0;
        }
        std::signal(SIGINT, previousInt_);
        std::signal(SIGTERM, previousTerm_);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    using Handler = void (*)(int);
    Handler previousInt_ = SIG_DFL;
    Handler previousTerm_ = SIG_DFL;
    bool active_ = false;
};

} // namespace

PasswordLine readPassword(CliIo& io) {
    PasswordLine result;
    if (io.inWasClosed) {
        result.error = QStringLiteral("No password on standard input");
        return result;
    }
    std::string line;
    line.reserve(1024); // room for any sensible password, so growing leaves no copies behind
    bool gotLine = false;
    if (io.inIsTerminal) {
        io.err << "Password: " << std::flush;
        EchoOff quiet;
        gotLine = static_cast<bool>(std::getline(io.in, line));
        io.err << '\n';
    } else {
        gotLine = static_cast<bool>(std::getline(io.in, line));
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    result.password = QString::fromLocal8Bit(line.data(), static_cast<qsizetype>(line.size()));
    wipeMemory(line.data(), line.size());
    if (!gotLine) {
        result.error = QStringLiteral("No password on standard input");
    } else if (result.password.isEmpty()) {
        result.error = QStringLiteral("Please enter a password");
    }
    return result;
}

} // namespace ombrel::cli
