#include "tools/monitor/gui/FolderMonitorTool.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>

#include "engine/Progress.h"
#include "engine/ProtectEngine.h"
#include "engine/SecureBytes.h"
#include "mainwindow/CommandContext.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/PasswordInput.h"
#include "mainwindow/Session.h"
#include "mainwindow/commands/ProcessRun.h"
#include "platform/Clock.h"
#include "platform/Ui.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "tools/monitor/CheckedSource.h"
#include "tools/monitor/DropBox.h"
#include "tools/monitor/OwnFolders.h"
#include "tools/monitor/SourceRemoval.h"
#include "tools/monitor/gui/MonitorWindow.h"

namespace ombrel {
namespace {

// The engine's reports while a monitored file is protected: the progress in the monitor's
// window, the log in the info box, and the monitor's stop as the answer to every poll.
class MonitorProgress : public ProgressSink {
public:
    MonitorProgress(CommandContext& ctx, MonitorWindow& window) : ctx_(ctx), window_(window) {}

    void showProgress(int percent) override {
        window_.setProgress(percent);
        // The label follows the work; the engine's closing 0 leaves the last figure standing.
        if (percent > 0 && ctx_.session.monitorState() == MonitorState::Running) {
            window_.setUpperLabel(QStringLiteral("  ") + QString::number(percent) + QStringLiteral(" %"));
        }
    }
    void logStatus(const QString& line) override { ctx_.log(line); }
    PollResult poll() override {
        QCoreApplication::processEvents();
        return ctx_.session.monitorState() == MonitorState::StopRequested ? PollResult::MonitorStop
                                                                          : PollResult::Continue;
    }

private:
    CommandContext& ctx_;
    MonitorWindow& window_;
};

} // namespace

FolderMonitorTool::FolderMonitorTool(CommandContext& context) : QObject(context.owner), ctx_(context) {
    setObjectName(QStringLiteral("folderMonitorTool"));
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &FolderMonitorTool::tick);
    // A change in the folder wakes the waiting monitor at once; the timer stays the fallback.
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
        if (timer_.isActive()) {
            tick();
        }
    });

    QAction* entry = context.actions.folderMonitoring;
    connect(entry, &QAction::triggered, this, [this, entry](bool checked) {
        // The check mark belongs to the monitor (checked: stopped by Abort), not to the click.
        entry->setChecked(!checked);
        command();
    });
    connect(&context.idle, &IdleTimer::ticked, this, [this] {
        if (ctx_.actions.folderMonitoring->isChecked()) {
            command();
        }
    });
}

FolderMonitorTool::~FolderMonitorTool() = default;

void FolderMonitorTool::command() {
    QAction* entry = ctx_.actions.folderMonitoring;
    if (entry->isChecked()) {
        if (working_) {
            return; // the tick still holds a file: it sees the stop and returns first
        }
        if (window_ != nullptr) {
            window_->close();
        }
        entry->setChecked(false);
        ctx_.owner->show();
        return;
    }
    if (box_ != nullptr) {
        return; // already watching
    }
    if (ctx_.password.isEmpty()) {
        ctx_.platform.ui.information(QString(), QStringLiteral("Please Enter a Password"));
        return;
    }
    IdlePause pause(ctx_.idle);
    const QString folder = chooseFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        return;
    }
    if (isProgramsOwnFolder(folder, ctx_.folders)) {
        ctx_.platform.ui.information(QString(),
                                     folder + QStringLiteral(" is one of Ombrel's own folders and cannot "
                                                             "be monitored. Choose another folder."));
        return;
    }
    ctx_.store.save(Setting::MonitorWatch, folder);
    start(folder, askAboutPresentFiles(folder));
}

QString FolderMonitorTool::chooseFolder() {
    // A remembered folder that is gone opens the chooser where the browser is.
    const QString remembered = ctx_.store.value(Setting::MonitorWatch);
    const QString initial = QFileInfo(remembered).isDir() ? remembered : ctx_.session.currentFolder();
    return ctx_.platform.ui.chooseFolder(QStringLiteral("Select a Folder"), initial);
}

