#pragma once

#include "platform/Ui.h"

class QWidget;

namespace ombrel {

// The production Ui: Qt's message boxes and file dialogs over the given parent window.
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

private:
    QWidget* parent_;
};

} // namespace ombrel
