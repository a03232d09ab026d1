/*
 * Connects the option actions to their effects: most only log their new state, Strong Protection
 * and Remember Paths are written to the settings store, and Remember Paths also saves or forgets
 * the path history. The two Restore entries are kept showing one mark. Help opens a window made on
 * first use, and Clear Recent Files resets the recent list. Remember Paths has two handlers:
 * triggered runs the menu command, while toggled follows every change of the mark.
 */
#include "mainwindow/commands/OptionCommands.h"

#include <QAction>

#include "mainwindow/CommandContext.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/browser/HistoryMenus.h"
#include "mainwindow/dialogs/HelpWindow.h"
#include "platform/Ui.h"
#include "settings/ProgramFolders.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"

namespace ombrel {
namespace {

// Suffix for log lines: "Auto Show" + onOff(true) gives "Auto Show set to ON".
QString onOff(bool on) {
    return on ? QStringLiteral(" set to ON") : QStringLiteral(" set to OFF");
}

} // namespace

OptionCommands::OptionCommands(CommandContext& context, HistoryMenus& history)
    : QObject(context.owner), ctx_(context), history_(history) {
    setObjectName(QStringLiteral("optionCommands"));
    MainActions& a = context.actions;
    connect(a.autoShow, &QAction::triggered, this,
            [this](bool on) { ctx_.log(QStringLiteral("Auto Show") + onOff(on)); });
    connect(a.container, &QAction::triggered, this, [this](bool on) {
        IdlePause pause(ctx_.idle);
        ctx_.log(on ? QStringLiteral("Image Display set to Container")
                    : QStringLiteral("Image Display set to Normal"));
    });
    connect(a.confirmDelete, &QAction::triggered, this,
            [this](bool on) { ctx_.log(QStringLiteral("Confirm Deletion") + onOff(on)); });
    connect(a.clockIt, &QAction::triggered, this,
            [this](bool on) { ctx_.log(QStringLiteral("Clock it") + onOff(on)); });
    connect(a.rememberPaths, &QAction::triggered, this, &OptionCommands::toggleRememberPaths);
    // toggled fires on any change of the mark, including setChecked from code, while triggered
    // fires only on activation, so the history follows the mark whoever changed it.
    connect(a.rememberPaths, &QAction::toggled, this, &OptionCommands::followRememberPaths);
    // Applies the mark present at construction, since no toggled signal has fired for it yet.
    followRememberPaths(a.rememberPaths->isChecked());
    // Stored at once: the engine reads it for every file, whoever protects it.
    connect(a.strongProtection, &QAction::triggered, this, [this](bool on) {
        ctx_.store.save(Setting::StrongProtection, on);
        ctx_.log(QStringLiteral("Strong protection") + onOff(on));
    });
    connect(a.restore, &QAction::triggered, this, [this] { toggleRestore(true); });
    connect(a.listRestore, &QAction::triggered, this, [this] { toggleRestore(false); });
    connect(a.help, &QAction::triggered, this, &OptionCommands::openHelp);
    connect(a.clearRecent, &QAction::triggered, this, &OptionCommands::clearRecentFiles);
}

void OptionCommands::toggleRememberPaths() {
    IdlePause pause(ctx_.idle);
    // The action has flipped its mark already: a mark now means it had none before.
    const bool on = ctx_.actions.rememberPaths->isChecked();
    // The choice lasts: the next start reads it, and the shutdown cleans the history by it.
    if (Status stored = ctx_.store.save(Setting::RememberPaths, !on); !stored) {
        ctx_.log(stored.error());
    }
    if (!on) {
        history_.forgetPaths();
        ctx_.log(QStringLiteral("Remember Paths set to OFF - Killed Path History from Disk"));
    } else {
        history_.savePaths();
        ctx_.log(QStringLiteral("Remember Paths set to ON - Path History Saved to Disk "));
    }
}

void OptionCommands::followRememberPaths(bool on) {
    history_.setRemembered(on);
    ctx_.platform.ui.setDialogHistory(on ? DialogHistory::Kept : DialogHistory::None);
}

void OptionCommands::toggleRestore(bool fromFileMenu) {
    // Both entries show one option; the clicked one has flipped already.
    MainActions& a = ctx_.actions;
    // Copies the clicked entry's new mark onto both. Example: clicking the list entry from off to
    // on also checks the File-menu entry. setChecked emits toggled, not triggered, so this handler
    // does not run again.
    const bool on = fromFileMenu ? a.restore->isChecked() : a.listRestore->isChecked();
    a.restore->setChecked(on);
    a.listRestore->setChecked(on);
}

void OptionCommands::openHelp() {
    const QString page = ctx_.folders.asset(QStringLiteral("/Help/help.html"));
    if (help_ == nullptr) {
        help_ = new HelpWindow(ctx_.owner);
    }
    // A page that cannot be shown is logged and reported, the window stays hidden and HelpRead is
    // left unchanged.
    if (!help_->showPage(page)) {
        ctx_.log(QStringLiteral("Help page not found: ") + page);
        ctx_.platform.ui.critical(QString(), QStringLiteral("The help page cannot be read: ") + page);
        return;
    }
    help_->show();
    help_->raise();
    help_->activateWindow();
    // Each successful opening adds 2 to the stored HelpRead value.
    ctx_.store.save(Setting::HelpRead, ctx_.store.value(Setting::HelpRead) + 2);
}

void OptionCommands::clearRecentFiles() {
    // A failed clear is logged, but the reset line is still written.
    if (Status cleared = history_.clearRecentFiles(); !cleared) {
        ctx_.log(cleared.error());
    }
    ctx_.log(QStringLiteral("Local History Reset"));
}

} // namespace ombrel
