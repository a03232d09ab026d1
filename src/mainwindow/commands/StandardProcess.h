#pragma once

#include <QObject>
#include <QString>

namespace ombrel {

struct CommandContext;
class ProcessFile;
class ProcessRun;

// The Standard Process: every selected file in turn, plain files protected, protected files
// restored, with the data-type questions that can raise the level to "High".
class StandardProcess : public QObject {
    Q_OBJECT
public:
    StandardProcess(CommandContext& context, ProcessRun& run, ProcessFile& file);

    void run();

private:
    // The data-type questions for one plain file; false when the user refused "High".
    bool askTypeQuestions(const QString& extension);
    bool askHigh();

    CommandContext& ctx_;
    ProcessRun& run_;
    ProcessFile& file_;
};

} // namespace ombrel
