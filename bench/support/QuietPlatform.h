#pragma once

#include <QString>
#include <QStringList>

#include "platform/Shell.h"
#include "platform/Sounds.h"
#include "platform/Ui.h"

namespace ombrel::bench {

// A Ui for runs where nothing should be asked: every box and dialog is noted and answered
// No, Cancel or an empty path, so that the benchmark can tell a run that strayed.
class QuietUi : public Ui {
public:
    void information(const QString& title, const QString& text) override { note(title, text); }
    void critical(const QString& title, const QString& text) override { note(title, text); }
    Answer question(const QString& title, const QString& text, Buttons buttons,
                    Answer = Answer::Yes) override {
        note(title, text);
        return buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::No;
    }
    QString openFile(const QString& title, const QString&, const QString&) override {
        note(title, QStringLiteral("(open file)"));
        return {};
    }
    QString saveFile(const QString& title, const QString&, const QString&) override {
        note(title, QStringLiteral("(save file)"));
        return {};
    }
    QString chooseFolder(const QString& title, const QString&) override {
        note(title, QStringLiteral("(choose folder)"));
        return {};
    }
    void setDialogHistory(DialogHistory) override {}

    // Every box and dialog shown so far, as "title | text".
    QStringList asked;

private:
    void note(const QString& title, const QString& text) { asked << title + QStringLiteral(" | ") + text; }
};

class SilentSounds : public Sounds {
public:
    void play(Sound) override {}
};

// Opens nothing, so that no application starts during a run.
class ClosedShell : public Shell {
public:
    bool open(const QString&) override { return false; }
};

} // namespace ombrel::bench
