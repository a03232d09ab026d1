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
#include "tools/monitor/DropBox.h"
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
    const QString folder = chooseFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        return;
    }
    start(folder);
}

QString FolderMonitorTool::chooseFolder() {
    IdlePause pause(ctx_.idle);
    // A remembered folder that is gone opens the chooser where the browser is.
    const QString remembered = ctx_.store.value(Setting::MonitorWatch);
    const QString initial = QFileInfo(remembered).isDir() ? remembered : ctx_.session.currentFolder();
    const QString folder = ctx_.platform.ui.chooseFolder(QStringLiteral("Select a Folder"), initial);
    if (!folder.isEmpty()) {
        ctx_.store.save(Setting::MonitorWatch, folder);
    }
    return folder;
}

void FolderMonitorTool::start(const QString& folder) {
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
    box_ = std::make_unique<DropBox>(folder);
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
        const qsizetype count = box_->look(clock.monotonicMs()).size();
        QCoreApplication::processEvents();
        if (ctx_.session.monitorState() == MonitorState::StopRequested) {
            continue;
        }
        const std::optional<DroppedFile> next =
            box_->nextReady(ctx_.session.live().effectiveDefExt(), clock.monotonicMs());
        if (!next) {
            timer_.start();
            window_->setStatus(QStringLiteral("Ready"));
            break;
        }
        if (protectFile(*next, count) == Next::Stop) {
            break;
        }
    }
    working_ = false;
    if (closeAfterTick_) {
        closeAfterTick_ = false;
        finishClose();
    }
}

FolderMonitorTool::Next FolderMonitorTool::protectFile(const DroppedFile& file, qsizetype filesInFolder) {
    Session& session = ctx_.session;
    session.setCurrentFile(file.path);
    window_->setStatus(QStringLiteral("  Protecting: ") + file.path);
    window_->setUpperLabel(QStringLiteral("  ") + QString::number(filesInFolder) +
                           QStringLiteral(" files to go  "));
    const SourceLoad load = loadCurrentFile(file.path, session.live().effectiveDefExt());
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
    case OperationStatus::Done: {
        session.setOutputPath(result.outputPath);
        session.addProcessedFile(file.path);
        Status given = confirmOutputOnDisk(result.outputPath, result.outputSize);
        if (given) {
            given = removeSource(file.path);
        }
        if (!given) {
            ctx_.log(QStringLiteral("Failed: ") + given.error());
            box_->skip(file);
            return Next::File;
        }
        window_->setStatus(file.path + QStringLiteral("  Deleted"));
        return Next::File;
    }
    default:
        ctx_.log(QStringLiteral("Failed: ") + result.error);
        box_->skip(file);
        return Next::File;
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
