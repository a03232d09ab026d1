/*
 * Carries out Copy, Move, Delete File(s) and Properties for the entries of the Batch list. An
 * entry is matched to a full path in the selection by its file name. Copies and moves go to the
 * UData folder one entry at a time, in list order. The first failure stops the command with a
 * message, and each entry that succeeds is deselected, so the entries still selected are those not
 * yet done. A delete works on the selected paths themselves and then clears the list and the
 * selection.
 */
#include "mainwindow/FileOperations.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "files/SafeCopy.h"
#include "mainwindow/BatchList.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/PropertiesText.h"
#include "mainwindow/SidePanel.h"
#include "mainwindow/TargetCheck.h"
#include "platform/Sounds.h"
#include "platform/Ui.h"

namespace ombrel {

// Returns the first path equal to the name or ending in "/" plus the name: for "a.txt",
// "/d/ba.txt" does not match but "/d/a.txt" does. It gives an empty string when no path matches.
QString pathForEntry(const QStringList& selectedFiles, const QString& name) {
    // The whole file name must match: "ba.txt" is not the entry "a.txt".
    for (const QString& path : selectedFiles) {
        if (path == name || path.endsWith(QLatin1Char('/') + name)) {
            return path;
        }
    }
    return {};
}

FileOperations::FileOperations(MainWindow& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("fileOperations"));
    MainActions& a = window.actions();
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
    if (window_.busyWithRun()) {
        return;
    }
    IdlePause pause(window_.idleTimer());
    BatchList* list = window_.sidePanel()->batchList();
    const QStringList selected = window_.state().selectedFiles;
    const QString udata = window_.folders().udata();
    // Read once, so toggling the option during a long transfer does not change this run.
    const bool confirm = window_.actions().confirmDelete->isChecked();

    window_.logStatus((deleteSource ? QStringLiteral("Moving ") : QStringLiteral("Copying ")) +
                      QString::number(list->selectedItems().size()) + QStringLiteral(" files"));
    int count = 0;
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* entry = list->item(row);
        if (!entry->isSelected()) {
            continue;
        }
        const QString name = entry->text();
        const QString source = pathForEntry(selected, name);
        // An entry with no matching path is skipped silently and stays selected.
        if (source.isEmpty()) {
            continue;
        }
        const QString target = udata + QLatin1Char('/') + name;
        // A file already in UData has nowhere to go; a move must not delete its only copy.
        if (isSameFile(source, target) || !mayWriteTarget(window_.platform().ui, target, confirm)) {
            window_.logStatus(source + QStringLiteral(" not moved"));
            continue;
        }
        // Repaint while a large file is copied, but take no clicks until it is done.
        const QString failure0 =
            copyFileSafely(
                source, target,
                {.existing = Existing::Replace,
                 .sync = deleteSource ? SyncToDisk::Yes : SyncToDisk::No,
                 .between = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }})
                .error();
        QString failure = failure0;
        // The source is deleted only after the copy succeeded, so a failed copy never costs the
        // original.
        if (failure.isEmpty() && deleteSource && !QFile::remove(source)) {
            failure = QStringLiteral("Cannot delete ") + source;
        }
        if (!failure.isEmpty()) {
            window_.logStatus(failure);
            // The number reported counts only the entries finished before this one; the failing
            // entry and those after it stay selected.
            window_.platform().ui.critical(
                QString(),
                QStringLiteral("Failed to complete. ") + QString::number(count) +
                    (deleteSource ? QStringLiteral(" files moved") : QStringLiteral(" files copied")));
            return;
        }
        ++count;
        // Deselecting each done entry means that running the command again covers only the rest.
        entry->setSelected(false);
        window_.logStatus(name + (deleteSource ? QStringLiteral(" Moved to UData folder")
                                               : QStringLiteral(" Copied to UData folder")));
    }
    window_.logStatus(QStringLiteral(" ----- Done ----- "));
}

void FileOperations::deleteSelected() {
    if (window_.busyWithRun()) {
        return;
    }
    IdlePause pause(window_.idleTimer());
    WindowState& state = window_.state();
    Ui& ui = window_.platform().ui;
    // A path can stand twice in the selection (Select All over picked entries): once is enough.
    QStringList paths = state.selectedFiles;
    // Duplicates are removed, so each path is asked about and deleted once.
    paths.removeDuplicates();
    for (const QString& path : paths) {
        if (window_.actions().confirmDelete->isChecked() &&
            ui.question(QStringLiteral("Confirmation request"),
                        QStringLiteral("Delete ") + path + QStringLiteral(" ?"),
                        Buttons::YesNo) != Answer::Yes) {
            // Answering No ends the whole command: files deleted before stay deleted, and the
            // lists are left as they are.
            return;
        }
        // A file that has gone or cannot go ends the command; the lists stay as they are.
        QFile file(path);
        // A path that is not a regular file (gone, or a folder) fails here, before any removal is
        // tried.
        if (!QFileInfo(path).isFile() || !file.remove()) {
            ui.critical(QString(), QStringLiteral("Could not delete ") + path);
            return;
        }
        window_.logStatus(QStringLiteral("' ") + path + QStringLiteral(" Deleted '"));
    }
    // Only after every path is gone are the list, the selection and the carried names cleared, and
    // the file list reloaded.
    window_.sidePanel()->batchList()->clear();
    state.selectedFiles.clear();
    state.carriedNames.clear();
    window_.actions().setDeleteViewEnabled(false);
    window_.reloadFileList();
    window_.platform().sounds.play(Sound::Delete);
}

void FileOperations::showProperties() {
    IdlePause pause(window_.idleTimer());
    // Properties uses the list's current item, which need not be selected.
    const QListWidgetItem* entry = window_.sidePanel()->batchList()->currentItem();
    if (entry == nullptr) {
        return;
    }
    const QString path = pathForEntry(window_.state().selectedFiles, entry->text());
    if (path.isEmpty()) {
        return;
    }
    // The path may have gone since it was picked, so its existence is checked again before the
    // properties are read.
    if (!QFileInfo(path).isFile()) {
        window_.platform().ui.critical(QString(), QStringLiteral("File not found: ") + path);
        return;
    }
    window_.platform().ui.information(QStringLiteral("Ombrel - File Properties"), propertiesText(path));
}

} // namespace ombrel
