#pragma once

#include <QObject>

#include "engine/EncodingKey.h"
#include "engine/Operation.h"
#include "engine/SourceFile.h"

namespace ombrel {

struct CommandContext;
class RestoreFlow;

// Hands one loaded file to the engine: a plain file is protected into Data, a protected one
// restored through the window's restore flow. Failures are reported here, never as saved.
class ProcessFile : public QObject {
    Q_OBJECT
public:
    ProcessFile(CommandContext& context, RestoreFlow& restore);

    OperationStatus process(const SourceFile& source, KeyRequest key);

private:
    OperationStatus protect(const SourceFile& source, const KeyRequest& key);

    CommandContext& ctx_;
    RestoreFlow& restore_;
};

// Reports a failed operation: a log line with the reason and an OK box.
void reportFailure(const CommandContext& context, const QString& reason);
// Nothing on this desktop could open the file: said in the log and a message box.
void reportNoApplication(const CommandContext& context, const QString& path);

} // namespace ombrel
