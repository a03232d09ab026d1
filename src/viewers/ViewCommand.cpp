#include "viewers/ViewCommand.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include "engine/PictureCheck.h"
#include "engine/RestoreEngine.h"
#include "engine/SecureBytes.h"
#include "files/SafeOutputFile.h"
#include "mainwindow/CommandContext.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/PasswordInput.h"
#include "mainwindow/Session.h"
#include "mainwindow/WindowProgress.h"
#include "mainwindow/browser/Browser.h"
#include "mainwindow/commands/ProcessFile.h"
#include "mainwindow/commands/ProcessRun.h"
#include "mainwindow/commands/RestoreFlow.h"
#include "platform/Shell.h"
#include "platform/Ui.h"
#include "settings/ProgramFolders.h"
#include "viewers/PictureViewer.h"
#include "viewers/Thumbnails.h"

namespace ombrel {
namespace {

// Puts a check mark on for a while and gives it back its own state afterwards.
class CheckedForAWhile {
public:
    explicit CheckedForAWhile(QAction* action) : action_(action), was_(action->isChecked()) {
        action_->setChecked(true);
    }
    ~CheckedForAWhile() { action_->setChecked(was_); }
    CheckedForAWhile(const CheckedForAWhile&) = delete;
    CheckedForAWhile& operator=(const CheckedForAWhile&) = delete;

private:
    QAction* action_;
    bool was_;
};

class WaitPointer {
public:
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
};

} // namespace

bool hasPictureName(const QString& path) {
    static const QStringList names = {QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("gif"),
                                      QStringLiteral("dib"), QStringLiteral("ico"), QStringLiteral("png"),
                                      QStringLiteral("jpeg")};
    return names.contains(QFileInfo(path).suffix().toLower());
}

ViewCommand::ViewCommand(CommandContext& context, const Parts& parts)
    : QObject(context.owner), ctx_(context), parts_(parts) {
    setObjectName(QStringLiteral("viewCommand"));
    connect(context.actions.view, &QAction::triggered, this, &ViewCommand::run);
}

void ViewCommand::run() {
    viewFiles(ctx_.session.selectedFiles());
}

void ViewCommand::viewFiles(const QStringList& paths) {
    // One View at a time; files are not changed meanwhile, so a run need not wait for it,
    // but a View waits for a run.
    if (viewing_ || ctx_.refuseWhileRunning()) {
        return;
    }
    viewing_ = true;
    {
        IdlePause pause(ctx_.idle);
        WaitPointer wait;
        if (ctx_.actions.thumbnails->isChecked()) {
            parts_.thumbnails.hide();
        }
        // The selection may change while the window takes events; the View keeps its list.
        const QStringList files = paths;
        for (const QString& path : files) {
            viewOne(path);
            // Each picture is on screen before the next is read.
            QCoreApplication::processEvents();
        }
    }
    viewing_ = false;
}

void ViewCommand::viewOne(const QString& path) {
    Session& session = ctx_.session;
    session.setCurrentFile(path);
    ctx_.browser.recognise(path);
    if (session.currentIsProtected()) {
        viewProtectedFile(path);
    } else if (hasPictureName(path)) {
        parts_.viewer.showPictureFile(path);
    } else {
        ctx_.platform.shell.open(path);
    }
}

void ViewCommand::viewProtectedFile(const QString& path) {
    Session& session = ctx_.session;
    // The engine and its abort request belong to the job that holds them (a tool's Show can
    // come in while a run waits for events): this view waits for it.
    if (ctx_.refuseWhileRunning()) {
        return;
    }
    if (session.runGuard().engineBusy()) {
        ctx_.log(QStringLiteral("Please wait: the current run has to end first"));
        return;
    }
    if (ctx_.password.isEmpty() && !ctx_.actions.keyFile->isChecked()) {
        ctx_.platform.ui.information(QString(), QStringLiteral("Please enter a password"));
        ctx_.password.focusForTyping();
        return;
    }
    ctx_.progress.setPercentShown(true);
    const SourceLoad load = loadCurrentFile(path, session.live().effectiveDefExt());
    if (!load.ok() || load.value().size == 0) {
        ctx_.log(QStringLiteral("Failed to open file"));
        ctx_.progress.setPercentShown(false);
        return;
    }
    session.setFileDate(load.value().fileDate);
    {
        CheckedForAWhile autoShow(ctx_.actions.autoShow);
        if (ctx_.actions.restore->isChecked() || load.value().size > kLargestInMemory) {
            // Saved into UData as the Restore option asks, or too large to hold whole.
            parts_.restore.restore(load.value(), parts_.run.keyRequest(session.currentLevel(), false));
        } else {
            restoreInMemory(load.value());
        }
    }
    // Nothing of this View stays behind as the view copy.
    QFile::remove(ctx_.folders.viewCopy());
    session.setViewCopyKept(false);
    // Not part of a run: an abort asked for during this file ends with it.
    session.runGuard().setAbortRequested(false);
    ctx_.progress.setPercentShown(false);
}

void ViewCommand::restoreInMemory(const SourceFile& source) {
    Session& session = ctx_.session;
    RestoreRequest request;
    request.source = source;
    request.key = parts_.run.keyRequest(session.currentLevel(), false);
    SecureBytes content;
    OperationResult result;
    {
        RunGuard::EngineWork busy(session.runGuard());
        result = restoreIntoMemory(request, ctx_.progress, ctx_.platform.clock, content);
    }
    wipe(request.key.password);
    switch (result.status) {
    case OperationStatus::Done:
        break;
    case OperationStatus::Failed:
        ctx_.log(QStringLiteral("Failed: ") + result.error);
        showInvalidFile(result);
        return;
    case OperationStatus::InvalidFile:
        showInvalidFile(result);
        return;
    default:
        ctx_.progress.showProgress(0);
        session.setCurrentFile(QString());
        return;
    }
    // A view of the decoded bytes, wiped with them when content goes.
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(content.data()), qsizetype(content.size()));
    ctx_.progress.showProgress(0);
    const bool shown =
        isPictureHead(bytes.left(kPictureHeadSize)) && parts_.viewer.showPictureBytes(bytes, source.path);
    if (!shown && ctx_.platform.ui.question(QStringLiteral("Unsupported format"),
                                            QStringLiteral("Open with registered application?"),
                                            Buttons::YesNo) == Answer::Yes) {
        handOver(bytes, result.extension);
    }
    session.setLight(FileLight::Protected);
    session.setCurrentFile(QString());
}

void ViewCommand::handOver(const QByteArray& content, const QString& extension) {
    // The application reads the file after this returns; it stays in temp (owner-only).
    const QString copy = ctx_.folders.temp() + QStringLiteral("/TMP.") + extension;
    SafeOutputFile out(ctx_.folders.temp());
    Status written = out.open();
    if (written.ok()) {
        written = out.write(content.constData(), content.size());
    }
    if (written.ok()) {
        written = out.commit(copy, Existing::Replace);
    }
    if (!written.ok()) {
        reportFailure(ctx_, written.error());
        return;
    }
    if (!ctx_.platform.shell.open(copy)) {
        reportNoApplication(ctx_, copy);
    }
}

void ViewCommand::showInvalidFile(const OperationResult& result) {
    ctx_.progress.showProgress(0);
    ctx_.session.setCurrentFile(QString());
    const InvalidFileNotice notice = invalidFileNotice(result);
    ctx_.platform.ui.information(notice.title, notice.text);
}

} // namespace ombrel
