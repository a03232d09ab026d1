#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include "cli/CliFixture.h"

using namespace ombrel;
using namespace ombrel::test;

namespace {

// A pseudo-terminal: the program's standard input is its terminal side; the test reads the
// terminal's settings through the other side.
class PseudoTerminal {
public:
    PseudoTerminal() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0) {
            terminal_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
        }
    }
    ~PseudoTerminal() {
        for (const int fd : {terminal_, master_}) {
            if (fd >= 0) {
                close(fd);
            }
        }
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool isOpen() const { return terminal_ >= 0; }
    int terminal() const { return terminal_; }
    bool echoes() const {
        termios settings{};
        return tcgetattr(master_, &settings) == 0 && (settings.c_lflag & ECHO) != 0;
    }

private:
    int master_ = -1;
    int terminal_ = -1;
};

} // namespace

// A signal that ends the program while it waits for the password must not leave the
// terminal without echo.
TEST_F(CommandLine, SignalAtThePasswordPromptGivesTheEchoBack) {
    const QString plain = file(QStringLiteral("doc.txt"), "content");
    for (const int signal : {SIGINT, SIGQUIT, SIGHUP, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        PseudoTerminal terminal;
        ASSERT_TRUE(terminal.isOpen());
        ASSERT_TRUE(terminal.echoes());
        QProcess process;
        const int fd = terminal.terminal();
        process.setChildProcessModifier([fd] {
            dup2(fd, STDIN_FILENO);
            const rlimit noCore{0, 0}; // SIGQUIT would write a core file
            setrlimit(RLIMIT_CORE, &noCore);
        });
        process.start(ombrelExecutable(), {QStringLiteral("protect"), plain});
        ASSERT_TRUE(process.waitForStarted());
        const QDeadlineTimer deadline(20000);
        while (terminal.echoes() && !deadline.hasExpired()) {
            QThread::msleep(5);
        }
        ASSERT_FALSE(terminal.echoes()) << "the prompt never turned echo off";
        ::kill(static_cast<pid_t>(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(20000));
        EXPECT_EQ(process.exitStatus(), QProcess::CrashExit); // ended by the signal, as without us
        EXPECT_TRUE(terminal.echoes());
        EXPECT_TRUE(process.readAllStandardError().startsWith("Password: "));
    }
}
