#pragma once

#include <QObject>
#include <QString>

namespace ombrel {

struct CommandContext;

// File > Open: one file from anywhere becomes the current file and joins the Batch list.
class OpenCommand : public QObject {
    Q_OBJECT
public:
    explicit OpenCommand(CommandContext& context);

    void run();

Q_SIGNALS:
    // Auto Show: the opened file is to be viewed.
    void viewRequested(const QString& path);

private:
    CommandContext& ctx_;
};

} // namespace ombrel