std::unique_ptr<DropBox> FolderMonitorTool::askAboutPresentFiles(const QString& folder) {
    auto box = std::make_unique<DropBox>(folder);
    box->look(ctx_.platform.clock.monotonicMs());
    const qsizetype present = box->takeableCount(rules());
    if (present == 0) {
        return box;
    }
    // Files that were there before are the user's own, not drops: they go only on a clear Yes.
    const QString text =
        present == 1
            ? QStringLiteral("1 file is already in %1. Protect it and delete the original?").arg(folder)
            : QStringLiteral("%1 files are already in %2. Protect them and delete the originals?")
                  .arg(QString::number(present), folder);
    if (ctx_.platform.ui.question(QString(), text, Buttons::YesNo, Answer::No) != Answer::Yes) {
        box->leaveCurrentFilesAlone();
    }
    return box;
}

void FolderMonitorTool::start(const QString& folder, std::unique_ptr<DropBox> box) {
    if (window_ == nullptr) {
        window_ = new MonitorWindow(ctx_.owner);
        connect(window_, &MonitorWindow::abortClicked, this, &FolderMonitorTool::abort);
        connect(window_, &MonitorWindow::hideClicked, this, &FolderMonitorTool::toggleMainWindow);
        connect(window_, &MonitorWindow::closed, this, &FolderMonitorTool::windowClosed);
        window_->adjustSize();
        window_->move(ctx_.owner->geometry().center() - window_->rect().center());
    }
    window_->reset();
    window_->setUpperLabel(QStringLiteral("Monitoring: ") + folder);
    box_ = std::move(box);
    closeAfterTick_ = false;

    LiveSettings& live = ctx_.session.live();
    if (live.disguiseTimer > 0) {
        savedDisguiseTime_ = live.disguiseTimer;
        live.disguiseTimer = 0;
    }
    ctx_.session.setMonitorState(MonitorState::Running);
    watcher_.addPath(folder);
    timer_.start();
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void FolderMonitorTool::tick() {
    if (box_ == nullptr || working_) {
        return; // ticks never overlap
    }
    working_ = true;
    timer_.stop();
    window_->setStatus(QStringLiteral("Ready"));
    if (ctx_.password.isEmpty()) {
        ctx_.platform.ui.information(QString(), QStringLiteral("No Password Found"));
        working_ = false;
        window_->close();
        return;
    }
    const Clock& clock = ctx_.platform.clock;
    for (;;) {
        if (ctx_.session.monitorState() == MonitorState::StopRequested) {
            stopTicking();
            break;
        }
        // The records file is being transformed (the shutdown's own call): a file protected now
        // would add its records line to a file that is about to go.
        if (ctx_.session.runGuard().runUnderway()) {
            timer_.start();
            break;
        }
        const qsizetype count = box_->look(clock.monotonicMs()).size();
        QCoreApplication::processEvents();
        if (ctx_.session.monitorState() == MonitorState::StopRequested) {
            continue;
        }
        std::optional<Pick> pick = box_->next(rules(), clock.monotonicMs());
        if (!pick) {
            timer_.start();
            window_->setStatus(QStringLiteral("Ready"));
            break;
        }
        if (pick->refusal) {
            logRefusal(pick->file, *pick->refusal);
            continue;
        }
        if (protectFile(pick->file, *pick->source, count) == Next::Stop) {
            break;
        }
    }
    working_ = false;
    if (closeAfterTick_) {
        closeAfterTick_ = false;
        finishClose();
    }
}

DropRules FolderMonitorTool::rules() const {
    return {ctx_.session.live().effectiveDefExt(), ctx_.session.keyFilePath()};
}

void FolderMonitorTool::logRefusal(const DroppedFile& file, Refusal refusal) {
    if (refusal == Refusal::Unreadable) {
        ctx_.log(QStringLiteral("Failed to open file ") + file.path);
        return;
    }
    ctx_.log(QStringLiteral("Skipped ") + file.path + QStringLiteral(": ") + refusalText(refusal));
}

FolderMonitorTool::Next FolderMonitorTool::protectFile(const DroppedFile& file, const CheckedSource& source,
                                                       qsizetype filesInFolder) {
    Session& session = ctx_.session;
    session.setCurrentFile(file.path);
    window_->setStatus(QStringLiteral("  Protecting: ") + file.path);
    window_->setUpperLabel(QStringLiteral("  ") + QString::number(filesInFolder) +
                           QStringLiteral(" files to go  "));
    const SourceLoad load =
        describeOpenFile(source.descriptor(), file.path, session.live().effectiveDefExt());
    if (!load.ok() || load.value().size == 0) {
        // Logged once; the files after it go on.
        ctx_.log(QStringLiteral("Failed to open file ") + file.path);
        box_->skip(file);
        return Next::File;
    }
    session.setRecognised(load.value().extension, false);
    session.setFileDate(load.value().fileDate);

    ProtectRequest request;
    request.source = load.value();
    request.key = windowKeyRequest(ctx_, session.currentLevel(), false);
    request.live = session.live();
    request.recorderOn = ctx_.actions.recorderAutomatic->isChecked();
    request.syncToDisk = SyncToDisk::Yes; // the source goes once this is written
    ctx_.idle.stop();
    OperationResult result;
    {
        RunGuard::EngineWork busy(session.runGuard());
        MonitorProgress sink(ctx_, *window_);
        result = protectCurrentFile(request, ctx_.folders, ctx_.store, sink, ctx_.platform.clock);
    }
    wipe(request.key.password);
    window_->setProgress(0);

    switch (result.status) {
    case OperationStatus::MonitorStopped:
        // Nothing was written; the file stays for another time.
        window_->setUpperLabel(QStringLiteral("0%"));
        stopTicking();
        return Next::Stop;
    case OperationStatus::Done:
        session.setOutputPath(result.outputPath);
        session.addProcessedFile(file.path);
        giveUpSource(file, source, result.outputPath, result.outputSize);
        return Next::File;
    default:
        ctx_.log(QStringLiteral("Failed: ") + result.error);
        box_->skip(file);
        return Next::File;
    }
}

void FolderMonitorTool::giveUpSource(const DroppedFile& file, const CheckedSource& source,
                                     const QString& output, qint64 outputSize) {
    if (Status confirmed = confirmOutputOnDisk(output, outputSize); !confirmed) {
        ctx_.log(QStringLiteral("Failed: ") + confirmed.error());
        box_->skip(file);
        return;
    }
    const CheckedSource::RemovalResult removal = source.removeIfUnchanged();
    switch (removal.outcome) {
    case CheckedSource::Removal::Removed:
        // Classic protected files keep no name: the log is where the user finds which became which.
        ctx_.log(QStringLiteral("Deleted ") + file.path + QStringLiteral(", protected as ") + output);
        window_->setStatus(file.path + QStringLiteral("  Deleted"));
        return;
    case CheckedSource::Removal::Changed:
        // Not skipped: once it has settled it is taken again as it is now.
        ctx_.log(QStringLiteral("Kept ") + file.path + QStringLiteral(": ") + removal.reason +
                 QStringLiteral(". ") + output + QStringLiteral(" holds it as it was read"));
        return;
    case CheckedSource::Removal::Failed:
        ctx_.log(QStringLiteral("Failed: ") + removal.reason);
        box_->skip(file);
        return;
    }
}

void FolderMonitorTool::abort() {
    ctx_.session.setMonitorState(MonitorState::StopRequested);
    ctx_.idle.markActivity();
    ctx_.idle.start();
    ctx_.actions.folderMonitoring->setChecked(true);
    putDisguiseTimeBack();
}

void FolderMonitorTool::toggleMainWindow() {
    const bool hide = !window_->mainWindowHidden();
    ctx_.owner->setVisible(!hide);
    window_->setMainWindowHidden(hide);
}

void FolderMonitorTool::windowClosed() {
    if (box_ == nullptr) {
        return;
    }
    if (working_) {
        // The file at hand stops without being written; the tick closes after it.
        ctx_.session.setMonitorState(MonitorState::StopRequested);
        closeAfterTick_ = true;
        return;
    }
    finishClose();
}

void FolderMonitorTool::finishClose() {
    timer_.stop();
    if (!watcher_.directories().isEmpty()) {
        watcher_.removePaths(watcher_.directories());
    }
    box_.reset();
    // Closed any way, the monitor gives the window back: unlocked, shown, and with its disguise time.
    ctx_.session.setMonitorState(MonitorState::Idle);
    ctx_.log(QStringLiteral("Folder Monitoring aborted by operator"));
    putDisguiseTimeBack();
    if (window_ != nullptr) {
        window_->setMainWindowHidden(false);
    }
    if (programEnding_) {
        return; // the window closes with the program
    }
    ctx_.owner->show();
    ctx_.idle.markActivity();
    ctx_.idle.start();
}

void FolderMonitorTool::stopTicking() {
    timer_.stop();
    if (!programEnding_) {
        ctx_.idle.markActivity();
        ctx_.idle.start();
    }
}

void FolderMonitorTool::putDisguiseTimeBack() {
    if (savedDisguiseTime_ > 0) {
        ctx_.session.live().disguiseTimer = savedDisguiseTime_;
        savedDisguiseTime_ = 0;
    }
}

} // namespace ombrel
