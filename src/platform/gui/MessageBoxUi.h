#pragma once

#include "platform/Ui.h"

class QFileDialog;
class QWidget;

namespace ombrel {

// The production Ui: Qt's message boxes and file dialogs over the given parent window, each
// one closable from outside through dialogs().
class MessageBoxUi : public Ui {
public:
    explicit MessageBoxUi(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void information(const QString& title, const QString& text) override;
    void critical(const QString& title, const QString& text) override;
    Answer question(const QString& title, const QString& text, Buttons buttons,
                    Answer defaultAnswer = Answer::Yes) override;
    QString openFile(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFile(const QString& title, const QString& folder, const QString& filter) override;
    QString chooseFolder(const QString& title, const QString& folder) override;
    // With no history the dialogs are Qt's own, never the desktop's native ones, which keep
    // their own record of visited files and folders.
    void setDialogHistory(DialogHistory history) override { history_ = history; }

private:
    // The chosen path; empty when the dialog was cancelled, by the user or by the disguise.
    QString chosenPath(QFileDialog& dialog);

    QWidget* parent_;
    DialogHistory history_ = DialogHistory::Kept;
};

} // namespace ombrel
