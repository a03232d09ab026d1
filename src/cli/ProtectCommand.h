#pragma once

#include "cli/ProtectedFileCommand.h"

namespace ombrel::cli {

// "ombrel protect FILE...": each file is protected into Data, as the window's Protect does.
class ProtectCommand : public ProtectedFileCommand {
public:
    ProtectCommand();

    QString synopsis() const override;

protected:
    bool processFile(CliSession& session, const QString& path, CliIo& io,
                     TerminalProgress& progress) override;
};

} // namespace ombrel::cli
