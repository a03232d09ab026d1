#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "engine/Operation.h"
#include "engine/SourceFile.h"

namespace ombrel {

class PictureViewer;
class ProcessRun;
class RestoreFlow;
class Thumbnails;
struct CommandContext;

// Tools > View and toolbar button 9: every selected file is shown. A protected file is
// decoded for viewing only, a picture goes into a picture window, anything else to the
// application the desktop has registered for it.
class ViewCommand : public QObject {
    Q_OBJECT
public:
    struct Parts {
        PictureViewer& viewer;
        Thumbnails& thumbnails;
        RestoreFlow& restore;
        const ProcessRun& run;
    };
    ViewCommand(CommandContext& context, const Parts& parts);

    // Views the selection.
    void run();
    // Views the given files in order.
    void viewFiles(const QStringList& paths);
    // Decodes the current protected file to look at it: a picture is decoded in memory and
    // nothing readable is left in temp.
    void viewProtectedFile(const QString& path);

    // Files above this size are decoded through temp, not held in memory whole.
    static constexpr qint64 kLargestInMemory = qint64(256) * 1024 * 1024;

private:
    void viewOne(const QString& path);
    void restoreInMemory(const SourceFile& source);
    // Content that is no picture goes to the registered application, as the restored copy.
    void handOver(const QByteArray& content, const QString& extension);
    void showInvalidFile(const OperationResult& result);

    CommandContext& ctx_;
    Parts parts_;
    bool viewing_ = false;
};

// The names the View command treats as pictures when the file is not protected.
bool hasPictureName(const QString& path);

} // namespace ombrel
