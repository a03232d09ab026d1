#pragma once

#include <QObject>

namespace ombrel {

struct CommandContext;
class ProcessFile;
class ProcessRun;

// The Internet Share Format run: every selected file protected with the share key at "High"
// into an "isf" file that any copy of the program can restore; protected files are restored.
class ShareFormat : public QObject {
    Q_OBJECT
public:
    ShareFormat(CommandContext& context, ProcessRun& run, ProcessFile& file);

    void run();

private:
    CommandContext& ctx_;
    ProcessRun& run_;
    ProcessFile& file_;
    bool active_ = false;
};

} // namespace ombrel
