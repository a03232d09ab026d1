// The disguise inside the real main window: the idle count on the fake clock, the editor that
// takes the program's place, the unlock word, its menus and the ends of the program it offers.
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

#include "ProcessTestSupport.h"
#include "WindowHarness.h"
#include "mainwindow/infobox/InfoBox.h"
#include "settings/ProgramFolders.h"
#include "tools/disguise/gui/DisguiseTool.h"
#include "tools/disguise/gui/DisguiseWindow.h"

namespace ombrel::test {
namespace {

// SetUp writes this as the program folder's hbox.txt; the editor must show exactly this text
// whenever it appears.
const QByteArray kDisguiseText = "Shopping list\n- bread\n";

// Drives the real main window through WindowHarness; time moves only when a test advances the
// harness clock and ticks the idle timer itself.
class Disguise : public ::testing::Test {
protected:
    // The harness, and so its temporary program folder, already exists when SetUp runs, and
    // start() comes later in each test body.
    void SetUp() override { writeFile(h.home.root() + QStringLiteral("/hbox.txt"), kDisguiseText); }

    // The idle seconds and the method are stored before the window is built, and the DisguiseTool
    // is looked up afterwards, so each test runs with its own timer and method.
    MainWindow& start(const char* seconds, const char* method) {
        h.store->save(QStringLiteral("DisguiseTimer"), QLatin1String(seconds));
        h.store->save(QStringLiteral("DisguiseMethod"), QLatin1String(method));
        MainWindow& w = h.start();
        tool = w.findChild<DisguiseTool*>();
        EXPECT_NE(tool, nullptr);
        return w;
    }
    // Time passes; the timer's tick comes only while it runs, as the real one's does.
    void idleFor(qint64 ms) {
        // The clock moves before the tick so the tick sees the new time. Once the timer has been
        // stopped, as it is when the disguise starts, time passes with no tick at all.
        h.clock.advance(ms);
        if (idleTimerOf(*h.window).isActive()) {
            idleTimerOf(*h.window).tick();
        }
    }
    // Returns the session's state, but also checks that the screen agrees: when disguised the main
    // window is hidden and the editor shown, otherwise no editor is visible.
    bool disguised() const {
        const bool active = h.window->session().disguiseActive();
        if (active) {
            EXPECT_FALSE(h.window->isVisible());
            EXPECT_TRUE(editor() != nullptr && editor()->isVisible());
        } else {
            EXPECT_TRUE(editor() == nullptr || !editor()->isVisible());
        }
        return active;
    }
    // disguised() allows this to be null.
    DisguiseWindow* editor() const { return tool->window(); }
    QPlainTextEdit* textBox() const {
        // Found by object name; a renamed widget breaks every test that types into it.
        return editor()->findChild<QPlainTextEdit*>(QStringLiteral("txtNote"));
    }
    QAction* entry(const char* name) const {
        auto* found = editor()->findChild<QAction*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Empties the editor as a user would (Ctrl+A, Backspace), then types.
    void typeIntoEmptied(const QString& text) {
        // Emptying with keys lets each typed letter then arrive on an empty box, one keystroke at
        // a time; typed after other text, the word does nothing (see
        // TheWordAfterOtherTextDoesNothing).
        QTest::keyClick(textBox(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(textBox(), Qt::Key_Backspace);
        ASSERT_TRUE(textBox()->toPlainText().isEmpty());
        QTest::keyClicks(textBox(), text);
    }
    // Readable copies in temp, a records file that would ask a question, and a password.
    void leaveTraces() {
        // expectEndedWithTheCleanUp later checks each of these traces: the two temp copies gone,
        // no question shown, the password field empty.
        writeFile(h.home.root() + QStringLiteral("/temp/zor.swp"), "restored");
        writeFile(h.home.root() + QStringLiteral("/temp/TMP.txt"), "restored for another application");
        writeFile(h.home.root() + QStringLiteral("/records.txt"), "entry");
        QTest::keyClicks(passwordEditOf(*h.window), QStringLiteral("secret"));
    }
    void expectEndedWithTheCleanUp() {
        const QString root = h.home.root();
        EXPECT_TRUE(h.window->hasEnded());
        EXPECT_FALSE(h.window->isVisible());
        EXPECT_TRUE(passwordFieldOf(*h.window)->text().isEmpty());
        EXPECT_FALSE(QFile::exists(root + QStringLiteral("/temp/zor.swp")));
        EXPECT_FALSE(QFile::exists(root + QStringLiteral("/temp/TMP.txt")));
        // The data folder ends up hidden even though the program ends without asking anything.
        EXPECT_TRUE(ProgramFolders(root).isDataHidden());
        // No questions, and no settings written.
        EXPECT_TRUE(h.ui.shown().isEmpty()) << h.ui.shown().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(h.store->read(QStringLiteral("SafeClose")), QStringLiteral("0"));
        EXPECT_EQ(h.store->read(QStringLiteral("DefaultExt")), QStringLiteral("zor"));
        // The count stops along with the program.
        EXPECT_FALSE(idleTimerOf(*h.window).isActive());
    }

    WindowHarness h;
    DisguiseTool* tool = nullptr;
};

// With a 60 s setting, 59999 ms leaves the window as it is and the last millisecond disguises it,
// so the disguise comes once the whole idle time has passed.
TEST_F(Disguise, StartsAfterExactlyTheIdleTimeAndNotBefore) {
    start("60", "Note");
    idleFor(59999);
    EXPECT_FALSE(disguised());
    idleFor(1);
    EXPECT_TRUE(disguised());
    // Besides the main window, the disguise stops the idle timer and hides the info box.
    EXPECT_EQ(editor()->windowTitle(), QStringLiteral("hbox.txt - Notepad"));
    EXPECT_EQ(textBox()->toPlainText(), QString::fromUtf8(kDisguiseText));
    EXPECT_FALSE(idleTimerOf(*h.window).isActive());
    EXPECT_FALSE(infoBoxWindowOf(*h.window)->isVisible());
}

// The parameter indexes the actions array in the test body.
class DisguiseCount : public Disguise, public ::testing::WithParamInterface<int> {};

TEST_P(DisguiseCount, AUserActionStartsTheCountAgain) {
    // a.txt must exist so that clickEntry has an entry to click.
    h.file(QStringLiteral("a.txt"));
    start("60", "Note");
    const std::function<void()> actions[] = {
        [&] { QTest::mouseClick(levelChooserOf(*h.window), Qt::LeftButton); },
        [&] { h.clickToolbar(QStringLiteral("Clockit")); },
        [&] { h.clickEntry(QStringLiteral("a.txt")); },
        // Keys alone: typing a password, or into another of the program's windows.
        [&] { QTest::keyClicks(passwordEditOf(*h.window), QStringLiteral("pw")); },
        [&] { QTest::keyClick(findBoxOf(*h.window), Qt::Key_R); },
        [&] {
            h.trigger("mnuSplit");
            QWidget* split = h.window->findChild<QWidget*>(QStringLiteral("frmSplit"));
            ASSERT_NE(split, nullptr);
            idleFor(500); // opening it was an action of its own
            QTest::keyClick(split->findChild<QLineEdit*>(QStringLiteral("txtFilename")), Qt::Key_X);
        },
    };
    // After 59 s idle, one action restarts the count. 59999 ms later the window is still shown,
    // and one more millisecond disguises it. Without the restart the disguise would have come 1 s
    // after the action.
    idleFor(59000);
    actions[GetParam()]();
    idleFor(59999);
    EXPECT_FALSE(disguised());
    idleFor(1);
    EXPECT_TRUE(disguised());
}

// Range(0, 6) gives 0 to 5, one per entry in actions; a new action needs the upper bound raised.
INSTANTIATE_TEST_SUITE_P(LevelToolbarEntryKeys, DisguiseCount, ::testing::Range(0, 6));

TEST_F(Disguise, MidnightAndClockChangesDoNotStopTheCount) {
    // The wall clock is set a minute ahead and later back by hours. The disguise still comes after
    // 59 s plus 1 s of advance(), so the count rests on the time advance() moves, not on setNow.
    h.clock.setNow(QDateTime(QDate(2026, 12, 13), QTime(23, 59, 30)));
    start("60", "Note");
    h.clock.setNow(QDateTime(QDate(2026, 12, 14), QTime(0, 0, 30))); // the wall clock, not the count
    idleFor(59000);
    EXPECT_FALSE(disguised());
    h.clock.setNow(QDateTime(QDate(2026, 12, 13), QTime(8, 0))); // set back by hand
    idleFor(1000);
    EXPECT_TRUE(disguised());
}

// A setting of 0 never disguises, even after a whole day (24 × 3600 × 1000 ms); the toolbar button
// still does.
TEST_F(Disguise, ZeroNeverStartsItButTheToolbarButtonDoes) {
    start("0", "Note");
    idleFor(24LL * 3600 * 1000);
    EXPECT_FALSE(disguised());
    h.clickToolbar(QStringLiteral("Disguise"));
    EXPECT_TRUE(disguised());
    idleTimerOf(*h.window).start(); // switched on by some straggler: the tick switches it off
    idleTimerOf(*h.window).tick();
    EXPECT_FALSE(idleTimerOf(*h.window).isActive());
}

class DisguiseEnd : public Disguise, public ::testing::WithParamInterface<const char*> {};

// Any method other than exactly Note ends the program when the idle time is up; 5000 ms matches
// the 5 s setting.
TEST_P(DisguiseEnd, IdleTimeWithoutNoteEndsTheProgramWithTheCleanUp) {
    start("5", GetParam());
    leaveTraces();
    idleFor(5000);
    // On this path the disguise itself never shows.
    EXPECT_FALSE(h.window->session().disguiseActive());
    expectEndedWithTheCleanUp();
}

// Lower-case note counts as another method, as the editor's own OnlyNoteDisguises test also
// expects.
INSTANTIATE_TEST_SUITE_P(Methods, DisguiseEnd, ::testing::Values("Exit", "0", "note"));

TEST_F(Disguise, TheUnlockWordInAnyCaseBringsEverythingBack) {
    MainWindow& w = start("60", "Note");
    // The split window hides with the main window and must reappear with it.
    h.trigger("mnuSplit"); // a window of its own, to come back with the main window
    QWidget* split = w.findChild<QWidget*>(QStringLiteral("frmSplit"));
    ASSERT_NE(split, nullptr);
    ASSERT_TRUE(split->isVisible());
    h.clickToolbar(QStringLiteral("Disguise"));
    ASSERT_TRUE(disguised());
    EXPECT_FALSE(split->isVisible());

    // KeL is only a prefix, so the disguise stays; the P completes the word in mixed case and
    // brings everything back.
    typeIntoEmptied(QStringLiteral("KeL"));
    EXPECT_TRUE(disguised());
    QTest::keyClicks(textBox(), QStringLiteral("P"));
    EXPECT_FALSE(disguised());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(split->isVisible());
    // The way back restarts the idle timer and sets idleSince to the current monotonic time, so
    // the next idle disguise needs a whole period again.
    EXPECT_TRUE(idleTimerOf(w).isActive());
    EXPECT_EQ(w.session().idleSince(), std::optional<qint64>(h.clock.monotonicMs()));

    // The next disguise shows the text file afresh, not what was typed.
    h.clickToolbar(QStringLiteral("Disguise"));
    EXPECT_TRUE(disguised());
    EXPECT_EQ(textBox()->toPlainText(), QString::fromUtf8(kDisguiseText));
    EXPECT_EQ(editor()->windowTitle(), QStringLiteral("hbox.txt - Notepad"));
}

// Here kelp follows the existing text, xkelp has a letter before the word, and seal is not the
// word; none of them unlocks.
TEST_F(Disguise, TheWordAfterOtherTextDoesNothing) {
    start("60", "Note");
    h.clickToolbar(QStringLiteral("Disguise"));
    QTest::keyClicks(textBox(), QStringLiteral("kelp")); // into the full text
    EXPECT_TRUE(disguised());
    typeIntoEmptied(QStringLiteral("xkelp"));
    EXPECT_TRUE(disguised());
    typeIntoEmptied(QStringLiteral("seal"));
    EXPECT_TRUE(disguised());
}

// With DisguiseWord set to Seal, kelp no longer unlocks and sEAL does, because case does not
// count.
TEST_F(Disguise, TheUnlockWordIsASetting) {
    h.store->save(QStringLiteral("DisguiseWord"), QStringLiteral("Seal"));
    start("60", "Note");
    h.clickToolbar(QStringLiteral("Disguise"));
    typeIntoEmptied(QStringLiteral("kelp"));
    EXPECT_TRUE(disguised());
    typeIntoEmptied(QStringLiteral("sEAL"));
    EXPECT_FALSE(disguised());
}

TEST_F(Disguise, SaveAsksAboutTypedTextAndWritesNothing) {
    start("60", "Note");
    h.clickToolbar(QStringLiteral("Disguise"));
    entry("mnuSave")->trigger(); // nothing typed: no question
    typeIntoEmptied(QStringLiteral("abc"));
    const QString root = h.home.root();
    // Yes to the save question is met with a locked-file notice, and the file keeps its bytes: the
    // disguise writes nothing.
    h.ui.expectQuestion(QStringLiteral("The text in ") + root + QStringLiteral("/hbox.txt file has changed"),
                        Answer::Yes);
    h.ui.expectInformation(root + QStringLiteral("/hbox.txt is locked and can not be changed"));
    entry("mnuSave")->trigger();
    // The question carries the editor's title, Notepad, and Yes, No and Cancel buttons.
    EXPECT_EQ(h.ui.lastTitle(), QStringLiteral("Notepad"));
    EXPECT_EQ(h.ui.lastButtons(), Buttons::YesNoCancel);
    EXPECT_EQ(readFile(root + QStringLiteral("/hbox.txt")), kDisguiseText);
    for (const char* name : {"mnuNew", "mnuOpen", "mnuSave", "mnuSaveAs"}) {
        entry(name)->trigger(); // answered: the flag is clear
    }
    // A single letter after the answer sets the changed flag again.
    QTest::keyClicks(textBox(), QStringLiteral("d"));
    h.ui.expectQuestion(QStringLiteral("Do you want to save the changes?"), Answer::No);
    entry("mnuNew")->trigger();
    h.ui.expectQuestion(QStringLiteral("Do you want to save the changes?"), Answer::Cancel);
    entry("mnuOpen")->trigger(); // No kept the flag
}

// Each menu's captions are compared in order, with an empty string for each separator.
TEST_F(Disguise, TheMenusLookAndAnswerLikeTheEditor) {
    start("60", "Note");
    h.clickToolbar(QStringLiteral("Disguise"));
    const struct {
        const char* menu;
        std::vector<const char*> entries;
    } menus[] = {
        {"&File", {"&New", "&Open", "&Save", "Save &As...", "Page Se&tup", "&Print", "", "E&xit"}},
        {"&Edit",
         {"&Undo", "", "Cu&t", "&Copy", "&Paste", "Dele&te", "", "Select &All", "Time/&Date   F5", "",
          "&Word Wrap", "Set &Font..."}},
        {"&Search", {"&Find", "Find &Next  F3"}},
        {"&Help", {"&Help Topics", "", "&About"}},
    };
    // There must be exactly four top-level menus, because the loop below pairs them with menus[]
    // by position.
    const QList<QAction*> bar = editor()->menuBar()->actions();
    ASSERT_EQ(bar.size(), 4);
    for (int m = 0; m < 4; ++m) {
        EXPECT_EQ(bar[m]->text(), QLatin1String(menus[m].menu));
        QStringList captions;
        for (QAction* a : bar[m]->menu()->actions()) {
            captions << (a->isSeparator() ? QString() : a->text());
        }
        QStringList expected;
        for (const char* e : menus[m].entries) {
            expected << QLatin1String(e);
        }
        EXPECT_EQ(captions, expected) << menus[m].menu;
    }
    // Print and Set Font answer with a notice titled Notepad; the entries in the list below must
    // do nothing visible and keep the disguise.
    h.ui.expectInformation(QStringLiteral("Printer can not be located"));
    entry("mnuPrint")->trigger();
    EXPECT_EQ(h.ui.lastTitle(), QStringLiteral("Notepad"));
    h.ui.expectInformation(QStringLiteral("There are no fonts in the system"));
    entry("mnuSetFont")->trigger();
    EXPECT_EQ(h.ui.lastTitle(), QStringLiteral("Notepad"));
    for (const char* quiet : {"mnuPageSetup", "mnuUndo", "mnuPaste", "mnuTimeDate", "mnuWordWrap", "mnuFind",
                              "mnuFindNext", "mnuHelpTopics", "mnuAbout"}) {
        entry(quiet)->trigger();
    }
    EXPECT_TRUE(disguised());
    entry("mnuSelectAll")->trigger();
    // Select All covers the whole text, so the selection is as long as the text.
    EXPECT_EQ(textBox()->textCursor().selectedText().size(), textBox()->toPlainText().size());

    // Cut, Copy, Delete and Undo follow the text: off when it is emptied.
    EXPECT_TRUE(entry("mnuCut")->isEnabled());
    // Delete on the whole selection empties the box, and that turns all four entries off.
    entry("mnuDelete")->trigger();
    for (const char* name : {"mnuCut", "mnuCopy", "mnuDelete", "mnuUndo"}) {
        EXPECT_FALSE(entry(name)->isEnabled()) << name;
    }
}

TEST_F(Disguise, AMissingTextFileLeavesAnUntitledEmptyEditor) {
    QFile::remove(h.home.root() + QStringLiteral("/hbox.txt"));
    // A 1 s setting, so idleFor(1000) below is exactly enough.
    start("1", "Note");
    // An hbox.txt found through the environment's assets would be shown instead, so the untitled
    // case cannot be checked then.
    if (QFile::exists(ProgramFolders::fromEnvironment().asset(QStringLiteral("/hbox.txt")))) {
        GTEST_SKIP() << "a shipped text file is found beside the tests";
    }
    idleFor(1000);
    ASSERT_TRUE(disguised());
    EXPECT_EQ(editor()->windowTitle(), QStringLiteral("Untitled - Notepad"));
    EXPECT_TRUE(textBox()->toPlainText().isEmpty());
    // The unlock word still works from an untitled, empty editor.
    typeIntoEmptied(QStringLiteral("KELP"));
    EXPECT_FALSE(disguised());
}

// true closes the editor's window directly; false goes through File, Exit.
class DisguiseClose : public Disguise, public ::testing::WithParamInterface<bool> {};

TEST_P(DisguiseClose, TheEditorsCloseBoxOrExitEndsTheProgramWithTheCleanUp) {
    start("60", "Note");
    leaveTraces();
    h.clickToolbar(QStringLiteral("Disguise"));
    if (GetParam()) {
        editor()->close();
    } else {
        entry("mnuExit")->trigger();
    }
    expectEndedWithTheCleanUp();
    // The editor is hidden as well.
    EXPECT_FALSE(editor()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Ways, DisguiseClose, ::testing::Values(true, false));

// A dialog left open: the idle count goes on while it waits, whatever the command that asked
// said, and the disguise closes it as its Cancel would, so nothing it led to happens. After
// the way back dialogs show again.
class DisguiseOverDialog : public Disguise, public ::testing::WithParamInterface<int> {};

TEST_P(DisguiseOverDialog, ComesAfterTheIdleTimeAndTheDialogEndsAsCancelled) {
    // keep.txt is the file the Delete case would remove, and it is also the only Batch entry.
    const QString kept = h.file(QStringLiteral("keep.txt"), "mine");
    const QString other = writeFile(h.home.root() + QStringLiteral("/elsewhere/other.txt"), "x");
    const QString savedLog = h.home.root() + QStringLiteral("/saved-log.txt");
    MainWindow& w = start("15", "Note");
    h.clickEntry(QStringLiteral("keep.txt"));
    // With delete confirmation on, Delete asks a question, which gives the third kind of dialog.
    h.action("mnuConfirmDelete")->setChecked(true);
    QAction* saveLog = infoBoxOf(w)->findChild<QAction*>(QStringLiteral("CtrlmnuSave"));
    ASSERT_NE(saveLog, nullptr);

    // Runs while the dialog is open. 14999 ms is not enough and the 15th second disguises,
    // although 10 s had already passed before the dialog opened.
    const auto waitOutTheIdleTime = [this] {
        idleFor(14999);
        EXPECT_FALSE(disguised());
        idleFor(1);
        EXPECT_TRUE(disguised());
    };
    idleFor(10000); // the count starts again when the dialog opens
    switch (GetParam()) {
    case 0: // the log would be written
        h.ui.expectSaveFile(savedLog);
        // Each dialog is set up with an answer that would act; the lambda runs while it waits.
        h.ui.whileOpen(waitOutTheIdleTime);
        saveLog->trigger();
        break;
    case 1: // the file would join the Batch list
        h.ui.expectOpenFile(other);
        h.ui.whileOpen(waitOutTheIdleTime);
        h.trigger("mnuOpen");
        break;
    case 2: // the file would be deleted
        h.ui.expectQuestion(QStringLiteral("Delete ") + kept, Answer::Yes);
        h.ui.whileOpen(waitOutTheIdleTime);
        h.trigger("mnuDelete");
        break;
    }
    // None of the three answers took effect: no log written, keep.txt intact, the Batch list
    // unchanged and other.txt not current. Every top-level window but the editor is hidden.
    ASSERT_TRUE(disguised());
    EXPECT_FALSE(QFile::exists(savedLog));
    EXPECT_EQ(readFile(kept), QByteArray("mine"));
    EXPECT_EQ(h.batchNames(), names({"keep.txt"}));
    EXPECT_NE(w.session().currentFile(), other);
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* shown : windows) {
        EXPECT_TRUE(!shown->isVisible() || shown == editor()) << shown->objectName().toStdString();
    }

    // After the way back the same save dialog and the Log Saved question are answered normally,
    // the log is written and nothing stays withheld.
    typeIntoEmptied(QStringLiteral("kelp"));
    ASSERT_FALSE(disguised());
    EXPECT_TRUE(idleTimerOf(w).isActive());
    h.ui.expectSaveFile(savedLog); // dialogs show again, and do what they are told
    h.ui.expectQuestion(QStringLiteral("Log Saved"), Answer::No);
    saveLog->trigger();
    EXPECT_TRUE(QFile::exists(savedLog));
    EXPECT_TRUE(h.ui.withheld().isEmpty()) << h.ui.withheld().join(QLatin1Char('|')).toStdString();
}

// 0, 1 and 2 select the save, open and question cases of the switch.
INSTANTIATE_TEST_SUITE_P(SaveOpenQuestion, DisguiseOverDialog, ::testing::Range(0, 3));

// What the command asks after its dialog was closed by the disguise stays unseen, and a
// question that would ask for a file name again ends the command instead.
TEST_F(Disguise, LaterQuestionsStayUnseenAndEndTheCommand) {
    // data.bin (4096 bytes) is opened in the split window, and its Do button asks where to save
    // the pieces. The disguise comes while that dialog waits. The abort question that follows is
    // withheld rather than shown, and the work folder holds only data.bin afterwards.
    const QString data = h.file(QStringLiteral("data.bin"), QByteArray(4096, 'd'));
    MainWindow& w = start("15", "Note");
    h.trigger("mnuSplit");
    QWidget* split = w.findChild<QWidget*>(QStringLiteral("frmSplit"));
    ASSERT_NE(split, nullptr);
    h.ui.expectOpenFile(data);
    split->findChild<QPushButton*>(QStringLiteral("cmdOpen"))->click();
    h.ui.expectSaveFile(h.work("pieces"));
    h.ui.whileOpen([this] { idleFor(15000); });
    split->findChild<QPushButton*>(QStringLiteral("cmdDo"))->click();
    EXPECT_TRUE(disguised());
    EXPECT_EQ(h.ui.withheld(), QStringList({QStringLiteral(" | Do you want to abort this operation?")}));
    EXPECT_EQ(QDir(h.work()).entryList(QDir::Files), QStringList({QStringLiteral("data.bin")}));
}

// When the idle time ends the program, an open dialog closes first, as cancelled.
TEST_F(Disguise, IdleTimeWithoutNoteEndsTheProgramOverADialog) {
    // With Exit as the method, the 5 s run out while the save dialog is open. The program ends, no
    // log is written and the dialogs are left withheld.
    const QString savedLog = h.home.root() + QStringLiteral("/saved-log.txt");
    MainWindow& w = start("5", "Exit");
    h.ui.expectSaveFile(savedLog);
    h.ui.whileOpen([this] { idleFor(5000); });
    infoBoxOf(w)->findChild<QAction*>(QStringLiteral("CtrlmnuSave"))->trigger();
    EXPECT_TRUE(w.hasEnded());
    EXPECT_FALSE(QFile::exists(savedLog));
    EXPECT_TRUE(h.ui.dialogs().withheld());
}

// The case from the field: a protected photo restored with Auto Show on, its Save As dialog
// left open. The photo goes out of sight with everything else and nothing is saved.
TEST(DisguiseOverSave, ARestoredPhotoGoesOutOfSightAndNothingIsSaved) {
    ProcessHarness h;
    writeFile(h.home.root() + QStringLiteral("/hbox.txt"), kDisguiseText);
    h.store->save(QStringLiteral("DisguiseTimer"), QStringLiteral("15"));
    h.store->save(QStringLiteral("DisguiseMethod"), QStringLiteral("Note"));
    // A small PNG made in memory gives real image bytes to protect.
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(Qt::darkRed);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(photo.save(&buffer, "PNG"));
    // Protected with pw at High under its own name photo.png; the photo's window is recognised by
    // a title equal to this path.
    const QString sealed = h.protectedFile(QStringLiteral("photo.zor"), png, QStringLiteral("pw"),
                                           QStringLiteral("High"), QStringLiteral("photo.png"));
    MainWindow& w = h.startWith(QStringLiteral("pw"));
    // With the original name not kept and Auto Show on, restoring shows the photo and asks where
    // in udata to save it.
    w.session().live().prsrvName = false;
    h.action("mnuAutoShow")->setChecked(true);
    h.select({"photo.zor"});
    h.trigger("mnuRestore");

    const auto photoOnScreen = [&w, &sealed] {
        // Searches child widgets and top-level windows both, so the photo is found wherever it is
        // shown.
        const QList<QWidget*> all = w.findChildren<QWidget*>() + QApplication::topLevelWidgets();
        return std::any_of(all.begin(), all.end(), [&sealed](const QWidget* shown) {
            return shown->isVisible() && shown->windowTitle() == sealed;
        });
    };
    bool photoShownWhileAsked = false;
    h.ui.expectSaveFile(h.folders.udata() + QStringLiteral("/photo.png"));
    // While the save dialog waits, the photo must be on screen, and 15 s on the clock plus one
    // tick reach the 15 s setting.
    h.ui.whileOpen([&] {
        photoShownWhileAsked = photoOnScreen();
        h.clock.advance(15000);
        ASSERT_TRUE(idleTimerOf(w).isActive());
        idleTimerOf(w).tick();
    });
    h.trigger("mnuEncrypth");
    EXPECT_TRUE(photoShownWhileAsked);
    EXPECT_TRUE(w.session().disguiseActive());
    EXPECT_FALSE(photoOnScreen());
    EXPECT_FALSE(w.isVisible());
    // udata stays empty and the log says the file was not saved.
    EXPECT_TRUE(h.udataFiles().isEmpty());
    EXPECT_TRUE(h.logLines().contains(QStringLiteral("File was not Saved")));
}

} // namespace
} // namespace ombrel::test
