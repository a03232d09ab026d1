/*
 * Runs the Standard Process over a copy of the selection taken at the start. It needs a password
 * or the key-file option first. For each plain file, unless the current level raises no type
 * questions, the data-type questions may switch the level to High or, when refused, end the run
 * through stopWithoutFinish(). Each file is then loaded, timed and handed to ProcessFile with a
 * key at the current level; a failed load or an abort request ends the whole run through finish().
 * Timing is reported once, for the last file, with the time since its own start.
 */
#include "mainwindow/commands/StandardProcess.h"

#include <QAction>

#include "engine/SecurityLevel.h"
#include "mainwindow/CommandContext.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/PasswordInput.h"
#include "mainwindow/Session.h"
#include "mainwindow/WindowProgress.h"
#include "mainwindow/browser/Browser.h"
#include "mainwindow/commands/ProcessFile.h"
#include "mainwindow/commands/ProcessRun.h"
#include "platform/Ui.h"

namespace ombrel {
namespace {

// Data that is text underneath: worth the whole-file coverage of "High".
const QStringList& highLevelTypes() {
    // Built once; contains() compares case-sensitively, so "TXT" does not match "txt".
    static const QStringList types = {
        QStringLiteral("doc"),   QStringLiteral("txt"), QStringLiteral("htm"), QStringLiteral("html"),
        QStringLiteral("pl"),    QStringLiteral("wri"), QStringLiteral("wpd"), QStringLiteral("asc"),
        QStringLiteral("rtf"),   QStringLiteral("xls"), QStringLiteral("xlw"), QStringLiteral("mcw"),
        QStringLiteral("ans"),   QStringLiteral("wk1"), QStringLiteral("wk3"), QStringLiteral("wk4"),
        QStringLiteral("class"), QStringLiteral("js"),  QStringLiteral("ini"), QStringLiteral("log"),
        QStringLiteral("xml"),   QStringLiteral("pdf"), QStringLiteral("pz3"), QStringLiteral("car"),
        QStringLiteral("fla"),   QStringLiteral("cgi")};
    return types;
}

// Formats that may or may not hold text, by the product that writes them.
QString productOf(const QString& extension) {
    // Any other extension gives an empty name, and no product question is asked.
    if (extension == QLatin1String("pz3")) {
        return QStringLiteral("Poser");
    }
    if (extension == QLatin1String("car")) {
        return QStringLiteral("Carrara");
    }
    if (extension == QLatin1String("fla")) {
        return QStringLiteral("Macromedia Flash");
    }
    return {};
}

} // namespace

StandardProcess::StandardProcess(CommandContext& context, ProcessRun& run, ProcessFile& file)
    : QObject(context.owner), ctx_(context), run_(run), file_(file) {
    setObjectName(QStringLiteral("standardProcess"));
    connect(context.actions.standardProcess, &QAction::triggered, this, &StandardProcess::run);
    connect(context.actions.listProcess, &QAction::triggered, this, &StandardProcess::run);
}

bool StandardProcess::askHigh() {
    // Cancel and No both count as a refusal.
    const Answer answer = ctx_.platform.ui.question(
        QString(),
        QStringLiteral("This type of data must be encripted with High Security Level \r\n"
                       "- Click Yes to Automatically Switch to High Security Level -"),
        Buttons::YesNoCancel);
    if (answer != Answer::Yes) {
        return false;
    }
    // The level stays High for the following files of the run.
    ctx_.session.setCurrentLevel(Level::High);
    return true;
}

bool StandardProcess::askTypeQuestions(const QString& extension) {
    Ui& ui = ctx_.platform.ui;
    const QString product = productOf(extension);
    if (!product.isEmpty()) {
        const bool productData =
            ui.question(QString(), QStringLiteral("Is this a ") + product + QStringLiteral(" data file?"),
                        Buttons::YesNo) == Answer::Yes;
        // A No to the product question leads to the text question, and a Yes there to the High
        // question. A Yes to the product question skips both, yet "pz3", "car" and "fla" are also
        // in the list below and still get the High question.
        if (!productData &&
            ui.question(QString(), QStringLiteral("Is this a text type data file?"), Buttons::YesNo) ==
                Answer::Yes &&
            !askHigh()) {
            return false;
        }
    }
    // The level is not looked at again: such a file can be asked a second time.
    if (highLevelTypes().contains(extension) && !askHigh()) {
        return false;
    }
    return true;
}

void StandardProcess::run() {
    if (run_.running()) {
        // A second trigger during a run does nothing.
        return; // one run at a time: the state belongs to the run in progress
    }
    Session& session = ctx_.session;
    MainActions& actions = ctx_.actions;
    if (session.selectedFiles().isEmpty()) {
        return;
    }
    // Either a password or the key-file option is enough to start.
    if (ctx_.password.isEmpty() && !actions.keyFile->isChecked()) {
        ctx_.platform.ui.information(QString(), QStringLiteral("Please enter a password"));
        ctx_.password.focusForTyping();
        return;
    }

    run_.begin();
    ctx_.log(QStringLiteral("Selected: ") + QString::number(session.selectedFiles().size()) +
             QStringLiteral(" file(s)"));
    ctx_.log(QStringLiteral("-------------------"));
    ctx_.log(QStringLiteral(" "));

    // The selection may change while the engine lets the window run; the run keeps its list.
    const QStringList files = session.selectedFiles();
    QString lastFile;
    for (const QString& path : files) {
        session.setCurrentFile(path);
        ctx_.log(QStringLiteral("Processing: ") + path);
        ctx_.browser.recognise(path);
        const auto level = levelFromText(session.currentLevel());
        // Protected files and levels that raise no type questions skip the questions; a level text
        // that does not parse asks them.
        if (!session.currentIsProtected() && !(level && raisesNoTypeQuestions(*level)) &&
            !askTypeQuestions(session.currentExt())) {
            // A refused question ends the run without the finishing steps or the done sound.
            run_.stopWithoutFinish();
            return;
        }
        const SourceLoad load = loadCurrentFile(path, session.live().effectiveDefExt());
        // An empty file counts as a failed open and ends the whole run, not just this file.
        if (!load.ok() || load.value().size == 0) {
            ctx_.log(QStringLiteral("Failed to open file"));
            run_.finish();
            return;
        }
        session.setFileDate(load.value().fileDate);
        ctx_.idle.markActivity();
        ctx_.idle.stop();
        run_.startTiming();
        // The abort is checked after loading and before the engine, and the flag is cleared so the
        // next run does not start aborted.
        if (session.runGuard().abortRequested()) {
            session.runGuard().setAbortRequested(false);
            ctx_.log(QStringLiteral("Aborted by user"));
            run_.finish();
            return;
        }
        ctx_.progress.setPercentShown(true);
        // The returned status is not looked at; the loop goes on with the next file.
        file_.process(load.value(), run_.keyRequest(session.currentLevel(), false));
        lastFile = path;
    }
    const QString levelText =
        session.currentLevel() + (actions.keyFile->isChecked() ? QStringLiteral("+") : QString());
    // Only the last file's time is reported, since startTiming was last called for it.
    run_.reportTiming(lastFile, run_.elapsedSeconds(), levelText);
    run_.finish();
}

} // namespace ombrel
