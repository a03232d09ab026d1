#include "cli/PasswordInput.h"

#include <istream>
#include <ostream>
#include <string>
#include <termios.h>
#include <unistd.h>

#include "cli/CliIo.h"
#include "engine/SecureBytes.h"

namespace ombrel::cli {
namespace {

// Turns terminal echo off for its lifetime.
class EchoOff {
public:
    EchoOff() {
        if (tcgetattr(STDIN_FILENO, &saved_) == 0) {
            termios quiet = saved_;
            quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
            active_ = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
        }
    }
    ~EchoOff() {
        if (active_) {
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
        }
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    termios saved_{};
    bool active_ = false;
};

} // namespace

QString readPassword(CliIo& io) {
    std::string line;
    if (io.inIsTerminal) {
        io.err << "Password: " << std::flush;
        EchoOff quiet;
        std::getline(io.in, line);
        io.err << '\n';
    } else {
        std::getline(io.in, line);
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    QString password = QString::fromLocal8Bit(line.data(), static_cast<qsizetype>(line.size()));
    wipeMemory(line.data(), line.size());
    return password;
}

} // namespace ombrel::cli
