/*
 * Runs key-file mode. The Key File menu entry either turns the mode off or opens the key-file
 * dialog, and the dialog's buttons pick a file, store it with a key length in the window state, or
 * leave the mode. The mode lives in two places that setMode keeps together: the entry's check mark
 * and the info box indicator. Most button handlers hold an IdlePause, so the idle timer is off
 * while they work and restarts with fresh activity. The successful paths end in finishClick, so
 * the level chooser shows any level change made on the way.
 */
#include "mainwindow/KeyFileCommands.h"

#include <cmath>
#include <limits>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "engine/SecurityLevel.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/InfoBox.h"
#include "mainwindow/KeyFileDialog.h"
#include "mainwindow/LevelChooser.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/MainWindow.h"
#include "platform/Sounds.h"
#include "platform/Ui.h"

namespace ombrel {

// The pattern takes an optional sign and a plain decimal number at the start, after blanks, with
// no exponent: "  12.6 bytes" gives 13, ".5" gives 1, "5e3" gives 5 and "abc" gives 0.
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
    // Clamping while still a double keeps the cast defined: "99999999999" becomes 2147483647.
    return static_cast<qint32>(std::clamp(value, lowest, highest));
}

KeyFileCommands::KeyFileCommands(MainWindow& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("keyFileCommands"));
    connect(window.actions().keyFile, &QAction::triggered, this, &KeyFileCommands::menuEntryTriggered);
}

void KeyFileCommands::menuEntryTriggered() {
    // The entry has flipped its own mark already: no mark now means the mode was on.
    QAction* entry = window_.actions().keyFile;
    if (window_.busyWithRun()) {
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
    // The dialog is made, wired and placed over the window only once; later calls show and raise
    // that same instance without moving it.
    if (dialog_ == nullptr) {
        dialog_ = new KeyFileDialog(&window_);
        connect(dialog_->openButton(), &QPushButton::clicked, this, &KeyFileCommands::openClicked);
        connect(dialog_->useButton(), &QPushButton::clicked, this, &KeyFileCommands::useClicked);
        connect(dialog_->closeButton(), &QPushButton::clicked, this, &KeyFileCommands::closeClicked);
        connect(dialog_->resetButton(), &QPushButton::clicked, this, &KeyFileCommands::resetClicked);
        // No disguise while the user is choosing a key. A running command (wait pointer)
        // switches the timer on itself when it ends.
        connect(dialog_, &KeyFileDialog::activeChanged, this, [this](bool active) {
            if (active) {
                window_.idleTimer().stop();
            } else if (QApplication::overrideCursor() == nullptr) {
                window_.idleTimer().markActivity();
                window_.idleTimer().start();
            }
        });
        dialog_->placeOver(&window_);
    }
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

void KeyFileCommands::openClicked() {
    IdlePause pause(window_.idleTimer());
    window_.platform().sounds.play(Sound::Button);
    const QString name = window_.platform().ui.openFile(
        QStringLiteral("Key File"), window_.state().currentFolder, QStringLiteral("All files (*)"));
    // Cancelling the file chooser gives an empty name, which clears the name field but leaves the
    // length and size fields as they were.
    dialog_->fileName()->setText(name);
    if (!name.isEmpty()) {
        const QString size = QString::number(QFileInfo(name).size());
        // The key length starts as the file's whole size, e.g. 4096 for a 4096-byte file, and the
        // user may lower it before pressing Use.
        dialog_->keyLength()->setText(size);
        dialog_->keySize()->setText(size);
    }
    finishClick();
}

void KeyFileCommands::useClicked() {
    if (window_.busyWithRun()) {
        return;
    }
    IdlePause pause(window_.idleTimer());
    const QString path = dialog_->fileName()->text();
    // An empty name leaves key-file mode without hiding the dialog or playing the click sound.
    if (path.isEmpty()) {
        setMode(false);
        return;
    }
    // A missing file or a folder brings an error, and the mode and dialog stay as they were.
    if (!QFileInfo(path).isFile()) {
        window_.platform().ui.critical(QString(), QStringLiteral("File not found !!"));
        return;
    }
    setMode(true);
    window_.state().keyFilePath = path;
    window_.state().keyFileLength = keyLengthValue(dialog_->keyLength()->text());
    // This runs before finishClick, so the chooser shows a level that was just forced to High.
    switchToHighUnlessIn(keyFileLevels());
    dialog_->hide();
    finishClick();
}

void KeyFileCommands::closeClicked() {
    if (window_.busyWithRun()) {
        return;
    }
    IdlePause pause(window_.idleTimer());
    setMode(false);
    // Leaving key-file mode moves the level to High when the current one is not a password level.
    switchToHighUnlessIn(passwordLevels());
    dialog_->hide();
    finishClick();
}

void KeyFileCommands::resetClicked() {
    IdlePause pause(window_.idleTimer());
    // Reset only empties the fields; the mode and the stored key file stay until Use or Close.
    dialog_->fileName()->clear();
    dialog_->keyLength()->clear();
    dialog_->keySize()->clear();
    finishClick();
}

void KeyFileCommands::finishClick() {
    window_.platform().sounds.play(Sound::Button);
    window_.levelChooser()->setText(window_.state().currentLevel);
}

void KeyFileCommands::setMode(bool on) {
    // setChecked emits toggled but not triggered, so this does not re-enter menuEntryTriggered.
    window_.actions().keyFile->setChecked(on);
    window_.infoBox()->setIndicator(Indicator::KeyFile, on);
}

void KeyFileCommands::switchToHighUnlessIn(const QStringList& allowed) {
    QString& level = window_.state().currentLevel;
    // The level is changed in place in the state; the chooser shows it only once finishClick sets
    // its text.
    if (!allowed.contains(level)) {
        level = Level::High;
        window_.logStatus(QStringLiteral("Switched to High SL"));
    }
}

} // namespace ombrel
