#pragma once

#include <QWidget>

#include "mainwindow/PasswordInput.h"

class QCheckBox;
class QLineEdit;

namespace ombrel {

// The password ("key text") with its "Show/Hide Key Text" box. The tool tip is a fixed
// hint: the password itself is never shown outside the field.
class PasswordField : public QWidget, public PasswordInput {
    Q_OBJECT
public:
    explicit PasswordField(QWidget* parent = nullptr);

    QString text() const override;
    bool isEmpty() const override;
    void focusForTyping() override;
    // Overwrites the text with random characters before emptying the field.
    void wipe() override;
    // True when the focus is on the field or its box.
    bool holdsFocus(const QWidget* focused) const;

Q_SIGNALS:
    void maskToggled();

private:
    QLineEdit* edit_;
    QCheckBox* mask_;
};

} // namespace ombrel
