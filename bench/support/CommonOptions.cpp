/*
 * Options and checks shared by the benchmarks' command lines: --runs defaults to "3", --dir has no
 * default, and an empty dir means the system temporary folder.
 */
#include "support/CommonOptions.h"

#include <QDir>

namespace ombrel::bench {

QCommandLineOption runsOption(const QString& description) {
    return {QStringLiteral("runs"), description, QStringLiteral("N"), QStringLiteral("3")};
}

QCommandLineOption dirOption() {
    return {QStringLiteral("dir"), QStringLiteral("Folder for the scratch files."), QStringLiteral("PATH")};
}

bool parseOrShowHelp(QCommandLineParser& parser, const QStringList& arguments, QString& error) {
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return false;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        // showHelp prints the help and exits the process with code 0, so a caller never gets true
        // after --help.
        parser.showHelp(0);
    }
    return true;
}

bool readRuns(const QString& text, int& runs, QString& error) {
    bool ok = false;
    runs = text.toInt(&ok);
    // "0", "1001" and non-numbers are all refused.
    if (!ok || runs < 1 || runs > 1000) {
        error = QStringLiteral("--runs needs a number from 1 to 1000");
        return false;
    }
    return true;
}

QString scratchParent(const QString& dir) {
    return dir.isEmpty() ? QDir::tempPath() : dir;
}

} // namespace ombrel::bench
