#include "platform/gui/MessageBoxUi.h"

#include <QFileDialog>
#include <QMessageBox>

#include "platform/gui/DialogHistoryRestorer.h"

namespace ombrel {
namespace {

QString titleOrProgram(const QString& title) {
    return title.isEmpty() ? QStringLiteral("Ombrel") : title;
}

// The desktop's native dialogs record what they visit, each in its own way.
QFileDialog::Options optionsFor(DialogHistory history) {
    return history == DialogHistory::None ? QFileDialog::DontUseNativeDialog : QFileDialog::Options();
}

} // namespace

void MessageBoxUi::information(const QString& title, const QString& text) {
    QMessageBox::information(parent_, titleOrProgram(title), text);
}

void MessageBoxUi::critical(const QString& title, const QString& text) {
    QMessageBox::critical(parent_, titleOrProgram(title), text);
}

Answer MessageBoxUi::question(const QString& title, const QString& text, Buttons buttons,
                              Answer defaultAnswer) {
    QMessageBox::StandardButtons offered = QMessageBox::Yes | QMessageBox::No;
    if (buttons == Buttons::YesNoCancel) {
        offered |= QMessageBox::Cancel;
    }
    const QMessageBox::StandardButton preset = defaultAnswer == Answer::Yes  ? QMessageBox::Yes
                                               : defaultAnswer == Answer::No ? QMessageBox::No
                                                                             : QMessageBox::Cancel;
    switch (QMessageBox::question(parent_, titleOrProgram(title), text, offered, preset)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

QString MessageBoxUi::openFile(const QString& title, const QString& folder, const QString& filter) {
    const DialogHistoryRestorer restorer(history_);
    return QFileDialog::getOpenFileName(parent_, title, folder, filter, nullptr, optionsFor(history_));
}

QString MessageBoxUi::saveFile(const QString& title, const QString& folder, const QString& filter) {
    const DialogHistoryRestorer restorer(history_);
    // The caller decides about replacing an existing file.
    return QFileDialog::getSaveFileName(parent_, title, folder, filter, nullptr,
                                        optionsFor(history_) | QFileDialog::DontConfirmOverwrite);
}

QString MessageBoxUi::chooseFolder(const QString& title, const QString& folder) {
    const DialogHistoryRestorer restorer(history_);
    return QFileDialog::getExistingDirectory(parent_, title, folder,
                                             optionsFor(history_) | QFileDialog::ShowDirsOnly);
}

} // namespace ombrel
