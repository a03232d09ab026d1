/*
 * Gives command-line tests a fixture that runs the command line in the test's own process against
 * a fresh TempHome. Each run feeds a string or stream as standard input and keeps standard output
 * and error in memory. Output is split into lines with empty ones dropped. Helpers build paths in
 * the home's work folder and the program's Data and UData folders.
 */
#pragma once

#include <gtest/gtest.h>

#include <sstream>

#include <QString>
#include <QStringList>

#include "cli/CliIo.h"
#include "cli/CommandLineRun.h"
#include "support/TempHome.h"

namespace ombrel::test {

struct CliRun {
    int status;
    QStringList out;
    QString err;
};

class CommandLine : public ::testing::Test {
protected:
    // The default input is one password line, so a run that asks for a password gets one.
    CliRun run(const QStringList& arguments, const std::string& input = "secret\n") {
        std::istringstream in(input);
        return run(arguments, in);
    }
    CliRun run(const QStringList& arguments, std::istream& in) {
        std::ostringstream out;
        std::ostringstream err;
        cli::CliIo io{in, out, err, false, false};
        const int status = cli::runCli(arguments, io);
        QStringList lines = QString::fromStdString(out.str()).split(QLatin1Char('\n'));
        lines.removeAll(QString());
        return {status, lines, QString::fromStdString(err.str())};
    }
    QString file(const QString& name, const QByteArray& bytes) {
        return writeFile(home.work() + QLatin1Char('/') + name, bytes);
    }
    QString data(const QString& name) const { return home.root() + QStringLiteral("/Data/") + name; }
    QString udata(const QString& name) const { return home.root() + QStringLiteral("/UData/") + name; }

    TempHome home;
};

// The real executable, for what only a separate process shows (descriptors, signals).
inline QString ombrelExecutable() {
    return QStringLiteral(OMBREL_BINARY_DIR "/src/app/ombrel");
}

} // namespace ombrel::test
