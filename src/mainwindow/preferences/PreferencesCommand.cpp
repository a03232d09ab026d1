#include "mainwindow/preferences/PreferencesCommand.h"

#include <QAction>
#include <QCoreApplication>

#include "mainwindow/CommandContext.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/Session.h"
#include "mainwindow/WindowProgress.h"
#include "mainwindow/preferences/PreferencesCheck.h"
#include "mainwindow/preferences/PreferencesWindow.h"
#include "platform/Sounds.h"
#include "platform/Ui.h"
#include "settings/LiveSettings.h"
#include "settings/Preferences.h"
#include "settings/ProgramFolders.h"
#include "settings/SettingsStore.h"

namespace ombrel {

PreferencesCommand::PreferencesCommand(CommandContext& context) : QObject(context.owner), ctx_(context) {
    setObjectName(QStringLiteral("preferencesCommand"));
    connect(context.actions.settings, &QAction::triggered, this, &PreferencesCommand::open);
    // An open window shows the menu's Remember Paths as it changes, so Update cannot undo it.
    connect(context.actions.rememberPaths, &QAction::toggled, this, [this](bool on) {
        if (window_ != nullptr) {
            window_->setCleanPaths(!on);
        }
    });
}

void PreferencesCommand::open() {
    if (window_ != nullptr) {
        window_->show();
        window_->raise();
        window_->activateWindow();
        return;
    }
    IdlePause pause(ctx_.idle);
    if (!ctx_.store.reread()) {
        storeFailed(QStringLiteral("System Error - Pointer at GRS"));
        return;
    }
    const ConfigDefaults config = readConfigDefaults(ctx_.folders.configFile());
    window_ = new PreferencesWindow(ctx_.owner);
    window_->setValues(fillPreferences(ctx_.store, config, ctx_.session.live().defExt));
    window_->selectFolderText();

    Sounds& sounds = ctx_.platform.sounds;
    connect(window_, &PreferencesWindow::switchClicked, this, [&sounds] { sounds.play(Sound::Toggle); });
    connect(window_, &PreferencesWindow::listChosen, this, [&sounds] { sounds.play(Sound::Button); });
    connect(window_, &PreferencesWindow::browseClicked, this, &PreferencesCommand::browse);
    connect(window_, &PreferencesWindow::updateClicked, this, &PreferencesCommand::update);
    connect(window_, &PreferencesWindow::cancelClicked, window_, &QWidget::close);
    // However the window goes, the user was there and the idle count starts again.
    connect(window_, &PreferencesWindow::closing, this, [this] {
        window_ = nullptr; // going: the next opening makes a fresh one
        ctx_.idle.markActivity();
        ctx_.idle.start();
    });
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void PreferencesCommand::browse() {
    IdlePause pause(ctx_.idle);
    const QString chosen =
        ctx_.platform.ui.chooseFolder(QStringLiteral("Start in Folder"), window_->folder());
    if (window_ != nullptr && !chosen.isEmpty()) {
        window_->setFolder(chosen);
    }
}

void PreferencesCommand::update() {
    IdlePause pause(ctx_.idle);
    const PreferenceValues values = window_->values();
    if (const std::optional<QString> refusal = preferencesRefusal(values, ctx_.folders)) {
        ctx_.platform.ui.information(QString(), *refusal);
        return;
    }
    if (!savePreferences(ctx_.store, values, ctx_.actions.confirmDelete->isChecked())) {
        storeFailed(QStringLiteral("System Error - Pointer at SRS"));
        return;
    }
    if (Status written = writeConfigFile(ctx_.folders.configFile(), values); !written) {
        // The window stays open with the user's values for another try.
        ctx_.log(written.error());
        ctx_.platform.ui.critical(QString(), written.error());
        return;
    }
    ctx_.session.live() = liveSettingsAfter(values, ctx_.session.live());
    ctx_.session.setCurrentLevel(values.defaultSecurity);
    ctx_.actions.strongProtection->setChecked(values.strongProtection);
    // "Clean Favorite Folders (Paths) on exit" is Remember Paths switched off: a change runs the
    // menu's command, which also writes or removes the history at once.
    QAction* rememberPaths = ctx_.actions.rememberPaths;
    if (rememberPaths->isChecked() == values.cleanPaths) {
        rememberPaths->setChecked(!values.cleanPaths);
        Q_EMIT rememberPaths->triggered(rememberPaths->isChecked()); // even while the menu is locked
    }
    if (Status counted = writeCounterFile(ctx_.folders.counterFile(), values); !counted) {
        ctx_.log(counted.error()); // the store holds the counter; the file is for the user
    }
    window_->close();
    ctx_.platform.sounds.play(Sound::Button);
}

void PreferencesCommand::storeFailed(const QString& title) {
    ctx_.platform.ui.critical(title, QStringLiteral("Ombrel failed to access the registry. Contact support"));
    if (window_ != nullptr) {
        window_->close();
    }
    QCoreApplication::exit(1);
}

} // namespace ombrel
