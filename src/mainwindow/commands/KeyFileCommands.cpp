#include "mainwindow/commands/KeyFileCommands.h"

#include <cmath>
#include <limits>

#include <QAction>
#include <QFileInfo>
#include <QRegularExpression>

#include "engine/KeyFile.h"
#include "engine/SecurityLevel.h"
#include "mainwindow/CommandContext.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/Session.h"
#include "mainwindow/dialogs/KeyFileDialog.h"
#include "platform/Sounds.h"
#include "platform/Ui.h"

namespace ombrel {

qint32 keyLengthValue(const QString& text) {
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch match = leadingNumber.match(text);
    if (!match.hasMatch()) {
        return 0;
    }
    const double value = std::round(match.captured(1).toDouble());
    // Only the smaller of this and the processed file's size is ever used, so a larger
    // number than the field can hold means "the whole file" as well.
    constexpr double lowest = std::numeric_limits<qint32>::min();
    constexpr double highest = std::numeric_limits<qint32>::max();
    return static_cast<qint32>(std::clamp(value, lowest, highest));
}

KeyFileCommands::KeyFileCommands(CommandContext& context) : QObject(context.owner), ctx_(context) {
    setObjectName(QStringLiteral("keyFileCommands"));
    connect(context.actions.keyFile, &QAction::triggered, this, &KeyFileCommands::menuEntryTriggered);
}

void KeyFileCommands::menuEntryTriggered() {
    // The entry has flipped its own mark already: no mark now means the mode was on.
    QAction* entry = ctx_.actions.keyFile;
    if (ctx_.refuseWhileRunning()) {
        entry->setChecked(!entry->isChecked()); // the key of the run stays as it is
        return;
    }
    if (!entry->isChecked()) {
        setMode(false);
        return;
    }
    // Only "Use" switches the mode on; the menu merely offers the dialog.
    entry->setChecked(false);
    showDialog();
}

void KeyFileCommands::showDialog() {
    if (dialog_ == nullptr) {
        dialog_ = new KeyFileDialog(ctx_.owner);
        connect(dialog_, &KeyFileDialog::openClicked, this, &KeyFileCommands::openClicked);
        connect(dialog_, &KeyFileDialog::useClicked, this, &KeyFileCommands::useClicked);
        connect(dialog_, &KeyFileDialog::closeClicked, this, &KeyFileCommands::closeClicked);
        connect(dialog_, &KeyFileDialog::resetClicked, this, &KeyFileCommands::resetClicked);
        // No disguise while the user is choosing a key. A file in the engine switches the
        // timer on itself when it is done.
        connect(dialog_, &KeyFileDialog::activeChanged, this, [this](bool active) {
            if (active) {
                ctx_.idle.stop();
            } else if (!ctx_.session.runGuard().engineBusy()) {
                ctx_.idle.markActivity();
                ctx_.idle.start();
            }
        });
        dialog_->placeOver(ctx_.owner);
    }
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

void KeyFileCommands::openClicked() {
    IdlePause pause(ctx_.idle);
    ctx_.platform.sounds.play(Sound::Button);
    const QString name = ctx_.platform.ui.openFile(QStringLiteral("Key File"), ctx_.session.currentFolder(),
                                                   QStringLiteral("All files (*)"));
    dialog_->setFileName(name);
    if (!name.isEmpty()) {
        dialog_->setFileSize(QString::number(QFileInfo(name).size()));
    }
    finishClick();
}

void KeyFileCommands::useClicked() {
    if (ctx_.refuseWhileRunning()) {
        return;
    }
    IdlePause pause(ctx_.idle);
    const QString path = dialog_->fileName();
    if (path.isEmpty()) {
        setMode(false);
        return;
    }
    if (!QFileInfo(path).isFile()) {
        ctx_.platform.ui.critical(QString(), QStringLiteral("File not found !!"));
        return;
    }
    // Refused here rather than at the first file of the next run.
    const qint32 keyLength = keyLengthValue(dialog_->keyLengthText());
    if (keyLength < kShortestKeyFileKey) {
        ctx_.platform.ui.critical(QString(), keyLengthTooShortText());
        return;
    }
    setMode(true);
    ctx_.session.setKeyFile(path, keyLength);
    switchToHighUnlessIn(keyFileLevels());
    dialog_->hide();
    finishClick();
}

void KeyFileCommands::closeClicked() {
    if (ctx_.refuseWhileRunning()) {
        return;
    }
    IdlePause pause(ctx_.idle);
    setMode(false);
    switchToHighUnlessIn(passwordLevels());
    dialog_->hide();
    finishClick();
}

void KeyFileCommands::resetClicked() {
    IdlePause pause(ctx_.idle);
    dialog_->clearFields();
    finishClick();
}

void KeyFileCommands::forgetFields() {
    if (dialog_ != nullptr) {
        dialog_->clearFields();
    }
}

void KeyFileCommands::finishClick() {
    ctx_.platform.sounds.play(Sound::Button);
}

void KeyFileCommands::setMode(bool on) {
    ctx_.actions.keyFile->setChecked(on);
}

void KeyFileCommands::switchToHighUnlessIn(const QStringList& allowed) {
    if (!allowed.contains(ctx_.session.currentLevel())) {
        ctx_.session.setCurrentLevel(Level::High);
        ctx_.log(QStringLiteral("Switched to High SL"));
    }
}

} // namespace ombrel
