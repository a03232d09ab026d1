/*
 * Connects the disguise editor to the program. idleTimeUp and the toolbar action both lead to
 * disguise, which builds the window and DisguiseEditor on first use, withholds dialogs, stops the
 * idle timer and hides every other visible top-level window into hidden_. Each text change goes
 * through DisguiseEditor::textChanged. An unlock reaction runs wayBack, which reloads the text,
 * restarts the idle timer, releases dialogs and shows the hidden windows again. The session's
 * disguiseActive flag keeps disguise from running twice, and ending_ keeps endProgram from
 * starting the shutdown twice.
 */
#include "tools/disguise/gui/DisguiseTool.h"

#include <QAction>
#include <QApplication>

#include "mainwindow/CommandContext.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/Session.h"
#include "mainwindow/commands/Shutdown.h"
#include "platform/Ui.h"
#include "settings/ProgramFolders.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "tools/disguise/DisguiseEditor.h"
#include "tools/disguise/gui/DisguiseWindow.h"

namespace ombrel {
namespace {

const QString kEditorTitle = QStringLiteral("Notepad");

} // namespace

DisguiseTool::DisguiseTool(CommandContext& context, Shutdown& shutdown)
    : QObject(context.owner), ctx_(context), shutdown_(shutdown) {
    setObjectName(QStringLiteral("disguiseTool"));
    connect(context.actions.disguise, &QAction::triggered, this, &DisguiseTool::disguise);
    connect(&context.idle, &IdleTimer::idleTimeUp, this, &DisguiseTool::idleTimeUp);
}

DisguiseTool::~DisguiseTool() = default;

void DisguiseTool::idleTimeUp() {
    // The fallback "0" is not "Note", so a missing setting ends the program when the idle time is
    // up.
    const QString method = ctx_.store.read(Setting::DisguiseMethod.key, QStringLiteral("0"));
    if (disguisesAsEditor(method)) {
        disguise();
    } else {
        endProgram();
    }
}

void DisguiseTool::disguise() {
    // A second run would clear hidden_, and since the hidden windows are no longer visible they
    // would not be collected again, so they would be lost for the way back.
    if (ctx_.session.disguiseActive()) {
        return;
    }
    if (window_ == nullptr) {
        window_ = std::make_unique<DisguiseWindow>();
        // Created with an empty word; the real word is set below on every disguise, so a changed
        // setting applies to the next one.
        editor_ = std::make_unique<DisguiseEditor>(QString());
        connect(window_.get(), &DisguiseWindow::textChanged, this, &DisguiseTool::textChanged);
        connect(window_.get(), &DisguiseWindow::fileEntryChosen, this, &DisguiseTool::askToSave);
        connect(window_.get(), &DisguiseWindow::printChosen, this,
                [this] { information(QStringLiteral("Printer can not be located")); });
        connect(window_.get(), &DisguiseWindow::fontChosen, this,
                [this] { information(QStringLiteral("There are no fonts in the system")); });
        connect(window_.get(), &DisguiseWindow::deleteChosen, this, [this] { window_->setText(QString()); });
        connect(window_.get(), &DisguiseWindow::exitChosen, this, &DisguiseTool::endProgram);
        connect(window_.get(), &DisguiseWindow::closedByUser, this, &DisguiseTool::endProgram);
        // readText runs only on the first build here; later disguises show the text that wayBack
        // reloaded.
        readText();
    }
    editor_->setUnlockWord(unlockWordFrom(ctx_.store.value(Setting::DisguiseWord)));
    ctx_.session.setDisguiseActive(true);
    ctx_.idle.stop();
    // A dialog left open closes as its Cancel would, and none shows until the way back: the
    // command that asked goes on as if the user had cancelled.
    ctx_.platform.ui.dialogs().withhold();
    // Near where the program stood, then every window of the program out of sight.
    window_->move(ctx_.owner->geometry().topLeft());
    window_->show();
    window_->raise();
    window_->activateWindow();
    // hidden_ holds QPointers, so a window destroyed while hidden reads as null and is skipped on
    // the way back.
    hidden_.clear();
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        if (w != window_.get() && w->isVisible()) {
            hidden_ << w;
            w->hide();
        }
    }
}

void DisguiseTool::readText() {
    // Loading is set so that the textChanged signals from setText are ignored. The title stays
    // "Untitled" and the edit actions stay as they were unless the whole file was read.
    editor_->setLoading(true);
    window_->setWindowTitle(QStringLiteral("Untitled - Notepad"));
    const DisguiseText read = readDisguiseText(ctx_.folders.asset(QStringLiteral("/hbox.txt")));
    window_->setText(read.text);
    if (read.complete) {
        window_->setWindowTitle(QStringLiteral("hbox.txt - Notepad"));
        window_->setEditActionsEnabled(true);
    }
    editor_->setLoading(false);
}

void DisguiseTool::textChanged(const QString& text) {
    const DisguiseEditor::Reaction r = editor_->textChanged(text, window_->cutEnabled());
    if (r.ignored) {
        return;
    }
    window_->setEditActionsEnabled(r.editActionsOn);
    if (r.caretToEnd) {
        window_->moveCaretToEnd();
    }
    if (r.unlock) {
        wayBack();
    }
}

void DisguiseTool::wayBack() {
    // Loading is set before the box is emptied, so the cleared text is not taken as typing;
    // readText sets loading back to false.
    editor_->setLoading(true);
    window_->setText(QString());
    window_->hide();
    readText(); // the next disguise shows the text afresh
    editor_->clearChanged();
    // Activity is marked before the timer starts, so the idle time counts from the way back and
    // not from before the disguise.
    ctx_.idle.markActivity();
    ctx_.session.setDisguiseActive(false);
    ctx_.platform.ui.dialogs().release();
    ctx_.idle.start();
    // The main window first, so that the others stand in front of it as they did.
    ctx_.owner->show();
    ctx_.owner->activateWindow();
    for (const QPointer<QWidget>& w : std::as_const(hidden_)) {
        if (w != nullptr && w != ctx_.owner) {
            w->show();
        }
    }
    hidden_.clear();
}

void DisguiseTool::askToSave() {
    // Only typing into an emptied box sets changed, so a file entry chosen after merely viewing
    // the loaded text asks nothing.
    if (!editor_->changed()) {
        return;
    }
    // The Exempt object lives through both boxes this method may show, while other dialogs stay
    // withheld.
    const OpenDialogs::Exempt ownBox(ctx_.platform.ui.dialogs());
    const Answer answer =
        ctx_.platform.ui.question(kEditorTitle, saveQuestionText(ctx_.folders.root()), Buttons::YesNoCancel);
    // Yes does not save anything: it shows the locked-file message and clears the flag. No and
    // Cancel leave the flag set, so the next file entry asks again.
    if (answer == Answer::Yes) {
        information(lockedFileText(ctx_.folders.root()));
        editor_->clearChanged();
    }
}

void DisguiseTool::information(const QString& text) {
    const OpenDialogs::Exempt ownBox(ctx_.platform.ui.dialogs());
    ctx_.platform.ui.information(kEditorTitle, text);
}

void DisguiseTool::endProgram() {
    // Both exitChosen and closedByUser lead here, and ending_ lets the shutdown start only once.
    if (ending_) {
        return;
    }
    ending_ = true;
    shutdown_.endAtOnce();
}

} // namespace ombrel
