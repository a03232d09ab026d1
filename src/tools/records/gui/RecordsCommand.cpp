/*
 * Runs the Record Protection action. First it settles the case where both records files exist. It
 * then picks protect or deprotect from which file is present, asks for confirmation, and
 * transforms that file with the main password at level "High". RecordsRun brackets the work and
 * restores the session state when run() returns by any path. The outcome goes to the log; a
 * failure or a kept source also shows a message box, and a deprotected file that does not end in
 * CR LF draws a warning.
 */
#include "tools/records/gui/RecordsCommand.h"

#include <QAction>

#include "engine/SecureBytes.h"
#include "engine/SizeText.h"
#include "mainwindow/CommandContext.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/PasswordInput.h"
#include "mainwindow/Session.h"
#include "mainwindow/WindowProgress.h"
#include "platform/Ui.h"
#include "tools/records/RecordsTransform.h"

namespace ombrel {
namespace {

// Holds the other commands, Abort, the Recorder button and the idle timer off while the
// records file is transformed; at its end the window is idle again, whichever way it ended.
class RecordsRun {
public:
    // ctx_ is declared before pause_, so the idle timer pauses after ctx_ is set, and it resumes
    // only after the destructor body has run.
    explicit RecordsRun(CommandContext& ctx) : ctx_(ctx), pause_(ctx.idle) {
        ctx_.session.setRecordsCommandUnderway(true);
        ctx_.session.runGuard().beginRun();
    }
    ~RecordsRun() {
        // The progress bar and file light are cleared whether the transform ran, failed or was
        // skipped.
        ctx_.progress.showProgress(0);
        ctx_.session.setLight(FileLight::Cleared);
        // A close asked for meanwhile raised the abort request; nothing here listened to it.
        ctx_.session.runGuard().setAbortRequested(false);
        ctx_.session.setRecordsCommandUnderway(false);
        ctx_.session.runGuard().endRun();
    }
    RecordsRun(const RecordsRun&) = delete;
    RecordsRun& operator=(const RecordsRun&) = delete;

private:
    CommandContext& ctx_;
    IdlePause pause_;
};

} // namespace

RecordsCommand::RecordsCommand(CommandContext& context) : QObject(context.owner), ctx_(context) {
    setObjectName(QStringLiteral("recordsCommand"));
    connect(context.actions.recordProtection, &QAction::triggered, this, &RecordsCommand::run);
}

bool RecordsCommand::settleConflict() {
    Ui& ui = ctx_.platform.ui;
    // Presence is read again after each removal. After Yes removes the .txt, the next pass finds
    // only the .pdb and returns true.
    for (;;) {
        const RecordsPresence found = findRecordsFiles(ctx_.folders);
        if (found.none()) {
            ui.information(QString(), QStringLiteral("The requested Record does not exists"));
            return false;
        }
        if (!found.both()) {
            return true;
        }
        const Answer answer = ui.question(
            QStringLiteral("Error"),
            recordsConflictText(generalDateTimeText(*found.sealed), generalDateTimeText(*found.plain)),
            Buttons::YesNoCancel);
        if (answer == Answer::Cancel) {
            return false;
        }
        // Yes removes the unprotected file and No the protected one, matching the wording of the
        // conflict text.
        const RecordsFile doomed = answer == Answer::Yes ? RecordsFile::Plain : RecordsFile::Protected;
        if (Status removed = removeRecordsFile(ctx_.folders, doomed); !removed) {
            // Asking again would only ask the same question for ever.
            ctx_.log(removed.error());
            ui.critical(QString(), removed.error());
            return false;
        }
    }
}

void RecordsCommand::run() {
    if (ctx_.refuseWhileRunning() || !settleConflict()) {
        return;
    }
    const RecordsDirection direction =
        findRecordsFiles(ctx_.folders).plain ? RecordsDirection::Protect : RecordsDirection::Deprotect;
    const QString question =
        direction == RecordsDirection::Protect
            ? QStringLiteral("Unprotected Record file found. Procede to Protect this file?")
            : QStringLiteral("Protected Record file found. Procede to Deprotect this file?");
    if (ctx_.platform.ui.question(QString(), question, Buttons::YesNo) != Answer::Yes) {
        return;
    }
    ctx_.session.setCurrentLevel(QStringLiteral("High"));

    // RecordsRun is created before the password check, so even this early return clears the
    // progress, resets the light and ends the run.
    RecordsRun run(ctx_);
    if (ctx_.password.isEmpty()) {
        ctx_.platform.ui.information(QString(), QStringLiteral("Please enter a password and try again"));
        ctx_.password.focusForTyping();
        return;
    }
    // The records transform keys on the password alone, so Key File is switched off.
    if (ctx_.actions.keyFile->isChecked()) {
        ctx_.actions.keyFile->setChecked(false);
    }
    // The records file is the current file only while it is transformed: it is gone afterwards.
    const QString userFile = ctx_.session.currentFile();
    // The records file is the current file only for the duration of the transform; the user's file
    // is put back once it returns.
    ctx_.session.setCurrentFile(recordsPath(ctx_.folders, recordsSource(direction)));

    RecordsRequest request;
    request.direction = direction;
    request.password = ctx_.password.text();
    RecordsResult result;
    {
        // EngineWork covers only the transform call, so wiping the password and reporting happen
        // outside it.
        RunGuard::EngineWork work(ctx_.session.runGuard());
        result = transformRecords(request, ctx_.folders, ctx_.progress, ctx_.platform.clock);
    }
    // This wipes the request's copy of the password; transformRecords wipes its own key-request
    // copy itself.
    wipe(request.password);
    ctx_.session.setCurrentFile(userFile);

    // Done and SourceKept both mean the target file is complete.
    if (result.status == RecordsStatus::Done || result.status == RecordsStatus::SourceKept) {
        ctx_.log(QStringLiteral("RECORD file Protected"));
    }
    if (result.status == RecordsStatus::Done) {
        ctx_.log(direction == RecordsDirection::Protect ? QStringLiteral("Unprotected RECORD file deleted")
                                                        : QStringLiteral("Protected RECORD file deleted"));
        // Only after a deprotect has completed: noise from a wrong password rarely ends in CR LF,
        // and the target keeps its source's date, so protecting again with the same password
        // restores the protected file.
        if (direction == RecordsDirection::Deprotect &&
            !endsWithWholeLine(recordsPath(ctx_.folders, RecordsFile::Plain))) {
            ctx_.log(
                QStringLiteral("WARNING The records file does not read as text: if the password was wrong, "
                               "protect it again with the same password to get the protected file back"));
        }
    }
    // SourceKept is reported as a failure too: both files now exist, and the next run settles them
    // through the conflict question.
    if (result.status == RecordsStatus::Failed || result.status == RecordsStatus::SourceKept) {
        ctx_.log(QStringLiteral("Failed: ") + result.error);
        ctx_.platform.ui.critical(QString(), QStringLiteral("Failed: ") + result.error);
    }
}

} // namespace ombrel
