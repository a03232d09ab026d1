/*
 * Restores one protected file in stages. The engine writes a scratch copy named TMP.<ext> in the
 * temp folder while the run guard marks engine work, then the request's password is wiped and the
 * status decides what follows. On Done the copy may be shown, by the picture viewer or the shell's
 * registered application, and is then saved into UData when Restore is checked, or kept as the
 * view copy with a Save As target prepared. Except after InvalidFile and Failed, which go through
 * showInvalidFile, every exit after the engine call passes through end().
 */
#include "mainwindow/commands/RestoreFlow.h"

#include <QAction>
#include <QCoreApplication>

#include "engine/PictureCheck.h"
#include "engine/Recognition.h"
#include "engine/RestoreEngine.h"
#include "engine/SecureBytes.h"
#include "files/ReadableCopies.h"
#include "files/RestoredCopy.h"
#include "mainwindow/CommandContext.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/Session.h"
#include "mainwindow/TargetCheck.h"
#include "mainwindow/WindowProgress.h"
#include "mainwindow/browser/Browser.h"
#include "mainwindow/commands/ProcessFile.h"
#include "platform/Shell.h"
#include "platform/Ui.h"
#include "settings/KnownTypes.h"
#include "settings/ProgramFolders.h"

namespace ombrel {
namespace {

// A large copy must not freeze the window, nor let another command start meanwhile.
void processEventsWithoutInput() {
    // Mouse and key events stay queued, so no command can start while the copy runs.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

RestoreFlow::RestoreFlow(CommandContext& context) : QObject(context.owner), ctx_(context) {
    setObjectName(QStringLiteral("restoreFlow"));
}

OperationStatus RestoreFlow::restore(const SourceFile& source, const KeyRequest& key) {
    Session& session = ctx_.session;
    // Read once at the start: the naming of the saved file follows what was set then.
    const bool preserveName = session.live().prsrvName;
    const QString restoredCopyBase = ctx_.folders.temp() + QStringLiteral("/TMP.");

    RestoreRequest request;
    request.source = source;
    request.key = key;
    request.existingTarget = Existing::Replace; // the scratch copy of an earlier restore
    // The engine supplies the restored extension, so a picture restored as "jpg" lands at
    // <temp>/TMP.jpg.
    request.chooseTarget = [&](const QString& extension) -> QString { return restoredCopyBase + extension; };
    OperationResult result;
    {
        // The guard covers only the engine call; the block closes before the wipe and any dialog.
        RunGuard::EngineWork busy(session.runGuard());
        result = restoreCurrentFile(request, ctx_.progress, ctx_.platform.clock);
    }
    // The request holds its own key, wiped right after the engine returns, whatever the status.
    wipe(request.key.password);

    switch (result.status) {
    case OperationStatus::Done:
        break;
    case OperationStatus::InvalidFile:
        showInvalidFile(result);
        return result.status;
    case OperationStatus::Failed:
        ctx_.log(QStringLiteral("Failed: ") + result.error);
        showInvalidFile(result);
        return result.status;
    default:
        end(); // stopped: nothing written; the abort request stays for the run to see
        return result.status;
    }

    const QString copy = result.outputPath;
    // From here the current file is the scratch copy, until end() clears it.
    session.setCurrentFile(copy);
    const bool handedOver = autoShow(copy, source.path);
    ctx_.progress.showProgress(0);
    if (ctx_.actions.restore->isChecked()) {
        if (!mayKeepType(result.extension)) {
            // A copy handed to another application stays where it is; otherwise it is overwritten
            // and removed.
            if (!handedOver) {
                overwriteAndRemove(copy);
            }
            ctx_.log(QStringLiteral("File was not Saved: the restored type '") + result.extension.toLower() +
                     QStringLiteral("' is unknown"));
            end();
            return result.status;
        }
        // Uses the naming choice read at the start, not the live setting.
        saveIntoUData(copy, {source.path, source.extension, result.extension, preserveName}, handedOver);
    } else {
        // The Save As filter uses the lowercase restored type, for example "*.txt".
        session.setSaveAsTarget(ctx_.folders.udata(), QStringLiteral("*.") + result.extension.toLower());
        keepAsViewCopy(copy, handedOver);
    }
    end();
    return result.status;
}

bool RestoreFlow::mayKeepType(const QString& extension) {
    // A wrong password or level restores garbage under a type nobody uses: ask first.
    if (isKnownFileType(extension, ctx_.folders)) {
        return true;
    }
    const QString type = extension.toLower();
    return ctx_.platform.ui.question(QString(),
                                     QStringLiteral("The restored file has the unknown type '") + type +
                                         QStringLiteral("'. The password or the security level may be wrong. "
                                                        "Save it anyway?"),
                                     Buttons::YesNo) == Answer::Yes;
}

bool RestoreFlow::autoShow(const QString& copy, const QString& protectedPath) {
    if (!ctx_.actions.autoShow->isChecked()) {
        return false;
    }
    // A picture shown in the program's own window counts as not handed over; if the viewer fails,
    // the question below follows.
    if (viewer_ && isPictureFile(copy) && viewer_(copy, protectedPath)) {
        return false;
    }
    if (ctx_.platform.ui.question(QStringLiteral("Unsupported format"),
                                  QStringLiteral("Open with registered application?"),
                                  Buttons::YesNo) != Answer::Yes) {
        return false;
    }
    if (!ctx_.platform.shell.open(copy)) {
        reportNoApplication(ctx_, copy);
        return false;
    }
    // The application reads the file after this call returns, so it must stay in place.
    return true;
}

void RestoreFlow::saveIntoUData(const QString& copy, const SaveNaming& naming, bool keepCopy) {
    Ui& ui = ctx_.platform.ui;
    const QString udata = ctx_.folders.udata();
    const QString lowerExt = naming.extension.toLower();
    bool preserveName = naming.preserveName;
    // A preserved name is tried once; if it may not be written, the loop keeps showing Save As
    // until a writable name or a cancel.
    for (;;) {
        QString target;
        if (preserveName) {
            QString name = fileNameOfPath(naming.protectedPath);
            // Drops the protected extension and its dot: "letter.abc" with protectedExt "abc"
            // becomes "letter", and the target becomes "<udata>/letter.<restored ext>".
            name.chop(naming.protectedExt.size() + 1);
            target = udata + QLatin1Char('/') + name + QLatin1Char('.') + naming.extension;
        } else {
            target = ui.saveFile(QStringLiteral("Save As"), udata, QStringLiteral("*.") + lowerExt);
            // An empty path means the dialog was cancelled; the scratch copy is left for end() and
            // the later cleanup.
            if (target.isEmpty()) {
                ctx_.log(QStringLiteral("Restore Canceled by User"));
                ctx_.log(QStringLiteral("File was not Saved"));
                return;
            }
            // Only the file name is checked for a dot: "notes" becomes "notes.txt", while
            // "notes.v2" is kept as typed.
            if (!fileNameOfPath(target).contains(QLatin1Char('.'))) {
                target += QLatin1Char('.') + lowerExt;
            }
        }
        if (mayWriteTarget(ui, target, ctx_.actions.confirmDelete->isChecked())) {
            // KeepCopy::Yes when the copy was handed over, so the other application can still read
            // it.
            const QString error = placeRestoredCopy(copy, target, keepCopy ? KeepCopy::Yes : KeepCopy::No,
                                                    processEventsWithoutInput)
                                      .error();
            if (!error.isEmpty()) {
                reportFailure(ctx_, error);
                return;
            }
            ctx_.log(QStringLiteral("File Saved as: ") + target);
            ctx_.browser.reloadFileList();
            // A saved file leaves no view copy; keepAsViewCopy is the only place that sets it.
            ctx_.session.setViewCopyKept(false);
            return;
        }
        // The name is taken and may not be replaced: ask for another one.
        preserveName = false;
    }
}

void RestoreFlow::keepAsViewCopy(const QString& copy, bool keepCopy) {
    const QString error =
        placeRestoredCopy(copy, ctx_.folders.viewCopy(), keepCopy ? KeepCopy::Yes : KeepCopy::No,
                          processEventsWithoutInput)
            .error();
    if (!error.isEmpty()) {
        reportFailure(ctx_, error);
        return;
    }
    ctx_.session.setViewCopyKept(true);
}

// Clears the progress and the current file but leaves the light as it is, unlike end().
void RestoreFlow::showInvalidFile(const OperationResult& result) {
    ctx_.progress.showProgress(0);
    ctx_.session.setCurrentFile(QString());
    const InvalidFileNotice notice = invalidFileNotice(result);
    ctx_.platform.ui.information(notice.title, notice.text);
}

// Every completed or stopped restore leaves the Protected light, a zero progress bar and no
// current file.
void RestoreFlow::end() {
    ctx_.session.setLight(FileLight::Protected);
    ctx_.progress.showProgress(0);
    ctx_.session.setCurrentFile(QString());
}

} // namespace ombrel
