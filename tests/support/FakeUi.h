#pragma once

#include <deque>
#include <functional>

#include <QString>
#include <QStringList>

#include "platform/Shell.h"
#include "platform/Sounds.h"
#include "platform/Ui.h"

namespace ombrel::test {

// A scripted Ui: each message box or dialog takes the next queued expectation, checks its
// kind and that its text holds the expected part, and returns the queued answer. A question
// nobody expected, or an expectation left over at the end, fails the test. Each box waits in
// dialogs() as a real one does: an action given with whileOpen() runs while it waits, and a box
// closed from outside meanwhile (the disguise) answers Cancel. A box asked while dialogs are
// withheld is not shown and takes no expectation; withheld() lists it.
class FakeUi : public Ui {
public:
    enum class Kind { Information, Critical, Question, OpenFile, SaveFile, Folder };

    ~FakeUi() override;

    void expectInformation(const QString& textPart);
    void expectCritical(const QString& textPart);
    void expectQuestion(const QString& textPart, Answer answer);
    // The dialog returns path; the empty path is a cancelled dialog.
    void expectSaveFile(const QString& path);
    void expectOpenFile(const QString& path);
    // The folder dialog returns folder; the empty text is a cancelled dialog.
    void expectFolder(const QString& folder);
    // Runs action while the box or dialog queued last waits for its answer.
    void whileOpen(std::function<void()> action);

    // Every box and dialog shown so far, as "title | text".
    const QStringList& shown() const { return shown_; }
    // Every box and dialog asked while dialogs were withheld, as "title | text".
    const QStringList& withheld() const { return withheld_; }
    QString lastTitle() const { return lastTitle_; }
    // The buttons the last question offered.
    Buttons lastButtons() const { return lastButtons_; }
    // The button the last question offered as its default.
    Answer lastDefaultAnswer() const { return lastDefaultAnswer_; }
    // The initial folder and filter of the last file or folder dialog (the filter of save dialogs).
    QString lastDialogFolder() const { return lastDialogFolder_; }
    QString lastDialogFilter() const { return lastDialogFilter_; }
    // What the program last said about the desktop's dialog history.
    DialogHistory dialogHistory() const { return dialogHistory_; }

    void information(const QString& title, const QString& text) override;
    void critical(const QString& title, const QString& text) override;
    Answer question(const QString& title, const QString& text, Buttons buttons,
                    Answer defaultAnswer = Answer::Yes) override;
    QString openFile(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFile(const QString& title, const QString& folder, const QString& filter) override;
    QString chooseFolder(const QString& title, const QString& folder) override;
    void setDialogHistory(DialogHistory history) override { dialogHistory_ = history; }

private:
    struct Expected {
        Kind kind;
        QString text; // the part the box's text holds, or the path a dialog returns
        Answer answer = Answer::No;
        std::function<void()> whileOpen = {};
    };
    // Takes the next expectation into out when it is of this kind and the box waited for an
    // answer; false when it was withheld, closed from outside or unexpected (a failure).
    bool take(Kind kind, const QString& title, const QString& text, Expected* out);
    bool takeExpected(Kind kind, const QString& title, const QString& text, Expected* out);

    std::deque<Expected> queue_;
    QStringList shown_;
    QStringList withheld_;
    QString lastTitle_;
    Buttons lastButtons_ = Buttons::YesNo;
    Answer lastDefaultAnswer_ = Answer::Yes;
    QString lastDialogFolder_;
    QString lastDialogFilter_;
    DialogHistory dialogHistory_ = DialogHistory::Kept;
};

// Records which sounds were played.
class RecordingSounds : public Sounds {
public:
    void play(Sound sound) override { played.push_back(sound); }
    std::vector<Sound> played;
};

// Records what was opened instead of starting an application; with opens false, nothing
// could open it.
class RecordingShell : public Shell {
public:
    bool open(const QString& path) override {
        opened << path;
        return canOpen;
    }
    QStringList opened;
    bool canOpen = true; // false: this desktop has no application for anything
};

} // namespace ombrel::test
