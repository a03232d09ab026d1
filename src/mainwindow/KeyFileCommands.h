#pragma once

#include <QObject>

namespace ombrel {

class KeyFileDialog;
class MainWindow;

// Key-file mode: the "Key File" menu entry and the key-file dialog's buttons. The mode is
// the entry's check mark (mirrored by the info box indicator); the chosen file and key
// length go into the window state, where the protect and restore commands read them.
class KeyFileCommands : public QObject {
    Q_OBJECT
public:
    explicit KeyFileCommands(MainWindow& window);

    // Made on first use and kept afterwards; nullptr until then.
    KeyFileDialog* dialog() const { return dialog_; }

private:
    void menuEntryTriggered();
    void showDialog();
    void openClicked();
    void useClicked();
    void closeClicked();
    void resetClicked();
    // Every button ends like this: the click sound and the level chooser brought up to date.
    void finishClick();
    void setMode(bool on);
    // Puts level in force when the current one does not belong to allowed.
    void switchToHighUnlessIn(const QStringList& allowed);

    MainWindow& window_;
    KeyFileDialog* dialog_ = nullptr; // a child of the window
};

// The number typed into the key-length field: its leading number rounded to a whole
// number (0 when it has none), kept within the range the key length can hold.
qint32 keyLengthValue(const QString& text);

} // namespace ombrel
