/*
 * Ends the program either in order or at once. run() first offers to protect an unprotected
 * records file and, when Yes is answered with no password, backs out with the idle timer restarted
 * and returns false. Otherwise it wipes the password, emits ending, removes readable copies, hides
 * Data, deletes the history and paths files as the settings ask, stores the last state with
 * SafeClose true, closes the other windows and quits. endAtOnce() asks nothing and writes no
 * settings, holding back dialogs before anything else.
 */
#include "mainwindow/commands/Shutdown.h"

#include <QAction>
#include <QApplication>
#include <QFile>

#include "engine/SizeText.h"
#include "files/ReadableCopies.h"
#include "mainwindow/CommandContext.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/PasswordInput.h"
#include "mainwindow/commands/EditCommands.h"
#include "mainwindow/infobox/InfoBoxController.h"
#include "platform/Ui.h"
#include "settings/ProgramFolders.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"

namespace ombrel {

Shutdown::Shutdown(CommandContext& context, InfoBoxController& infoBox, EditCommands& edit)
    : QObject(context.owner), ctx_(context), infoBox_(infoBox), edit_(edit) {
    setObjectName(QStringLiteral("shutdown"));
}

bool Shutdown::run() {
    ctx_.idle.stop();
    Ui& ui = ctx_.platform.ui;
    const ProgramFolders& folders = ctx_.folders;
    SettingsStore& store = ctx_.store;

    if (recordsFileHasContent(folders, QStringLiteral("txt"))) {
        const QString text =
            QStringLiteral("  Ombrel has found an Unprotected Record file on your system.   \n") +
            QStringLiteral("                   Do you want to protect it before Quit?");
        if (ui.question(QStringLiteral("Warning! - Ombrel"), text, Buttons::YesNo) == Answer::Yes) {
            if (ctx_.password.isEmpty()) {
                ui.information(QString(), QStringLiteral("Please enter a password and try again"));
                ctx_.password.focusForTyping();
                ctx_.idle.start();
                return false;
            }
            // Emitted while the password is still in the box; the wipe comes after it.
            Q_EMIT recordsProtectionDue();
        }
    }

    ctx_.password.wipe();
    Q_EMIT ending();

    // The default extension is stored empty for the next start.
    store.save(Setting::DefaultExt, QString());
    removeReadableCopies(folders);
    folders.hideData();
    // History Clean on removes the recent-files list; Remember Paths on removes the stored paths
    // file.
    if (store.value(Setting::HistoryClean)) {
        QFile::remove(folders.recentFile());
    }
    if (store.value(Setting::RememberPaths)) {
        QFile::remove(folders.pathsFile());
    }
    store.save(Setting::ConfirmDelete, ctx_.actions.confirmDelete->isChecked());
    store.save(Setting::InfoBoxPos, infoBox_.positionText());
    // SafeClose true is written only on this orderly path.
    store.save(Setting::SafeClose, true);

    closeOtherWindows();
    // Memory is flushed after the other windows are closed and just before the event loop is told
    // to quit.
    edit_.flushMemory();
    QCoreApplication::quit();
    return true;
}

void Shutdown::endAtOnce() {
    ctx_.idle.stop();
    // An open dialog closes as its Cancel would, and no later one shows.
    ctx_.platform.ui.dialogs().withhold();
    ctx_.password.wipe();
    Q_EMIT ending();
    removeReadableCopies(ctx_.folders);
    ctx_.folders.hideData();
    closeOtherWindows();
    // Unlike run(), the main window is closed here as well.
    ctx_.owner->close();
    QCoreApplication::quit();
}

void Shutdown::closeOtherWindows() {
    infoBox_.setEnded();
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        // Skips the main window and any hidden window.
        if (window != ctx_.owner && window->isVisible()) {
            window->close();
        }
    }
}

} // namespace ombrel
