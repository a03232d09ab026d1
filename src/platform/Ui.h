#pragma once

#include <QString>

#include "platform/OpenDialogs.h"

namespace ombrel {

// The buttons a question offers and the answer that comes back.
enum class Buttons { YesNo, YesNoCancel };
enum class Answer { Yes, No, Cancel };
// Whether the file and folder dialogs may leave the folders they visit in the desktop's own
// dialog history (Qt's, GTK's recent files), where later dialogs of any program offer them.
enum class DialogHistory { Kept, None };

// Every message box and file dialog of the windows goes through this interface, so that
// tests can answer them from a script. An empty title means the program title.
class Ui {
public:
    virtual ~Ui() = default;

    // OK boxes with the information or the error icon.
    virtual void information(const QString& title, const QString& text) = 0;
    virtual void critical(const QString& title, const QString& text) = 0;
    // defaultAnswer is the button Enter presses: No where Yes gives something up for good.
    virtual Answer question(const QString& title, const QString& text, Buttons buttons,
                            Answer defaultAnswer = Answer::Yes) = 0;

    // File dialogs: the chosen path, or the empty text when the user cancels.
    virtual QString openFile(const QString& title, const QString& folder, const QString& filter) = 0;
    virtual QString saveFile(const QString& title, const QString& folder, const QString& filter) = 0;
    virtual QString chooseFolder(const QString& title, const QString& folder) = 0;
    // Applies to every dialog shown from now on.
    virtual void setDialogHistory(DialogHistory history) = 0;

    // The dialogs waiting for an answer; every implementation shows each dialog inside an
    // OpenDialogs::Wait, so that the disguise can close them and the idle count goes on.
    OpenDialogs& dialogs() { return dialogs_; }

private:
    OpenDialogs dialogs_;
};

} // namespace ombrel
