#pragma once

#include "cli/Command.h"

namespace ombrel::cli {

// "ombrel --paths": where the program keeps its folders and finds its shipped assets, as the
// window and the commands would use them.
class PathsCommand : public Command {
public:
    PathsCommand();

    QString synopsis() const override;
    int run(CliIo& io) override;

protected:
    QList<QCommandLineOption> options() const override;
    void describeArguments(QCommandLineParser& parser) const override;
    QString takeArguments(const QCommandLineParser& parser) override;
    std::optional<int> prepareInput(CliIo& io) override;
};

} // namespace ombrel::cli
