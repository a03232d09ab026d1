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

PasswordLine readPassword(CliIo& io) {
    PasswordLine result;
    if (io.inWasClosed) {
        result.error = QStringLiteral("No password on standard input");
        return result;
    }
    std::array<char, kMaxPasswordBytes> line{};
    LineRead read;
    if (io.inIsTerminal) {
        io.err << "Password: " << std::flush;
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
    } else if (!read.any) {
        result.error = QStringLiteral("No password on standard input");
    } else if (result.password.isEmpty()) {
        result.error = QStringLiteral("Please enter a password");
    }
    if (!result.error.isEmpty()) {
        wipe(result.password);
    }
    return result;
}

} // namespace ombrel::cli
