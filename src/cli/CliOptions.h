#pragma once

#include <optional>

#include <QString>
#include <QStringList>

namespace ombrel::cli {

enum class Command { Protect, Restore };

struct CliOptions {
    Command command = Command::Protect;
    std::optional<QString> level;
    QString keyFile;
    std::optional<qint64> keyLength;
    bool share = false;
    QString output;
    QStringList files;
};

struct ParsedOptions {
    CliOptions options;
    QString error; // a usage error; empty when the arguments were fine
    bool ok() const { return error.isEmpty(); }
};

// Parses the arguments after the program name: the command, its options and the files.
ParsedOptions parseOptions(const QStringList& arguments);

QString usageText();

} // namespace ombrel::cli
