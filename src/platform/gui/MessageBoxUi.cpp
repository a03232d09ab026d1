/*
 * Builds each Qt box or file dialog on the stack, shows it through answered() so that the disguise
 * can cancel it, and turns the outcome into an Answer or a path. File dialogs also run inside a
 * DialogHistoryRestorer and, with no history, use Qt's own dialog instead of the native one.
 */
#include "platform/gui/MessageBoxUi.h"

#include <QFileDialog>
#include <QMessageBox>

#include "platform/gui/DialogHistoryRestorer.h"

namespace ombrel {
namespace {

QString titleOrProgram(const QString& title) {
    // An empty title falls back to the program's own name.
    return title.isEmpty() ? QStringLiteral("Ombrel") : title;
}

// The desktop's native dialogs record what they visit, each in its own way.
QFileDialog::Options optionsFor(DialogHistory history) {
    return history == DialogHistory::None ? QFileDialog::DontUseNativeDialog : QFileDialog::Options();
}

// Shows a dialog until the user answers it. False when it was withheld or closed from outside
// (the disguise): the caller then acts as on Cancel.
bool answered(OpenDialogs& dialogs, QDialog& dialog) {
    // The cancel callback rejects the dialog, which ends its exec() below just as the Cancel
    // button would.
    OpenDialogs::Wait wait(dialogs, [&dialog] { dialog.reject(); });
    if (!wait.mayShow()) {
        return false;
    }
    // The return value of exec() is ignored: withholding also rejects the dialog, so only
    // wait.cancelled() tells the disguise apart from the user.
    dialog.exec();
    return !wait.cancelled();
}

} // namespace

void MessageBoxUi::information(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Information, titleOrProgram(title), text, QMessageBox::Ok, parent_);
    answered(dialogs(), box);
}

void MessageBoxUi::critical(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Critical, titleOrProgram(title), text, QMessageBox::Ok, parent_);
    answered(dialogs(), box);
}

Answer MessageBoxUi::question(const QString& title, const QString& text, Buttons buttons,
                              Answer defaultAnswer) {
    QMessageBox::StandardButtons offered = QMessageBox::Yes | QMessageBox::No;
    if (buttons == Buttons::YesNoCancel) {
        offered |= QMessageBox::Cancel;
    }
    // Maps the requested default onto its button; for example, Answer::No presets QMessageBox::No,
    // so Enter declines.
    const QMessageBox::StandardButton preset = defaultAnswer == Answer::Yes  ? QMessageBox::Yes
                                               : defaultAnswer == Answer::No ? QMessageBox::No
                                                                             : QMessageBox::Cancel;
    QMessageBox box(QMessageBox::Question, titleOrProgram(title), text, offered, parent_);
    box.setDefaultButton(preset);
    // A box that was withheld or closed from outside answers Cancel, even when only Yes and No
    // were offered.
    if (!answered(dialogs(), box)) {
        return Answer::Cancel;
    }
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Any other button, Cancel included, reports Cancel.
    default:
        return Answer::Cancel;
    }
}

QString MessageBoxUi::openFile(const QString& title, const QString& folder, const QString& filter) {
    // Declared first, so that it outlives the dialog, which records where it was as it closes.
    const DialogHistoryRestorer restorer(history_);
    QFileDialog dialog(parent_, title, folder, filter);
    dialog.setOptions(optionsFor(history_));
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenPath(dialog);
}

QString MessageBoxUi::saveFile(const QString& title, const QString& folder, const QString& filter) {
    const DialogHistoryRestorer restorer(history_);
    QFileDialog dialog(parent_, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The caller decides about replacing an existing file.
    dialog.setOptions(optionsFor(history_) | QFileDialog::DontConfirmOverwrite);
    return chosenPath(dialog);
}

QString MessageBoxUi::chooseFolder(const QString& title, const QString& folder) {
    const DialogHistoryRestorer restorer(history_);
    QFileDialog dialog(parent_, title, folder);
    dialog.setFileMode(QFileDialog::Directory);
    // ShowDirsOnly keeps files out of the listing, so that only folders can be picked.
    dialog.setOptions(optionsFor(history_) | QFileDialog::ShowDirsOnly);
    return chosenPath(dialog);
}

QString MessageBoxUi::chosenPath(QFileDialog& dialog) {
    // Empty both when the disguise cancelled the dialog and when the user rejected it.
    if (!answered(dialogs(), dialog) || dialog.result() != QDialog::Accepted) {
        return {};
    }
    // value(0) gives the empty text if the dialog returned no selection.
    return dialog.selectedFiles().value(0);
}

} // namespace ombrel
