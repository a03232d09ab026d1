/*
 * Enables the main window's actions, menus and toolbar buttons from the session state alone,
 * rebuilding the whole picture on every Session::changed signal. Each action starts enabled, and
 * the rules then turn off those that need a selection or a session condition. A running folder
 * monitor turns everything off. The records commands and the toolbar's held-off buttons are set
 * last from the run and records state.
 */
#include "mainwindow/ActionState.h"

#include <QAction>
#include <QHash>
#include <QMenu>

#include "mainwindow/MainActions.h"
#include "mainwindow/Session.h"
#include "mainwindow/controls/MainToolbar.h"

namespace ombrel {

ActionState::ActionState(Session& session, MainActions& actions, MainToolbar& toolbar, QObject* parent)
    : QObject(parent), session_(session), actions_(actions), toolbar_(toolbar) {
    connect(&session, &Session::changed, this, &ActionState::update);
    update();
}

void ActionState::update() {
    const bool picked = !session_.selectedFiles().isEmpty();
    // Delete and View also need the entry actions not held, on top of a selection.
    const bool entryActions = picked && !session_.entryActionsHeld();
    // The folder monitor locks the window: every command off, whatever its own rule says.
    const bool locked = session_.monitorState() != MonitorState::Idle;

    // Every action starts enabled, so an action without a rule below is on unless the window is
    // locked.
    QHash<QAction*, bool> on;
    for (QAction* a : actions_.all()) {
        on.insert(a, true);
    }
    for (QAction* a : {actions_.standardProcess, actions_.listProcess, actions_.isf, actions_.listIsf}) {
        on[a] = picked;
    }
    on[actions_.copy] = picked;
    on[actions_.move] = picked;
    on[actions_.deleteFiles] = entryActions;
    on[actions_.view] = entryActions;
    on[actions_.restore] = session_.restoreEnabled();
    on[actions_.listRestore] = session_.restoreEnabled();
    on[actions_.saveAs] = session_.viewCopyKept();
    on[actions_.closeAll] = session_.closeWindowsEnabled();
    on[actions_.listCloseWindows] = session_.closeWindowsEnabled();
    for (auto it = on.cbegin(); it != on.cend(); ++it) {
        it.key()->setEnabled(it.value() && !locked);
    }
    for (QMenu* menu : actions_.mainMenus) {
        menu->menuAction()->setEnabled(!locked);
    }
    toolbar_.setEnabled(!locked);

    const bool recordsFree = !session_.recordsCommandUnderway();
    // Set after the map, so these records commands end with this rule whatever the map gave them.
    for (QAction* a : {actions_.stop, actions_.abort, actions_.recordProtection, actions_.deleteRecord,
                       actions_.recorderManual}) {
        a->setEnabled(recordsFree && !locked);
    }

    QList<int> heldOff;
    if (session_.runGuard().runUnderway()) {
        // A run holds off buttons 5 to 19, fifteen in all.
        for (int index = kFirstRunLockedButton; index <= kLastRunLockedButton; ++index) {
            heldOff << index;
        }
    } else if (session_.afterRunHold()) {
        heldOff << kViewButton << kBatchButton;
    }
    if (!recordsFree) {
        // While a records command is under way, button 19 is added as well; during a run it can
        // appear in the list twice.
        heldOff << kRecorderButton;
    }
    toolbar_.setHeldOff(heldOff);
}

} // namespace ombrel
