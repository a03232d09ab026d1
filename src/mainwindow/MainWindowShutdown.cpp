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

namespace ombrel {

bool MainWindow::shutdown() {
    idle_->stop();

    if (recordsFileHasContent(folders_, QStringLiteral("txt"))) {
        const QString text =
            QStringLiteral("  Ombrel has found an Unprotected Record file on your system.   \n") +
            QStringLiteral("                   Do you want to protect it before Quit?");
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

    store_.save(QStringLiteral("DefaultExt"), QString());
    QFile::remove(folders_.viewCopy());
    // Restored copies kept for another application hold readable content: they go too.
    const QStringList restoredCopies =
        QDir(folders_.temp()).entryList({QStringLiteral("TMP.*"), QStringLiteral("TMP")}, QDir::Files);
    for (const QString& name : restoredCopies) {
        QFile::remove(folders_.temp() + QLatin1Char('/') + name);
    }
    folders_.hideData();
    if (store_.read(QStringLiteral("HistoryClean")) == QStringLiteral("1")) {
        QFile::remove(folders_.recentFile());
    }
    if (store_.read(QStringLiteral("RememberPaths")) == QStringLiteral("1")) {
        QFile::remove(folders_.pathsFile());
    }
    store_.save(QStringLiteral("ConfirmDelete"),
                actions_->confirmDelete->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    const QPoint at = infoWindow_->pos();
    store_.save(QStringLiteral("InfoBoxPos"),
                infoBoxPositionText({pixelsToTwips(at.y(), this), pixelsToTwips(at.x(), this)}));
    store_.save(QStringLiteral("SafeClose"), QStringLiteral("1"));

    ended_ = true;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window != this && window->isVisible()) {
            window->close();
        }
    }
    flushMemory();
    QCoreApplication::quit();
    return true;
}

} // namespace ombrel
