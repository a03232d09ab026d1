/*
 * Runs the ombrel executable once per table row and checks the exit status, which stream got the
 * output and what it said. Each run is given "pw" and a newline on standard input, and then its
 * input is closed. That way a run that asked for a password still gets an answer and cannot wait
 * forever. Rows with status 0 match standard output against a pattern and need standard error
 * empty. Other rows need standard output empty and standard error starting with the expected text.
 * After all rows, the Data and UData folders under the fixture's home must hold no files.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include "cli/CliFixture.h"

using namespace ombrel;
using namespace ombrel::test;

// Arguments that cannot mean one thing are usage errors (status 2, the message and the
// usage lines on standard error, nothing done); help and version go to standard output.
TEST_F(CommandLine, AmbiguousArgumentsAreUsageErrorsAndHelpIsShown) {
    const QString plain = file(QStringLiteral("a.txt"), "a");
    const QString key = file(QStringLiteral("a.key"), "key text");
    // The usage text starts on a new line right after the message, so each expected error is the
    // message followed at once by the protect usage line.
    const QString usage = QStringLiteral("\nusage: ombrel protect ");
    // An empty QString placed after --output or --key-file is expected to count as a missing
    // value, not as an empty path.
    struct Case {
        QStringList arguments;
        int status;
        QString out; // a pattern standard output matches
        QString err; // a text standard error contains
    } cases[] = {
        {{QStringLiteral("restore"), QStringLiteral("--output"), QString(), plain},
         2,
         {},
         QStringLiteral("ombrel: --output needs a value") + usage},
        {{QStringLiteral("protect"), QStringLiteral("--key-file"), QString(), plain},
         2,
         {},
         QStringLiteral("ombrel: --key-file needs a value") + usage},
        {{QStringLiteral("protect"), QStringLiteral("--level"), QStringLiteral("Low"),
          QStringLiteral("--level"), QStringLiteral("Low"), plain},
         2,
         {},
         QStringLiteral("ombrel: --level is given more than once") + usage},
        {{QStringLiteral("protect"), QStringLiteral("--share"), plain, QStringLiteral("--share")},
         2,
         {},
         QStringLiteral("ombrel: --share is given more than once") + usage},
        {{QStringLiteral("restore"), QStringLiteral("--key-file"), key, QStringLiteral("--key-file"), key,
          plain},
         2,
         {},
         QStringLiteral("ombrel: --key-file is given more than once") + usage},
        {{QStringLiteral("protect"), QStringLiteral("--share"), QStringLiteral("--level"),
          QStringLiteral("High"), plain},
         2,
         {},
         QStringLiteral("ombrel: --share always works at level High; it does not take --level") + usage},
        {{QStringLiteral("protect"), QStringLiteral("--help")},
         0,
         QStringLiteral("^Usage: ombrel protect .*\n  --level <LEVEL> .*\n  --share .*FILE"),
         {}},
        {{QStringLiteral("restore"), plain, QStringLiteral("-h")},
         0,
         QStringLiteral("^Usage: ombrel restore .*\n  --output <PATH> "),
         {}},
        {{QStringLiteral("--help")},
         0,
         QStringLiteral("^usage: ombrel protect .*\nCommands:\n  protect .*\n  restore "),
         {}},
        {{QStringLiteral("--version")}, 0, QStringLiteral("^ombrel \\d+\\.\\d+\\.\\d+\n$"), {}},
    };
    for (const Case& c : cases) {
        // Names the failing row in gtest's output by its arguments joined with spaces.
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        QProcess process;
        process.start(ombrelExecutable(), c.arguments);
        ASSERT_TRUE(process.waitForStarted());
        process.write("pw\n");
        process.closeWriteChannel();
        // A 30-second bound, so a run that hangs fails this row instead of stalling the whole
        // test.
        ASSERT_TRUE(process.waitForFinished(30000));
        const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        EXPECT_EQ(process.exitCode(), c.status) << err.toStdString();
        if (c.status == 0) {
            EXPECT_TRUE(err.isEmpty()) << err.toStdString();
            // DotMatchesEverythingOption lets ".*" cross line ends, so a pattern such as
            // "\nCommands:\n  protect .*\n  restore " can skip any lines between the parts it
            // names.
            const QRegularExpression expected(c.out, QRegularExpression::DotMatchesEverythingOption);
            EXPECT_TRUE(expected.match(out).hasMatch()) << out.toStdString();
        } else {
            EXPECT_TRUE(out.isEmpty()) << out.toStdString();
            // Only the start of standard error is checked: the message and the first usage line,
            // not the rest of the usage text.
            EXPECT_TRUE(err.startsWith(c.err)) << err.toStdString();
        }
    }
    // Every row ran in the same home, so empty folders here show that no row, failing or not, left
    // a file behind.
    EXPECT_TRUE(QDir(home.root() + QStringLiteral("/Data")).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(home.root() + QStringLiteral("/UData")).entryList(QDir::Files).isEmpty());
}
