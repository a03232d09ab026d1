#pragma once

#include <QObject>

namespace ombrel {

class KeyFileDialog;
struct CommandContext;

// Key-file mode: the "Key File" menu entry and the key-file dialog's buttons. The mode is
// the entry's check mark (mirrored by the info box indicator); the chosen file and key
// length go into the session, where the protect and restore commands read them.
class KeyFileCommands : public QObject {
    Q_OBJECT
public:
    explicit KeyFileCommands(CommandContext& context);

    // Made on first use and kept afterwards; nullptr until then.
    KeyFileDialog* dialog() const { return dialog_; }
    // Flush Memory: the dialog's fields forget the file along with the session.
    void forgetFields();

private:
    void menuEntryTriggered();
    void showDialog();
    void openClicked();
    void useClicked();
    void closeClicked();
    void resetClicked();
    // Every button ends with the click sound.
    void finishClick();
    void setMode(bool on);
    // Puts level in force when the current one does not belong to allowed.
    void switchToHighUnlessIn(const QStringList& allowed);

    CommandContext& ctx_;
    KeyFileDialog* dialog_ = nullptr; // a child of the window
};

// The number typed into the key-length field: its leading number rounded to a whole
// number (0 when it has none), kept within the range the key length can hold.
qint32 keyLengthValue(const QString& text);

} // namespace ombrel
