#pragma once

#include <QObject>

namespace ombrel {

struct CommandContext;

// Abort, Flush Memory and Save As.
class EditCommands : public QObject {
    Q_OBJECT
public:
    explicit EditCommands(CommandContext& context);

    // Forgets the current file, the selection, the key file and any content kept for viewing.
    void flushMemory();

Q_SIGNALS:
    // Flush Memory closed the picture windows and reset the key: tool windows forget theirs.
    void flushed();

private:
    void abort();
    void saveAs();

    CommandContext& ctx_;
};

} // namespace ombrel
