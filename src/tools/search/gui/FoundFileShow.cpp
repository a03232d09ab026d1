/*
 * Opens a file chosen from the search results. The file is first recognised and recorded in the
 * session as the current file, even when it turns out to be missing. A missing file is reported.
 * Otherwise, when the context has a viewer, a protected file or a picture type opens there. Any
 * other file goes to the desktop shell, and a file the shell cannot open is reported. Failures go
 * to both the log and a critical message box.
 */
#include "tools/search/gui/FoundFileShow.h"

#include <QFileInfo>

#include "engine/Recognition.h"
#include "mainwindow/CommandContext.h"
#include "mainwindow/ContentViewer.h"
#include "mainwindow/Session.h"
#include "platform/Shell.h"
#include "platform/Ui.h"

namespace ombrel {
namespace {

// The types the picture windows show without asking.
bool isViewablePictureType(const QString& extension) {
    static const QStringList types = {QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("gif"),
                                      QStringLiteral("dib"), QStringLiteral("ico"), QStringLiteral("png"),
                                      QStringLiteral("jpeg")};
    // The extension is lower-cased first, so "JPG" matches as well as "jpg".
    return types.contains(extension.toLower());
}

} // namespace

void showFoundFile(const CommandContext& ctx, const QString& path) {
    QString failure;
    // Recognition uses the session's effective default extension.
    const Recognition seen = recogniseProtectedFile(path, ctx.session.live().effectiveDefExt());
    // The current file is set before the existence check, so a missing path still becomes current.
    ctx.session.setCurrentFile(path);
    ctx.session.setRecognised(seen.extension, seen.isProtected);
    if (!QFileInfo(path).isFile()) {
        failure = QStringLiteral("File not found: ") + path;
    } else if (ctx.viewer != nullptr && seen.isProtected) {
        ctx.viewer->viewProtectedFile(path);
    } else if (ctx.viewer != nullptr && isViewablePictureType(seen.extension)) {
        ctx.viewer->showPictureFile(path);
    } else if (!ctx.platform.shell.open(path)) {
        failure = QStringLiteral("No application could open ") + path;
    }
    if (!failure.isEmpty()) {
        ctx.log(failure);
        ctx.platform.ui.critical(QString(), failure);
    }
}

} // namespace ombrel
