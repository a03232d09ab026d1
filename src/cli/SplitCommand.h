#pragma once

#include "cli/Command.h"

namespace ombrel::cli {

// "ombrel split FILE [--output NAME]": cuts FILE into its CHL and SRC pieces, named from
// NAME as the splitter window names them, or from FILE's name up to its first ".". An
// existing piece is never replaced.
class SplitCommand : public Command {
public:
    SplitCommand();

    QString synopsis() const override;
    int run(CliIo& io) override;

protected:
    QList<QCommandLineOption> options() const override;
    void describeArguments(QCommandLineParser& parser) const override;
    QString takeArguments(const QCommandLineParser& parser) override;
    std::optional<int> prepareInput(CliIo& io) override;

private:
    QString file_;
    QString output_;
};

} // namespace ombrel::cli
