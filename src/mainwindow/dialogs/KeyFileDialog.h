#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ombrel {

// The key-file chooser: a file name, the number of key bytes to use and the file's size.
// It reports its button clicks; KeyFileCommands decides what they do.
class KeyFileDialog : public QDialog {
    Q_OBJECT
public:
    explicit KeyFileDialog(QWidget* parent);

    QString fileName() const;
    void setFileName(const QString& path);
    QString keyLengthText() const;
    // A chosen file's size stands in both the key-length field and the size label.
    void setFileSize(const QString& size);
    void clearFields();

    // Left edge a third of the way across the owner's inside, a third of its height tall.
    void placeOver(const QWidget* owner);

Q_SIGNALS:
    void openClicked();
    void useClicked();
    void closeClicked();
    void resetClicked();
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
