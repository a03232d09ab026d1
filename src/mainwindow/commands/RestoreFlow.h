#pragma once

#include <functional>

#include <QObject>
#include <QString>

#include "engine/EncodingKey.h"
#include "engine/Operation.h"
#include "engine/SourceFile.h"

namespace ombrel {

struct CommandContext;

// The window's side of restoring a protected file: the engine writes the restored copy
// "temp/TMP.<ext>"; then the content is shown on request and either saved into UData (the
// Restore option) or kept as the view copy for a later Save As.
class RestoreFlow : public QObject {
    Q_OBJECT
public:
    // Shows the picture in path in the program's own window, titled with the protected
    // file's path; false when it could not.
    using PictureViewer = std::function<bool(const QString& path, const QString& title)>;

    explicit RestoreFlow(CommandContext& context);

    OperationStatus restore(const SourceFile& source, const KeyRequest& key);
    void setPictureViewer(PictureViewer viewer) { viewer_ = std::move(viewer); }

private:
    // False when the restored type is unknown and the user does not want it saved.
    bool mayKeepType(const QString& extension);
    // Auto Show; true when the restored copy was handed to another application.
    bool autoShow(const QString& copy, const QString& protectedPath);
    struct SaveNaming {
        QString protectedPath;
        QString protectedExt;
        QString extension; // the restored one
        bool preserveName;
    };
    void saveIntoUData(const QString& copy, const SaveNaming& naming, bool keepCopy);
    void keepAsViewCopy(const QString& copy, bool keepCopy);
    void showInvalidFile(const OperationResult& result);
    void end();

    CommandContext& ctx_;
    PictureViewer viewer_;
};

} // namespace ombrel
