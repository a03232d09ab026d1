#pragma once

#include "cli/Command.h"

namespace ombrel::cli {

// "ombrel rebuild PIECE.src [--output PATH]": puts the data file back together from the SRC
// piece and the CHL piece beside it, into PATH (".dat" added to a name without ".") or
// beside the pieces. An existing file is never replaced.
class RebuildCommand : public Command {
public:
    RebuildCommand();

    QString synopsis() const override;
    int run(CliIo& io) override;

protected:
    QList<QCommandLineOption> options() const override;
    void describeArguments(QCommandLineParser& parser) const override;
    QString takeArguments(const QCommandLineParser& parser) override;
    std::optional<int> prepareInput(CliIo& io) override;

private:
    QString source_;
    QString target_;
};

} // namespace ombrel::cli
