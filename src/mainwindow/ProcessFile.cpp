/*
 * Runs one file through the engine. A protected file goes to RestoreFlow, and any other file is
 * protected here. Protecting builds a request from the window's live settings and recorder option,
 * then runs the engine under the wait pointer. It then wipes the password copy, clears the Abort
 * action, and records the output or reports the failure.
 */
#include "mainwindow/ProcessFile.h"

#include <QAction>
#include <QComboBox>

#include "engine/ProtectEngine.h"
#include "engine/SecureBytes.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ProcessBusy.h"
#include "mainwindow/RestoreFlow.h"
#include "platform/Ui.h"

namespace ombrel {

// Logs the reason and shows it in an error box, both times prefixed with "Failed: ".
void reportFailure(MainWindow& window, const QString& reason) {
    window.logStatus(QStringLiteral("Failed: ") + reason);
    window.platform().ui.critical(QString(), QStringLiteral("Failed: ") + reason);
}

ProcessFile::ProcessFile(MainWindow& window, RestoreFlow& restore)
    : QObject(&window), window_(window), restore_(restore) {
    setObjectName(QStringLiteral("processFile"));
}

OperationStatus ProcessFile::process(const SourceFile& source, KeyRequest key) {
    // source.isProtected alone decides between restoring and protecting.
    const OperationStatus status = source.isProtected ? restore_.restore(source, key) : protect(source, key);
    // key is taken by value, so this copy of the password is wiped once either path has returned.
    wipe(key.password);
    return status;
}

OperationStatus ProcessFile::protect(const SourceFile& source, const KeyRequest& key) {
    ProtectRequest request;
    request.source = source;
    request.key = key;
    request.live = window_.state().live;
    request.recorderOn = window_.actions().recorderAutomatic->isChecked();
    OperationResult result;
    {
        // Scoped so that the wait pointer is gone as soon as the engine returns, before any
        // failure box appears.
        ProcessBusy busy;
        result = protectCurrentFile(request, window_.folders(), window_.store(), window_,
                                    window_.platform().clock);
    }
    // The request holds its own copy of the key, which is wiped apart from the caller's copy.
    wipe(request.key.password);
    // A finished protect withdraws the abort request, whether it stopped the file or came too late.
    window_.actions().stop->setChecked(false);
    switch (result.status) {
    case OperationStatus::Done:
        window_.state().outputPath = result.outputPath;
        window_.processedList()->addItem(source.path);
        break;
    case OperationStatus::Failed:
        reportFailure(window_, result.error);
        break;
    default:
        break; // stopped: nothing was written
    }
    // Progress is reset after every outcome, stopped runs included.
    window_.showProgress(0);
    return result.status;
}

} // namespace ombrel
