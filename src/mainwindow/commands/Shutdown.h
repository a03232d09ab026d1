#pragma once

#include <QObject>

namespace ombrel {

class EditCommands;
class InfoBoxController;
struct CommandContext;

// The orderly end of the program: the records question, the password wiped, readable
// copies removed, Data hidden and the last state stored.
class Shutdown : public QObject {
    Q_OBJECT
public:
    Shutdown(CommandContext& context, InfoBoxController& infoBox, EditCommands& edit);

    // False when it was called off (records question answered Yes without a password).
    bool run();
    // The end without questions, from the disguise or the idle time: the password wiped,
    // readable copies removed and Data hidden, but no settings written.
    void endAtOnce();

Q_SIGNALS:
    // The user wants the records file protected before the end: the records command runs at
    // once, also while the folder monitor's lock holds its menu entry off.
    void recordsProtectionDue();
    // The window's own fields (find box, processed list) are emptied here.
    void ending();

private:
    void closeOtherWindows();

    CommandContext& ctx_;
    InfoBoxController& infoBox_;
    EditCommands& edit_;
};

} // namespace ombrel
