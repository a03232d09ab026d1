#pragma once

#include <QObject>

namespace ombrel {

struct CommandContext;

// File > Open: one file from anywhere becomes the current file and joins the Batch list.
class OpenCommand : public QObject {
    Q_OBJECT
public:
    explicit OpenCommand(CommandContext& context);

    void run();

private:
    CommandContext& ctx_;
};

} // namespace ombrel
