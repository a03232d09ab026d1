#pragma once

#include <QString>

namespace ombrel {

// The unlock word from its setting; an empty setting would unlock an emptied editor, so it
// falls back to the default.
QString unlockWordFrom(const QString& setting);

// "Note" puts the editor in the program's place when the idle time is up; any other method
// ends the program.
bool disguisesAsEditor(const QString& method);

// The rules of the disguise editor's text box: the two flags it keeps and what each change
// of the text leads to.
class DisguiseEditor {
public:
    explicit DisguiseEditor(QString unlockWord);
    void setUnlockWord(const QString& word) { word_ = word; }

    struct Reaction {
        bool ignored = false;       // the text file is being read
        bool editActionsOn = false; // Cut, Copy, Delete and Undo
        bool caretToEnd = false;
        bool unlock = false; // the unlock word stands alone in the box
    };
    // A change of the whole text; cutOn is whether Cut is enabled at this moment.
    Reaction textChanged(const QString& text, bool cutOn);

    void setLoading(bool loading) { loading_ = loading; }
    bool loading() const { return loading_; }
    // Set by typing into an emptied editor; New, Open and Save ask about it.
    bool changed() const { return changed_; }
    void clearChanged() { changed_ = false; }

private:
    QString word_;
    bool loading_ = false;
    bool changed_ = false;
};

// The disguise text, each line ended by CR LF; complete is false when the file was missing
// or could not be read to its end.
struct DisguiseText {
    QString text;
    bool complete = false;
};
DisguiseText readDisguiseText(const QString& path);

// The message boxes of the editor's File menu, about program folder + "/hbox.txt".
QString saveQuestionText(const QString& programFolder);
QString lockedFileText(const QString& programFolder);

} // namespace ombrel
