/*
 * Parses a protect or restore command line into CliOptions, or returns a usage error naming the
 * first problem found. A hand-written loop walks the arguments, then checks test how the options
 * combine.
 */
#include "cli/CliOptions.h"

namespace ombrel::cli {
namespace {

ParsedOptions usageError(const QString& message) {
    ParsedOptions parsed;
    parsed.error = message;
    return parsed;
}

} // namespace

QString usageText() {
    return QStringLiteral(
        "usage: ombrel protect [--level LEVEL] [--key-file PATH [--key-length N]] [--share] FILE...\n"
        "       ombrel restore [--level LEVEL] [--key-file PATH [--key-length N]] [--share]\n"
        "                      [--output PATH] FILE...\n"
        "The password is read from the first line of standard input (asked for on a terminal).\n"
        "LEVEL: Low, Med, High, High+ with a password; High, Uigh, Vigh with a key file.\n");
}

ParsedOptions parseOptions(const QStringList& arguments) {
    if (arguments.isEmpty()) {
        return usageError(QStringLiteral("no command given"));
    }
    ParsedOptions parsed;
    CliOptions& o = parsed.options;
    const QString& command = arguments.first();
    if (command == QStringLiteral("protect")) {
        o.command = Command::Protect;
    } else if (command == QStringLiteral("restore")) {
        o.command = Command::Restore;
    } else {
        return usageError(QStringLiteral("unknown command '%1'").arg(command));
    }

    bool onlyFiles = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        const bool hasValue = i + 1 < arguments.size();
        // Only arguments starting with two dashes are options, so a single-dash word such as "-x"
        // is taken as a file; after "--" every word is a file.
        if (onlyFiles || !arg.startsWith(QStringLiteral("--"))) {
            o.files << arg;
        } else if (arg == QStringLiteral("--")) {
            onlyFiles = true;
        } else if (arg == QStringLiteral("--share")) {
            o.share = true;
        } else if (!hasValue) {
            return usageError(QStringLiteral("%1 needs a value").arg(arg));
        } else if (arg == QStringLiteral("--level")) {
            o.level = arguments.at(++i);
        } else if (arg == QStringLiteral("--key-file")) {
            o.keyFile = arguments.at(++i);
        } else if (arg == QStringLiteral("--key-length")) {
            bool ok = false;
            o.keyLength = arguments.at(++i).toLongLong(&ok);
            // The length must parse as a whole number from 1 to 2147483647, the largest 32-bit
            // signed value.
            if (!ok || *o.keyLength < 1 || *o.keyLength > 2147483647LL) {
                return usageError(QStringLiteral("--key-length takes a whole number of bytes"));
            }
        } else if (arg == QStringLiteral("--output") && o.command == Command::Restore) {
            o.output = arguments.at(++i);
        } else {
            return usageError(QStringLiteral("unknown option '%1'").arg(arg));
        }
    }
    if (o.files.isEmpty()) {
        return usageError(QStringLiteral("no file given"));
    }
    // These checks run after the loop, so they see every option wherever it stood: --key-length
    // needs --key-file, and --share excludes it.
    if (o.keyLength && o.keyFile.isEmpty()) {
        return usageError(QStringLiteral("--key-length goes with --key-file"));
    }
    if (o.share && !o.keyFile.isEmpty()) {
        return usageError(QStringLiteral("--share uses the share key; it does not take --key-file"));
    }
    if (!o.output.isEmpty() && o.files.size() != 1) {
        return usageError(QStringLiteral("--output takes exactly one file"));
    }
    return parsed;
}

} // namespace ombrel::cli
