// The disguise editor's rules: the unlock word, the two flags and the text it shows.
#include <gtest/gtest.h>

#include "support/TempHome.h"
#include "tools/disguise/DisguiseEditor.h"

namespace ombrel::test {
namespace {

// An empty or blank setting falls back to kelp; otherwise only the surrounding spaces go and the
// case is kept, so " Seal " gives "Seal".
TEST(DisguiseEditor, TheUnlockWordComesFromItsSettingOrTheDefault) {
    EXPECT_EQ(unlockWordFrom(QString()), QStringLiteral("kelp"));
    EXPECT_EQ(unlockWordFrom(QStringLiteral("  ")), QStringLiteral("kelp"));
    EXPECT_EQ(unlockWordFrom(QStringLiteral(" Seal ")), QStringLiteral("Seal"));
}

// Only the exact, case-sensitive name Note turns the editor on; lower-case note, Exit, 0 and the
// empty name do not.
TEST(DisguiseEditor, OnlyNoteDisguises) {
    EXPECT_TRUE(disguisesAsEditor(QStringLiteral("Note")));
    for (const char* other : {"0", "Exit", "note", ""}) {
        EXPECT_FALSE(disguisesAsEditor(QLatin1String(other))) << other;
    }
}

// Each row is tried on a fresh editor whose word is kelp, with cutOn as the current state of Cut
// passed in.
TEST(DisguiseEditor, EachChangeOfTheTextHasItsReaction) {
    const struct {
        const char* text;
        bool cutOn;
        bool editActionsOn;
        bool caretToEnd;
        bool changed;
        bool unlock;
    } cases[] = {
        {"", true, false, true, false, false},
        {"k", false, true, true, true, false},
        {"ke", true, false, true, true, false},
        {"kelp", false, true, true, true, true},
        {"KeLP", false, true, true, true, true},
        {"kelps", false, true, false, false, false},
        {"xkelp", false, true, false, false, false},
        {"a long text with kelp", true, false, false, false, false},
    };
    // In these rows a text no longer than the four-letter word moves the caret to the end. A
    // nonempty one of that length also sets the changed flag, and only the word itself, in any
    // case, unlocks. Longer texts such as kelps or xkelp do none of this, and editActionsOn always
    // comes out opposite to the cutOn passed in.
    for (const auto& c : cases) {
        DisguiseEditor editor(QStringLiteral("kelp"));
        const DisguiseEditor::Reaction r = editor.textChanged(QLatin1String(c.text), c.cutOn);
        EXPECT_FALSE(r.ignored) << c.text;
        EXPECT_EQ(r.editActionsOn, c.editActionsOn) << c.text;
        EXPECT_EQ(r.caretToEnd, c.caretToEnd) << c.text;
        EXPECT_EQ(editor.changed(), c.changed) << c.text;
        EXPECT_EQ(r.unlock, c.unlock) << c.text;
    }
}

// While loading, a change is reported as ignored; it neither unlocks nor sets the flag. Once the
// flag is set, only clearChanged resets it.
TEST(DisguiseEditor, ChangesWhileLoadingAreIgnoredAndTheFlagStays) {
    DisguiseEditor editor(QStringLiteral("kelp"));
    editor.setLoading(true);
    const DisguiseEditor::Reaction r = editor.textChanged(QStringLiteral("kelp"), false);
    EXPECT_TRUE(r.ignored);
    EXPECT_FALSE(r.unlock);
    EXPECT_FALSE(editor.changed());
    editor.setLoading(false);
    editor.textChanged(QStringLiteral("abc"), false);
    EXPECT_TRUE(editor.changed());
    editor.textChanged(QStringLiteral("abcdefgh"), false); // longer text leaves the flag as it is
    EXPECT_TRUE(editor.changed());
    editor.clearChanged();
    EXPECT_FALSE(editor.changed());
}

// The word's own length bounds the check: with seaweed as the word, SeaWeed unlocks and kelp no
// longer does.
TEST(DisguiseEditor, ALongerWordIsFoundUpToItsOwnLength) {
    DisguiseEditor editor(QStringLiteral("seaweed"));
    EXPECT_TRUE(editor.textChanged(QStringLiteral("SeaWeed"), false).unlock);
    EXPECT_FALSE(editor.textChanged(QStringLiteral("kelp"), false).unlock);
}

// Every line comes back ending in CR LF, whatever ending it had and including the unended last
// one; a missing file reads as incomplete and empty.
TEST(DisguiseText, IsReadLineByLineWithLineEnds) {
    TempHome home;
    const QString path = writeFile(home.work() + QStringLiteral("/hbox.txt"), "one\ntwo\r\nthree");
    const DisguiseText read = readDisguiseText(path);
    EXPECT_TRUE(read.complete);
    EXPECT_EQ(read.text, QStringLiteral("one\r\ntwo\r\nthree\r\n"));
    const DisguiseText missing = readDisguiseText(home.work() + QStringLiteral("/none.txt"));
    EXPECT_FALSE(missing.complete);
    EXPECT_TRUE(missing.text.isEmpty());
}

// Both messages append /hbox.txt to the folder they are given.
TEST(DisguiseText, TheFileMenuMessagesNameTheProgramFolder) {
    EXPECT_EQ(
        saveQuestionText(QStringLiteral("/opt/o")),
        QStringLiteral("The text in /opt/o/hbox.txt file has changed\n\nDo you want to save the changes?"));
    EXPECT_EQ(lockedFileText(QStringLiteral("/opt/o")),
              QStringLiteral("/opt/o/hbox.txt is locked and can not be changed"));
}

} // namespace
} // namespace ombrel::test
