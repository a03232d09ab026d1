#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace ombrel {

// The password ("key text") with its "Show/Hide Key Text" box. The tool tip is a fixed
// hint: the password itself is never shown outside the field.
class PasswordField : public QWidget {
    Q_OBJECT
public:
    explicit PasswordField(QWidget* parent = nullptr);

    QString text() const;
    bool isEmpty() const;
    QLineEdit* edit() const { return edit_; }
    QCheckBox* maskBox() const { return mask_; }
    // Overwrites the text with random characters before emptying the field.
    void wipe();

Q_SIGNALS:
    void maskToggled();

private:
    QLineEdit* edit_;
    QCheckBox* mask_;
};

} // namespace ombrel
