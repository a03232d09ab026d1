#include "cli/PasswordInput.h"

#include <array>
#include <csignal>
#include <istream>
#include <ostream>
#include <termios.h>
#include <unistd.h>

#include "cli/CliIo.h"
#include "engine/SecureBytes.h"

namespace ombrel::cli {
namespace {

termios savedTerminal{};
volatile std::sig_atomic_t echoIsOff = 0;

// The signals that end the program by default and can come while it waits at the prompt:
// Ctrl+C, Ctrl+\, a hang-up and kill.
constexpr std::array kEndingSignals{SIGINT, SIGQUIT, SIGHUP, SIGTERM};

// Ending while echo is off would leave the terminal mute: put it back, then end as the
// signal would have.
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
        for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
            previous_[i] = std::signal(kEndingSignals[i], restoreEchoAndEnd);
            if (previous_[i] == SIG_IGN) { // ignored (nohup): it does not end the program
                std::signal(kEndingSignals[i], SIG_IGN);
            }
        }
        termios quiet = savedTerminal;
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        echoIsOff = 1; // before the change, so that a signal right after it still undoes it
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
        for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
            std::signal(kEndingSignals[i], previous_[i]);
        }
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    using Handler = void (*)(int);
    std::array<Handler, kEndingSignals.size()> previous_{};
    bool active_ = false;
};

struct LineRead {
    std::size_t length = 0;
    bool any = false;     // a byte came before the input ended
    bool tooLong = false; // the line did not fit; reading stopped there
};

// Reads up to the line end into the buffer; never more than one byte past its size, so an
// endless input (/dev/zero) costs nothing.
LineRead readLine(std::istream& in, std::array<char, kMaxPasswordBytes>& line) {
    LineRead read;
    for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
        read.any = true;
        if (c == '\n') {
            break;
        }
        if (read.length == line.size()) {
            read.tooLong = true;
            break;
        }
        line[read.length++] = static_cast<char>(c);
    }
    return read;
}

} // namespace

PasswordLine readPassword(CliIo& io, EmptyPassword empty) {
    PasswordLine result;
    const bool emptyMeansNone = empty == EmptyPassword::MeansNone;
    if (io.inWasClosed) {
        if (!emptyMeansNone) {
            result.error = QStringLiteral("No password on standard input");
        }
        return result;
    }
    std::array<char, kMaxPasswordBytes> line{};
    LineRead read;
    if (io.inIsTerminal) {
        io.err << (emptyMeansNone ? "Password (empty for none): " : "Password: ") << std::flush;
        EchoOff quiet;
        read = readLine(io.in, line);
        io.err << '\n';
    } else {
        read = readLine(io.in, line);
    }
    std::size_t length = read.length;
    if (length > 0 && line[length - 1] == '\r') {
        --length;
    }
    result.password = QString::fromLocal8Bit(line.data(), static_cast<qsizetype>(length));
    wipeMemory(line.data(), line.size());
    if (read.tooLong) {
        result.error = QStringLiteral("The password line is longer than %1 bytes").arg(kMaxPasswordBytes);
    } else if (!read.any && !emptyMeansNone) {
        result.error = QStringLiteral("No password on standard input");
    } else if (result.password.isEmpty() && !emptyMeansNone) {
        result.error = QStringLiteral("Please enter a password");
    }
    if (!result.error.isEmpty()) {
        wipe(result.password);
    }
    return result;
}

} // namespace ombrel::cli
