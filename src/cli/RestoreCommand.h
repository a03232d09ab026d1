#pragma once

#include "cli/ProtectedFileCommand.h"

namespace ombrel::cli {

// "ombrel restore FILE...": each protected file is restored into UData, or to --output.
// An existing file is never replaced.
class RestoreCommand : public ProtectedFileCommand {
public:
    RestoreCommand();

    QString synopsis() const override;

protected:
    QList<QCommandLineOption> options() const override;
    QString takeArguments(const QCommandLineParser& parser) override;
    bool processFile(CliSession& session, const QString& path, CliIo& io,
                     TerminalProgress& progress) override;

private:
    QString targetFor(const CliSession& session, const QString& path, const QString& extension) const;

    QString output_;
};

} // namespace ombrel::cli
