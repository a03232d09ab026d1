/*
 * Restores a protected file and puts the result where the user wants it. restore() runs the engine
 * under the wait pointer, with the output at a TMP. name in the temp folder. On success it may
 * open the copy for viewing. It then either saves the copy into the UData folder, under its old
 * name or a chosen one, or keeps it as the view copy for a later Save As. Each outcome resets
 * progress and clears the current file.
 */
#include "mainwindow/RestoreFlow.h"

#include <QAction>
#include <QCoreApplication>

#include "engine/PictureCheck.h"
#include "engine/Recognition.h"
#include "engine/RestoreEngine.h"
#include "engine/SecureBytes.h"
#include "files/RestoredCopy.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ProcessBusy.h"
#include "mainwindow/ProcessFile.h"
#include "mainwindow/StatusLight.h"
#include "mainwindow/TargetCheck.h"
#include "platform/Shell.h"
#include "platform/Ui.h"

namespace ombrel {
namespace {

// A large copy must not freeze the window, nor let another command start meanwhile.
void processEventsWithoutInput() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

RestoreFlow::RestoreFlow(MainWindow& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("restoreFlow"));
}

OperationStatus RestoreFlow::restore(const SourceFile& source, const KeyRequest& key) {
    WindowState& state = window_.state();
    // Read once at the start: the naming of the saved file follows what was set then.
    const bool preserveName = state.live.prsrvName;
    // The engine's output is named after the restored extension, so a docx content lands at
    // <temp>/TMP.docx.
    const QString restoredCopyBase = window_.folders().temp() + QStringLiteral("/TMP.");

    RestoreRequest request;
    request.source = source;
    request.key = key;
    request.existingTarget = Existing::Replace; // the scratch copy of an earlier restore
    // The engine supplies the restored extension. The reference capture of restoredCopyBase holds
    // because the engine runs within this call.
    request.chooseTarget = [&](const QString& extension) { return restoredCopyBase + extension; };
    OperationResult result;
    {
        ProcessBusy busy;
        result = restoreCurrentFile(request, window_, window_.platform().clock);
    }
    // The request carries its own copy of the key, which is wiped here.
    wipe(request.key.password);

    switch (result.status) {
    case OperationStatus::Done:
        break;
    case OperationStatus::InvalidFile:
        showInvalidFile();
        // Invalid and failed restores skip end(), so the status light keeps its earlier state.
        return result.status;
    case OperationStatus::Failed:
        window_.logStatus(QStringLiteral("Failed: ") + result.error);
        showInvalidFile();
        return result.status;
    default:
        end(); // stopped: nothing written; the abort request stays for the run to see
        return result.status;
    }

    const QString copy = result.outputPath;
    state.currentFile = copy;
    // This runs before the copy is moved, because whether an outside application now has the file
    // decides whether the copy must stay in place.
    const bool handedOver = autoShow(copy);
    window_.showProgress(0);
    // With Restore checked, the result is saved into UData. Otherwise it becomes the view copy,
    // and Save As is pointed at UData with the restored extension as its filter, for example
    // *.docx.
    if (window_.actions().restore->isChecked()) {
        saveIntoUData(copy, {source.path, source.extension, result.extension, preserveName}, handedOver);
    } else {
        state.saveAsFolder = window_.folders().udata();
        state.saveAsFilter = QStringLiteral("*.") + result.extension.toLower();
        keepAsViewCopy(copy, handedOver);
    }
    end();
    return result.status;
}

bool RestoreFlow::autoShow(const QString& copy) {
    if (!window_.actions().autoShow->isChecked()) {
        return false;
    }
    // A picture the viewer accepts counts as not handed over, so the copy need not stay where it
    // is.
    if (viewer_ && isPictureFile(copy) && viewer_(copy)) {
        return false;
    }
    if (window_.platform().ui.question(QStringLiteral("Unsupported format"),
                                       QStringLiteral("Open with registered application?"),
                                       Buttons::YesNo) != Answer::Yes) {
        return false;
    }
    window_.platform().shell.open(copy);
    // The application reads the file after this call returns, so it must stay in place.
    return true;
}

// Loops until the file is placed, the save dialog comes back empty, or placing fails. Only the
// first pass may use the preserved name.
void RestoreFlow::saveIntoUData(const QString& copy, const SaveNaming& naming, bool keepCopy) {
    Ui& ui = window_.platform().ui;
    const QString udata = window_.folders().udata();
    const QString lowerExt = naming.extension.toLower();
    bool preserveName = naming.preserveName;
    for (;;) {
        QString target;
        if (preserveName) {
            QString name = fileNameOfPath(naming.protectedPath);
            // Strips the protected extension and its dot: letter.xyz with protectedExt xyz becomes
            // letter, saved as letter.txt when the restored extension is txt.
            name.chop(naming.protectedExt.size() + 1);
            target = udata + QLatin1Char('/') + name + QLatin1Char('.') + naming.extension;
        } else {
            target = ui.saveFile(QStringLiteral("Save As"), udata, QStringLiteral("*.") + lowerExt);
            if (target.isEmpty()) {
                window_.logStatus(QStringLiteral("Restore Canceled by User"));
                window_.logStatus(QStringLiteral("File was not Saved"));
                return;
            }
            // Only a name without any dot gets the extension: notes becomes notes.txt, but
            // notes.v2 stays as typed.
            if (!fileNameOfPath(target).contains(QLatin1Char('.'))) {
                target += QLatin1Char('.') + lowerExt;
            }
        }
        // Once the target may be written, placing is tried once and the loop ends whatever the
        // result.
        if (mayWriteTarget(ui, target, window_.actions().confirmDelete->isChecked())) {
            const QString error = placeRestoredCopy(copy, target, keepCopy ? KeepCopy::Yes : KeepCopy::No,
                                                    processEventsWithoutInput)
                                      .error();
            if (!error.isEmpty()) {
                reportFailure(window_, error);
                return;
            }
            window_.logStatus(QStringLiteral("File Saved as: ") + target);
            window_.reloadFileList();
            // Save As goes off after a successful save into UData.
            window_.actions().saveAs->setEnabled(false);
            return;
        }
        // The name is taken and may not be replaced: ask for another one.
        preserveName = false;
    }
}

void RestoreFlow::keepAsViewCopy(const QString& copy, bool keepCopy) {
    const QString error =
        placeRestoredCopy(copy, window_.folders().viewCopy(), keepCopy ? KeepCopy::Yes : KeepCopy::No,
                          processEventsWithoutInput)
            .error();
    if (!error.isEmpty()) {
        reportFailure(window_, error);
        return;
    }
    // Save As is enabled only after the view copy is in place.
    window_.actions().saveAs->setEnabled(true);
}

// Unlike end(), it leaves the status light as it was.
void RestoreFlow::showInvalidFile() {
    window_.showProgress(0);
    window_.state().currentFile.clear();
    window_.platform().ui.information(QStringLiteral("Wrong Password or Protection Level"),
                                      QStringLiteral("Invalid File"));
}

void RestoreFlow::end() {
    window_.statusLight()->setState(StatusLight::State::Protected);
    window_.showProgress(0);
    window_.state().currentFile.clear();
}

} // namespace ombrel
