/*
 * Ties the Z Split window to FileSplitter. The menu action shows one lazily created window, Open
 * fills in a file and shows its size and date, and Do decides from the name whether to split a
 * data file or rebuild from a SRC piece. A SplitRun is held for the whole run, so other commands
 * are held off and the window stays busy. Each write asks for a target name in a loop that repeats
 * while the name is taken, and finish then clears the session's current file.
 */
#include "tools/splitter/gui/ZSplitTool.h"

#include <QAction>
#include <QFileInfo>

#include "engine/SizeText.h"
#include "mainwindow/CommandContext.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/Session.h"
#include "mainwindow/TargetCheck.h"
#include "mainwindow/WindowProgress.h"
#include "platform/Sounds.h"
#include "platform/Ui.h"
#include "settings/ProgramFolders.h"
#include "tools/splitter/FileSplitter.h"
#include "tools/splitter/PieceNames.h"
#include "tools/splitter/gui/SplitWindow.h"

namespace ombrel {
namespace {

const QString kAllFiles = QStringLiteral("All files (*)");

// Holds the other commands off while the pieces are read and written, and lets the toolbar's
// Abort reach the copy.
class SplitRun {
public:
    SplitRun(CommandContext& ctx, SplitWindow& window) : ctx_(ctx), window_(window), pause_(ctx.idle) {
        ctx_.session.runGuard().beginRun();
        window_.setBusy(true);
    }
    ~SplitRun() {
        // Undoes the run in order: progress reset to 0 and any abort request cleared, so the next
        // run does not start aborted, then the window re-enabled before the run ends.
        ctx_.progress.showProgress(0);
        ctx_.session.runGuard().setAbortRequested(false);
        window_.setBusy(false);
        ctx_.session.runGuard().endRun();
    }
    SplitRun(const SplitRun&) = delete;
    SplitRun& operator=(const SplitRun&) = delete;

private:
    CommandContext& ctx_;
    SplitWindow& window_;
    IdlePause pause_;
};

QString folderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

} // namespace

ZSplitTool::ZSplitTool(CommandContext& context) : QObject(context.owner), ctx_(context) {
    setObjectName(QStringLiteral("zSplitTool"));
    connect(context.actions.split, &QAction::triggered, this, &ZSplitTool::show);
}

void ZSplitTool::show() {
    if (window_ == nullptr) {
        window_ = new SplitWindow(ctx_.owner);
        connect(window_, &SplitWindow::openClicked, this, &ZSplitTool::open);
        connect(window_, &SplitWindow::resetClicked, this, &ZSplitTool::reset);
        connect(window_, &SplitWindow::doClicked, this, &ZSplitTool::doChosenFile);
        connect(window_, &SplitWindow::closeClicked, this, &ZSplitTool::closeWindow);
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void ZSplitTool::open() {
    ctx_.platform.sounds.play(Sound::Button);
    const QString path = ctx_.platform.ui.openFile(QStringLiteral("Open"), ctx_.folders.data(), kAllFiles);
    // window_ is checked after the dialog returns, since the name goes to the window as it stands
    // then.
    if (window_ == nullptr) {
        return;
    }
    if (!path.isEmpty()) {
        window_->setFileName(path);
    }
    // A cancelled dialog keeps the name already in the field, which may have been typed. Facts are
    // shown only when that name is an existing regular file.
    const QFileInfo chosen(window_->fileName());
    if (window_->fileName().isEmpty()) {
        return;
    }
    if (chosen.isFile()) {
        window_->showFacts(QString::number(chosen.size()), generalDateTimeText(chosen.lastModified()));
    } else {
        window_->clearFacts();
    }
    window_->setStatus(QStringLiteral("Ready"));
}

void ZSplitTool::reset() {
    ctx_.platform.sounds.play(Sound::Button);
    window_->setFileName(QString());
    window_->clearFacts();
    window_->setStatus(QStringLiteral("Ready"));
}

void ZSplitTool::closeWindow() {
    ctx_.platform.sounds.play(Sound::Button);
    window_->close();
}

void ZSplitTool::doChosenFile() {
    ctx_.platform.sounds.play(Sound::Button);
    const QString path = window_->fileName();
    const ChosenFileAction action = actionForChosenFile(path);
    // A name with no usable extension does nothing at all, not even a status change;
    // refuseWhileRunning is consulted only for names that would start work.
    if (action == ChosenFileAction::Nothing || ctx_.refuseWhileRunning()) {
        return;
    }
    SplitRun run(ctx_, *window_);
    if (action == ChosenFileAction::Rebuild) {
        rebuild(path);
    } else {
        split(path);
    }
    // finish runs while run is still alive, so the session's file is cleared before the run's
    // destructor releases the guard.
    finish();
}

void ZSplitTool::split(const QString& dataFile) {
    ctx_.session.setCurrentFile(dataFile);
    FileSplitter splitter(ctx_.progress, existingTargetPolicy());
    SplitPlan plan;
    if (const SplitResult prepared = splitter.prepareSplit(dataFile, plan); !prepared.done()) {
        ctx_.log(prepared.error);
        return;
    }
    ctx_.session.setLight(FileLight::Plain);
    // The loop repeats only when reportWrite returns false, that is for a taken target; every
    // other result ends it.
    for (;;) {
        const QString name = askName(QStringLiteral("Enter a Filename for the src file"), folderOf(dataFile));
        if (name.isEmpty()) {
            window_->setStatus(QStringLiteral("Done"));
            return;
        }
        const std::optional<PieceNames> pieces = pieceNamesFor(name);
        if (!pieces) {
            continue; // a name without a base, such as ".src": ask again
        }
        // EngineWork covers only the write, not the name dialog before it.
        RunGuard::EngineWork work(ctx_.session.runGuard());
        if (reportWrite(splitter.split(plan, *pieces))) {
            return;
        }
    }
}

void ZSplitTool::rebuild(const QString& sourcePiece) {
    const std::optional<PieceNames> pieces = piecesForSource(sourcePiece);
    if (!pieces) {
        return;
    }
    FileSplitter splitter(ctx_.progress, existingTargetPolicy());
    RebuildPlan plan;
    const SplitResult prepared = splitter.prepareRebuild(*pieces, plan);
    // A missing piece is shown as information, not logged or reported as a failure, and the status
    // line stays as it was.
    if (prepared.status == SplitStatus::MissingPiece) {
        ctx_.platform.ui.information(QString(), prepared.error);
        return;
    }
    if (!prepared.done()) {
        reportFailure(prepared);
        return;
    }
    ctx_.session.setCurrentFile(pieces->src());
    ctx_.session.setLight(FileLight::Plain);
    for (;;) {
        const QString name =
            askName(QStringLiteral("Enter a filename for the finished file"), folderOf(sourcePiece));
        if (name.isEmpty()) {
            window_->setStatus(QStringLiteral("Done"));
            return;
        }
        // A bare name gets ".dat", so "dir/out" becomes "dir/out.dat"; an empty result, as for a
        // name ending in '/', asks again.
        const QString target = rebuiltFileName(name);
        if (target.isEmpty()) {
            continue;
        }
        RunGuard::EngineWork work(ctx_.session.runGuard());
        if (reportWrite(splitter.rebuild(plan, target))) {
            return;
        }
    }
}

QString ZSplitTool::askName(const QString& title, const QString& folder) {
    for (;;) {
        const QString name = ctx_.platform.ui.saveFile(title, folder, kAllFiles);
        if (!name.isEmpty()) {
            return name;
        }
        // Only a plain No asks again: a question closed unanswered (by the disguise) would
        // otherwise be asked for ever.
        if (ctx_.platform.ui.question(QString(), QStringLiteral("Do you want to abort this operation?"),
                                      Buttons::YesNo) != Answer::No) {
            return {};
        }
    }
}

bool ZSplitTool::reportWrite(const SplitResult& result) {
    switch (result.status) {
    // A taken target was answered Keep by the policy and nothing was written; false sends the
    // caller back to ask for another name.
    case SplitStatus::TargetTaken:
        return false;
    case SplitStatus::Done:
        window_->setStatus(QStringLiteral("Done"));
        return true;
    case SplitStatus::Aborted:
        ctx_.log(QStringLiteral("Aborted by user"));
        window_->setStatus(QStringLiteral("Aborted"));
        return true;
    default:
        reportFailure(result);
        return true;
    }
}

void ZSplitTool::reportFailure(const SplitResult& result) {
    ctx_.log(result.error);
    window_->setStatus(QStringLiteral("Failed"));
    ctx_.platform.ui.critical(QString(), result.error);
}

void ZSplitTool::finish() {
    ctx_.session.setCurrentFile(QString());
    ctx_.session.setLight(FileLight::Cleared);
}

ExistingTargetPolicy ZSplitTool::existingTargetPolicy() {
    return [this](const QString& path) {
        // The lambda captures this and is only used by the splitters local to split and rebuild.
        // The Confirm Delete check state is passed to mayWriteTarget for each existing target.
        const bool replace = mayWriteTarget(ctx_.platform.ui, path, ctx_.actions.confirmDelete->isChecked());
        return replace ? ExistingTarget::Replace : ExistingTarget::Keep;
    };
}

} // namespace ombrel
