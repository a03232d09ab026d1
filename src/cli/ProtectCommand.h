#pragma once

#include "cli/ProtectedFileCommand.h"

namespace ombrel::cli {

// "ombrel protect FILE...": each file is protected into Data, as the window's Protect does.
class ProtectCommand : public ProtectedFileCommand {
public:
    ProtectCommand();

    QString synopsis() const override;

protected:
    QList<QCommandLineOption> options() const override;
    QString takeArguments(const QCommandLineParser& parser) override;
    bool processFile(CliSession& session, const QString& path, CliIo& io,
                     TerminalProgress& progress) override;

private:
    bool strong_ = false;
    bool passwordUnusedNoted_ = false;
};

} // namespace ombrel::cli
