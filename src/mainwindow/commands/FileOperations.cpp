/*
 * Carries out the Batch list's file commands: copying or moving each selected file into the UData
 * folder, deleting the selection, and showing one file's properties. Every command except
 * Properties does nothing while a run is going, and each pauses the idle timer for its duration
 * through IdlePause. A transfer stops at the first failure and reports how many files were done.
 * Each finished file is deselected, so only the files not yet done stay selected.
 */
#include "mainwindow/commands/FileOperations.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "engine/Recognition.h"
#include "mainwindow/CommandContext.h"
#include "files/SafeCopy.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/Session.h"
#include "mainwindow/TargetCheck.h"
#include "mainwindow/browser/Browser.h"
#include "mainwindow/commands/PropertiesText.h"
#include "platform/Sounds.h"
#include "platform/Ui.h"
#include "settings/ProgramFolders.h"

namespace ombrel {

FileOperations::FileOperations(CommandContext& context) : QObject(context.owner), ctx_(context) {
    setObjectName(QStringLiteral("fileOperations"));
    MainActions& a = context.actions;
    connect(a.copy, &QAction::triggered, this, &FileOperations::copyToUData);
    connect(a.move, &QAction::triggered, this, &FileOperations::moveToUData);
    connect(a.deleteFiles, &QAction::triggered, this, &FileOperations::deleteSelected);
    connect(a.listProperties, &QAction::triggered, this, &FileOperations::showProperties);
}

void FileOperations::copyToUData() {
    transferToUData(false);
}

void FileOperations::moveToUData() {
    transferToUData(true);
}

void FileOperations::transferToUData(bool deleteSource) {
    if (ctx_.refuseWhileRunning()) {
        return;
    }
    IdlePause pause(ctx_.idle);
    const QStringList selected = ctx_.session.selectedFiles();
    const QString udata = ctx_.folders.udata();
    const bool confirm = ctx_.actions.confirmDelete->isChecked();

    ctx_.log((deleteSource ? QStringLiteral("Moving ") : QStringLiteral("Copying ")) +
             QString::number(selected.size()) + QStringLiteral(" files"));
    // Counts only files fully transferred; the failure message reports this number.
    int count = 0;
    for (const QString& source : selected) {
        const QString name = fileNameOfPath(source);
        // The target keeps only the source's file name, so selected files from different folders
        // with the same name aim at one target, which mayWriteTarget then decides on.
        const QString target = udata + QLatin1Char('/') + name;
        // A file already in UData has nowhere to go; a move must not delete its only copy.
        if (isSameFile(source, target) || !mayWriteTarget(ctx_.platform.ui, target, confirm)) {
            ctx_.log(source + QStringLiteral(" not moved"));
            continue;
        }
        // Repaint while a large file is copied, but take no clicks until it is done.
        QString failure =
            copyFileSafely(
                source, target,
                {.existing = Existing::Replace,
                 .sync = deleteSource ? SyncToDisk::Yes : SyncToDisk::No,
                 .between = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }})
                .error();
        // A move removes the source only after a whole copy; if removal fails, both files stay and
        // the file is not counted.
        if (failure.isEmpty() && deleteSource && !QFile::remove(source)) {
            failure = QStringLiteral("Cannot delete ") + source;
        }
        if (!failure.isEmpty()) {
            ctx_.log(failure);
            ctx_.platform.ui.critical(
                QString(),
                QStringLiteral("Failed to complete. ") + QString::number(count) +
                    (deleteSource ? QStringLiteral(" files moved") : QStringLiteral(" files copied")));
            // Reloads only when a move has already removed some sources; a copy leaves the listed
            // folder unchanged.
            if (deleteSource && count > 0) {
                ctx_.browser.reloadFileList();
            }
            // Returning here skips the remaining files and the Done line.
            return;
        }
        ++count;
        // Done with: its entry is shown unselected, so it leaves the selection too.
        ctx_.browser.deselectFile(source);
        ctx_.log(name + (deleteSource ? QStringLiteral(" Moved to UData folder")
                                      : QStringLiteral(" Copied to UData folder")));
    }
    ctx_.log(QStringLiteral(" ----- Done ----- "));
    if (deleteSource) {
        ctx_.browser.reloadFileList(); // the moved files are gone from here
    }
}

void FileOperations::deleteSelected() {
    if (ctx_.refuseWhileRunning()) {
        return;
    }
    IdlePause pause(ctx_.idle);
    Ui& ui = ctx_.platform.ui;
    // A path can stand twice in the selection (Select All over picked entries): once is enough.
    QStringList paths = ctx_.session.selectedFiles();
    paths.removeDuplicates();
    for (const QString& path : paths) {
        // With confirmation on, any answer but Yes ends the whole command; files already deleted
        // stay deleted and the lists are not cleared.
        if (ctx_.actions.confirmDelete->isChecked() &&
            ui.question(QStringLiteral("Confirmation request"),
                        QStringLiteral("Delete ") + path + QStringLiteral(" ?"),
                        Buttons::YesNo) != Answer::Yes) {
            return;
        }
        // A file that has gone or cannot go ends the command; the lists stay as they are.
        QFile file(path);
        if (!QFileInfo(path).isFile() || !file.remove()) {
            ui.critical(QString(), QStringLiteral("Could not delete ") + path);
            return;
        }
        ctx_.log(QStringLiteral("' ") + path + QStringLiteral(" Deleted '"));
    }
    // Reached only when every path was deleted.
    ctx_.browser.clearAll();
    ctx_.platform.sounds.play(Sound::Delete);
}

void FileOperations::showProperties() {
    IdlePause pause(ctx_.idle);
    const QString path = ctx_.browser.currentEntryPath();
    // Properties are shown only when the current entry is also selected; otherwise the command
    // does nothing.
    if (path.isEmpty() || !ctx_.session.isSelected(path)) {
        return;
    }
    if (!QFileInfo(path).isFile()) {
        ctx_.platform.ui.critical(QString(), QStringLiteral("File not found: ") + path);
        return;
    }
    ctx_.platform.ui.information(QStringLiteral("Ombrel - File Properties"), propertiesText(path));
}

} // namespace ombrel
