#pragma once

#include <QObject>

namespace ombrel {

class DescriptorTool;
class Shutdown;
struct CommandContext;

// The records file's commands: the automatic recorder's switch, Manual (the content
// descriptor), Delete Record and, through RecordsCommand, Record Protection. A protected
// records file keeps the recorder off and the descriptor closed until it is deprotected.
class RecordsTool : public QObject {
    Q_OBJECT
public:
    RecordsTool(CommandContext& context, Shutdown& shutdown);

private:
    void toggleRecorder();
    void openDescriptor();
    void deleteRecords();
    // True, after telling the user, when a protected records file with content exists.
    bool refusedBySealedRecords();

    CommandContext& ctx_;
    DescriptorTool* descriptor_;
};

} // namespace ombrel
