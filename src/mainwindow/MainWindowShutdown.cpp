// The orderly end of the program.
#include "mainwindow/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>

#include "engine/SizeText.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/InfoBoxPosition.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/PasswordField.h"
#include "mainwindow/Twips.h"
#include "platform/Ui.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"

namespace ombrel {

// Returns false, with the idle timer running again, only when the user wants the records protected
// but no password is entered. Otherwise it wipes the password, removes the view copy and restored
// TMP copies, removes history files as the settings say, stores options and the info box position,
// marks SafeClose, closes other top-level windows, flushes memory and quits.
bool MainWindow::shutdown() {
    idle_->stop();

    if (recordsFileHasContent(folders_, QStringLiteral("txt"))) {
        const QString text =
            QStringLiteral("  Ombrel has found an Unprotected Record file on your system.   \n") +
            QStringLiteral("                   Do you want to protect it before Quit?");
        // Answering No goes on to quit with the records file left as it is.
        if (platform_.ui.question(QStringLiteral("Warning! - Ombrel"), text, Buttons::YesNo) == Answer::Yes) {
            if (password_->isEmpty()) {
                platform_.ui.information(QString(), QStringLiteral("Please enter a password and try again"));
                password_->edit()->setFocus();
                idle_->start();
                return false;
            }
            // Record Protection runs here once the records command exists.
            actions_->recordProtection->trigger();
        }
    }

    password_->wipe();
    findBox_->clear(); // the noise that overwrote the password is not kept anywhere
    processed_->clear();

    store_.save(Setting::DefaultExt, QString());
    QFile::remove(folders_.viewCopy());
    // Restored copies kept for another application hold readable content: they go too.
    const QStringList restoredCopies =
        QDir(folders_.temp()).entryList({QStringLiteral("TMP.*"), QStringLiteral("TMP")}, QDir::Files);
    for (const QString& name : restoredCopies) {
        QFile::remove(folders_.temp() + QLatin1Char('/') + name);
    }
    folders_.hideData();
    if (store_.value(Setting::HistoryClean)) {
        QFile::remove(folders_.recentFile());
    }
    if (store_.value(Setting::RememberPaths)) {
        QFile::remove(folders_.pathsFile());
    }
    store_.save(Setting::ConfirmDelete, actions_->confirmDelete->isChecked());
    const QPoint at = infoWindow_->pos();
    // The position is stored in twips, built from y then x.
    store_.save(Setting::InfoBoxPos,
                infoBoxPositionText({pixelsToTwips(at.y(), this), pixelsToTwips(at.x(), this)}));
    store_.save(Setting::SafeClose, true);

    // Set before other windows are closed, so closing now just closes.
    ended_ = true;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window != this && window->isVisible()) {
            window->close();
        }
    }
    // flushMemory runs after the files are removed and before the event loop is asked to quit.
    flushMemory();
    QCoreApplication::quit();
    return true;
}

} // namespace ombrel
