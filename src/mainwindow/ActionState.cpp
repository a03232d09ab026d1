#include "mainwindow/ActionState.h"

#include <QAction>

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
    const bool entryActions = picked && !session_.entryActionsHeld();

    for (QAction* a : {actions_.standardProcess, actions_.listProcess, actions_.isf, actions_.listIsf}) {
        a->setEnabled(picked);
    }
    actions_.copy->setEnabled(picked);
    actions_.move->setEnabled(picked);
    actions_.deleteFiles->setEnabled(entryActions);
    actions_.view->setEnabled(entryActions);
    actions_.restore->setEnabled(session_.restoreEnabled());
    actions_.listRestore->setEnabled(session_.restoreEnabled());
    actions_.saveAs->setEnabled(session_.viewCopyKept());
    actions_.closeAll->setEnabled(session_.closeWindowsEnabled());
    actions_.listCloseWindows->setEnabled(session_.closeWindowsEnabled());

    const bool recordsFree = !session_.recordsCommandUnderway();
    for (QAction* a : {actions_.stop, actions_.abort, actions_.recordProtection, actions_.deleteRecord,
                       actions_.recorderManual}) {
        a->setEnabled(recordsFree);
    }

    QList<int> heldOff;
    if (session_.runGuard().runUnderway()) {
        for (int index = kFirstRunLockedButton; index <= kLastRunLockedButton; ++index) {
            heldOff << index;
        }
    } else if (session_.afterRunHold()) {
        heldOff << kViewButton << kBatchButton;
    }
    if (!recordsFree) {
        heldOff << kRecorderButton;
    }
    toolbar_.setHeldOff(heldOff);
}

} // namespace ombrel
