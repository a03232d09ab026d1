#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ombrel {

// The key-file chooser: a file name, the number of key bytes to use and the file's size.
// It only holds the controls; KeyFileCommands gives the buttons their behaviour.
class KeyFileDialog : public QDialog {
    Q_OBJECT
public:
    explicit KeyFileDialog(QWidget* parent);

    QLineEdit* fileName() const { return fileName_; }
    QLineEdit* keyLength() const { return keyLength_; }
    QLabel* keySize() const { return keySize_; }
    QPushButton* openButton() const { return open_; }
    QPushButton* useButton() const { return use_; }
    QPushButton* closeButton() const { return close_; }
    QPushButton* resetButton() const { return reset_; }

    // Left edge a third of the way across the owner's inside, a third of its height tall.
    void placeOver(const QWidget* owner);

Q_SIGNALS:
    // The dialog gained or lost the focus.
    void activeChanged(bool active);

protected:
    bool event(QEvent* event) override;

private:
    QLineEdit* fileName_;
    QLineEdit* keyLength_;
    QLabel* keySize_;
    QPushButton* open_;
    QPushButton* use_;
    QPushButton* close_;
    QPushButton* reset_;
};

} // namespace ombrel
