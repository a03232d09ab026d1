// The records file's commands through the real window: the recorder's switch, Manual, Record
// Protection and Delete Record in each state of the two files, the conflict loop, the lock
// while the file is transformed, failures, and the shutdown's question.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "ProcessTestSupport.h"
#include "mainwindow/infobox/InfoBox.h"
#include "tools/records/RecordsTransform.h"
#include "tools/records/gui/DescriptorWindow.h"

namespace ombrel::test {
namespace {

// Every harness starts the window with this password and seal() protects with it, so the window
// can deprotect the files that seal() makes.
const QString kPassword = QStringLiteral("records pw");

// Which files exist before the command: neither, only the plain one (Open), only the protected one
// (Sealed), or both (Conflict).
enum class State { None, Open, Sealed, Conflict };
enum class Command { Recorder, Manual, Records, Delete };

// The one box a command shows, if any.
struct Box {
    // With Nothing, expect() registers no box at all.
    enum Kind { Nothing, Information, Question } kind = Nothing;
    // UTF-8 text that expect() converts; it is only read when kind is not Nothing.
    const char* text = "";
    // Used only for a Question, as the button the test clicks.
    Answer answer = Answer::No;
};

// Adds to ProcessHarness the two records file paths, box expectations and a way to make a
// protected file outside the window.
struct RecordsHarness : ProcessHarness {
    // The log without the time estimate, which a fast machine may not reach.
    QStringList logWithoutEta() const {
        QStringList lines = steadyLog();
        lines.removeAll(QStringLiteral("ETA: *"));
        return lines;
    }
    // The plain records file and its protected form both sit in the root of the program folder.
    QString plain() const { return home.root() + QStringLiteral("/records.txt"); }
    QString sealed() const { return home.root() + QStringLiteral("/records.pdb"); }
    // This must be called before the trigger, because the box appears while the command runs.
    void expect(const Box& box) {
        if (box.kind == Box::Information) {
            ui.expectInformation(QString::fromUtf8(box.text));
        } else if (box.kind == Box::Question) {
            ui.expectQuestion(QString::fromUtf8(box.text), box.answer);
        }
    }
    // Files of the program folder itself, temporary ones included.
    QStringList rootFiles() const {
        // Hidden and system entries are included so that a leftover temporary file also breaks a
        // comparison with {"records.txt"}; QDir::Name sorting keeps the order stable.
        return QDir(home.root()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    // A protected records file made from text with the test's password.
    void seal(const QByteArray& text) {
        // The plain file is written first because the transform works on it; the Sealed rows
        // expect no plain file afterwards, so a Done transform leaves only the protected one.
        writeFile(plain(), text);
        RecordsRequest request;
        request.password = kPassword;
        SilentProgress quiet;
        // A fatal assertion here returns only from seal(), so the calling test goes on and fails
        // at its later checks.
        ASSERT_EQ(transformRecords(request, folders, quiet, SystemClock()).status, RecordsStatus::Done);
    }
    // findChild gives nullptr until Manual has created the window, which is why callers test for
    // null first.
    DescriptorWindow* descriptor() const { return window->findChild<DescriptorWindow*>(); }
    void runRecords() { trigger("mnuRecordProtection"); }
};

// Both Recorder and Manual show this whenever a non-empty protected file exists, that is in the
// Sealed and Conflict rows.
const Box kSealedRefusal{Box::Information,
                         "There is a protected Record file on your system. You must deprotect "
                         "it before this option can be enabled"};

TEST(RecordsCommands, EachCommandInEachStateOfTheFiles) {
    // One row per state and command pair, 16 in all: the box expected, which files exist
    // afterwards, the last log line, the recorder's state and whether the descriptor window is
    // shown.
    const struct {
        State state;
        Command command;
        Box box;
        bool plainAfter;
        bool sealedAfter;
        const char* logLine; // the last line of the log, or nullptr for none
        bool recorderOn;
        bool descriptorShown;
    } cases[] = {
        {State::None, Command::Recorder, {}, false, false, nullptr, true, false},
        {State::Open, Command::Recorder, {}, true, false, nullptr, true, false},
        {State::Sealed, Command::Recorder, kSealedRefusal, false, true, nullptr, false, false},
        {State::Conflict, Command::Recorder, kSealedRefusal, true, true, nullptr, false, false},

        {State::None, Command::Manual, {}, false, false, nullptr, false, true},
        {State::Open, Command::Manual, {}, true, false, nullptr, false, true},
        {State::Sealed, Command::Manual, kSealedRefusal, false, true, nullptr, false, false},
        {State::Conflict, Command::Manual, kSealedRefusal, true, true, nullptr, false, false},

        {State::None,
         Command::Records,
         {Box::Information, "The requested Record does not exists"},
         false,
         false,
         nullptr,
         false,
         false},
        {State::Open,
         Command::Records,
         {Box::Question, "Unprotected Record file found. Procede to Protect this file?", Answer::Yes},
         false,
         true,
         "Unprotected RECORD file deleted",
         false,
         false},
        {State::Sealed,
         Command::Records,
         {Box::Question, "Protected Record file found. Procede to Deprotect this file?", Answer::Yes},
         true,
         false,
         "Protected RECORD file deleted",
         false,
         false},
        {State::Conflict,
         Command::Records,
         {Box::Question, "A Protected Records file dated: ", Answer::Cancel},
         true,
         true,
         nullptr,
         false,
         false},

        {State::None, Command::Delete, {}, false, false, "No Records file was found", false, false},
        {State::Open, Command::Delete, {}, false, false, "Records file removed", false, false},
        {State::Sealed, Command::Delete, {}, false, true, "No Records file was found", false, false},
        {State::Conflict, Command::Delete, {}, false, true, "Records file removed", false, false},
    };
    // Each row gets a new harness, so files, log and window state from one row cannot carry over
    // into the next.
    for (const auto& c : cases) {
        // States and commands are printed as numbers; for example "state 3, command 2" is Conflict
        // with Record Protection.
        SCOPED_TRACE(testing::Message()
                     << "state " << static_cast<int>(c.state) << ", command " << static_cast<int>(c.command));
        RecordsHarness h;
        // Sealing consumes the plain file, so the Conflict state seals first and writes the plain
        // file afterwards, which leaves both files.
        if (c.state == State::Sealed || c.state == State::Conflict) {
            h.seal("File: /old.txt, To: /Data/File_0.zor, SqLv: Low\r\n");
        }
        if (c.state == State::Open || c.state == State::Conflict) {
            writeFile(h.plain(), "File: /a.txt, To: /Data/File_1.zor, SqLv: High\r\n");
        }
        MainWindow& w = h.startWith(kPassword);
        h.sounds.played.clear();
        const char* actions[] = {"mnuAutomatic", "mnuManual", "mnuRecordProtection", "mnuDeleteRecord"};
        // Registered before the trigger; a row with kind Nothing registers nothing.
        h.expect(c.box);
        h.trigger(actions[static_cast<int>(c.command)]);

        EXPECT_EQ(QFile::exists(h.plain()), c.plainAfter);
        EXPECT_EQ(QFile::exists(h.sealed()), c.sealedAfter);
        const QStringList log = h.steadyLog();
        // Records rows with no log line skip the empty-log check: the None row and the Conflict
        // row that is cancelled are only checked through their box and files.
        if (c.logLine != nullptr) {
            ASSERT_FALSE(log.isEmpty());
            EXPECT_EQ(log.last(), QString::fromUtf8(c.logLine));
        } else if (c.command != Command::Records) {
            EXPECT_TRUE(log.isEmpty()) << log.join(QLatin1Char('|')).toStdString();
        }
        // The menu check mark and the info box indicator must agree, and both are set only by
        // Recorder in the None and Open rows.
        EXPECT_EQ(h.action("mnuAutomatic")->isChecked(), c.recorderOn);
        EXPECT_EQ(infoBoxOf(w)->indicator(Indicator::Recorder), c.recorderOn);
        EXPECT_EQ(h.descriptor() != nullptr && h.descriptor()->isVisible(), c.descriptorShown);
        // Only the Delete rows in the Open and Conflict states log "Records file removed"; just
        // those expect exactly one Delete sound, and every other row expects none.
        const bool removed = c.command == Command::Delete && QString::fromUtf8(c.logLine ? c.logLine : "") ==
                                                                 QStringLiteral("Records file removed");
        EXPECT_EQ(h.sounds.played, removed ? std::vector<Sound>{Sound::Delete} : std::vector<Sound>{});
    }
}

// A protected file of zero bytes does not count as protected, so the Recorder switches on; the
// second trigger switches it off again.
TEST(RecordsCommands, RecorderSwitchesOffAgainAndAnEmptySealedFileDoesNotBlockIt) {
    RecordsHarness h;
    // Zero bytes, unlike the sealed content that leads to kSealedRefusal.
    writeFile(h.sealed(), "");
    MainWindow& w = h.startWith(kPassword);
    h.trigger("mnuAutomatic");
    EXPECT_TRUE(infoBoxOf(w)->indicator(Indicator::Recorder));
    h.trigger("mnuAutomatic");
    EXPECT_FALSE(h.action("mnuAutomatic")->isChecked());
    EXPECT_FALSE(infoBoxOf(w)->indicator(Indicator::Recorder));
}

TEST(RecordsCommands, ProtectAndDeprotectGiveBackTheSameFileWithTheSameLength) {
    RecordsHarness h;
    QByteArray text;
    // 500 lines such as "File: /home/u/f0.doc, To: /p/Data/F_0.zor, SqLv: Med\r\n", enough to make
    // a length change visible.
    for (int i = 0; i < 500; ++i) {
        text += "File: /home/u/f" + QByteArray::number(i) + ".doc, To: /p/Data/F_" + QByteArray::number(i) +
                ".zor, SqLv: Med\r\n";
    }
    writeFile(h.plain(), text);
    {
        // setFileTime needs an open file; the block closes it before the window touches it.
        QFile file(h.plain());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(QDateTime(QDate(2021, 2, 3), QTime(4, 5)), QFileDevice::FileModificationTime));
    }
    h.startWith(kPassword, QStringLiteral("Low"));
    // A current file is picked first to show that the command leaves the user's selection alone.
    h.window->session().setCurrentFile(h.work(QStringLiteral("picked.txt")));
    h.ui.expectQuestion(QStringLiteral("Procede to Protect this file?"), Answer::Yes);
    h.runRecords();
    // The user's current file is still the current file.
    EXPECT_EQ(h.window->session().currentFile(), h.work(QStringLiteral("picked.txt")));
    EXPECT_EQ(QFileInfo(h.sealed()).size(), text.size());
    EXPECT_EQ(QFileInfo(h.sealed()).lastModified().date(), QDate(2021, 2, 3));
    EXPECT_EQ(h.window->session().currentLevel(), QStringLiteral("High"));
    EXPECT_EQ(levelChooserOf(*h.window)->text(), QStringLiteral("High"));
    EXPECT_EQ(h.logWithoutEta(),
              QStringList({QStringLiteral("Encoding Key"), QStringLiteral("RECORD file Protected"),
                           QStringLiteral("Unprotected RECORD file deleted")}));

    h.ui.expectQuestion(QStringLiteral("Procede to Deprotect this file?"), Answer::Yes);
    h.runRecords();
    EXPECT_EQ(readFile(h.plain()), text);
    // Only the plain file remains, so neither direction leaves temporary files behind.
    EXPECT_EQ(h.rootFiles(), QStringList{QStringLiteral("records.txt")});
    // mid(3) skips the three lines of the protect step; deprotecting logs the same two opening
    // lines and then its own deletion line.
    EXPECT_EQ(h.logWithoutEta().mid(3),
              QStringList({QStringLiteral("Encoding Key"), QStringLiteral("RECORD file Protected"),
                           QStringLiteral("Protected RECORD file deleted")}));
    EXPECT_EQ(statusLightOf(*h.window)->state(), FileLight::Cleared);
}

TEST(RecordsCommands, AWrongPasswordIsNotedAndCanBeUndone) {
    RecordsHarness h;
    const QByteArray text = "File: /a.txt, To: /Data/File_1.zor, SqLv: High\r\n[ entry ]\r\n";
    writeFile(h.plain(), text);
    MainWindow& w = h.startWith(kPassword);
    h.ui.expectQuestion(QStringLiteral("Procede to Protect this file?"), Answer::Yes);
    h.runRecords();
    const QByteArray sealedBytes = readFile(h.sealed());
    const QString warning =
        QStringLiteral("WARNING The records file does not read as text: if the password was "
                       "wrong, protect it again with the same password to get the protected "
                       "file back");
    // After a protect with the right password, the warning must not be there yet.
    EXPECT_FALSE(h.logLines().contains(warning));

    // Deprotecting with another password still finishes, but the result is not text, so the
    // warning is logged as the last line.
    passwordEditOf(w)->setText(QStringLiteral("a wrong one"));
    h.ui.expectQuestion(QStringLiteral("Procede to Deprotect this file?"), Answer::Yes);
    h.runRecords();
    EXPECT_EQ(h.logLines().last(), warning);
    // Protecting that output again with the same wrong password gives back the earlier protected
    // bytes exactly, so the mistake can be undone.
    h.ui.expectQuestion(QStringLiteral("Procede to Protect this file?"), Answer::Yes);
    h.runRecords();
    EXPECT_EQ(readFile(h.sealed()), sealedBytes);

    passwordEditOf(w)->setText(kPassword);
    h.ui.expectQuestion(QStringLiteral("Procede to Deprotect this file?"), Answer::Yes);
    h.runRecords();
    EXPECT_EQ(readFile(h.plain()), text);
    EXPECT_EQ(h.logLines().last(), QStringLiteral("Protected RECORD file deleted"));
}

// Yes removes the plain file and No the protected one; either way the command then goes on to the
// question for the file that is left.
TEST(RecordsCommands, AConflictIsSettledByRemovingTheChosenFileThenTheCommandGoesOn) {
    const struct {
        Answer answer;
        const char* next;
        bool plainLeft;
    } cases[] = {{Answer::Yes, "Procede to Deprotect this file?", false},
                 {Answer::No, "Procede to Protect this file?", true}};
    for (const auto& c : cases) {
        RecordsHarness h;
        writeFile(h.plain(), "newer plain entries\r\n");
        writeFile(h.sealed(), "older sealed entries");
        h.startWith(kPassword);
        h.ui.expectQuestion(QStringLiteral("Click Yes to remove the Unprotected file."), c.answer);
        h.ui.expectQuestion(QString::fromUtf8(c.next), Answer::No);
        h.runRecords();
        // Each shown entry is title, " | ", then text; the conflict box must carry the title
        // "Error".
        EXPECT_EQ(h.ui.shown().first().section(QStringLiteral(" | "), 0, 0), QStringLiteral("Error"));
        EXPECT_EQ(QFile::exists(h.plain()), c.plainLeft);
        EXPECT_EQ(QFile::exists(h.sealed()), !c.plainLeft);
    }
}

// Refusing the question leaves the level, the Key-file mode and the folder as they were, with no
// temporary files left.
TEST(RecordsCommands, NoAtTheQuestionChangesNothing) {
    RecordsHarness h;
    writeFile(h.plain(), "entries\r\n");
    h.startWith(kPassword, QStringLiteral("Low"));
    h.action("mnuKeyFile")->setChecked(true);
    h.ui.expectQuestion(QStringLiteral("Procede to Protect this file?"), Answer::No);
    h.runRecords();
    EXPECT_EQ(h.window->session().currentLevel(), QStringLiteral("Low"));
    EXPECT_TRUE(h.action("mnuKeyFile")->isChecked());
    EXPECT_EQ(h.rootFiles(), QStringList{QStringLiteral("records.txt")});
}

// Without a password the level still turns to High, but nothing is written, and every control
// turned off for the transform is back on.
TEST(RecordsCommands, WithoutAPasswordTheLevelIsHighAndTheWindowWorksAgain) {
    RecordsHarness h;
    writeFile(h.plain(), "entries\r\n");
    MainWindow& w = h.startWith(QString(), QStringLiteral("Med"));
    h.ui.expectQuestion(QStringLiteral("Procede to Protect this file?"), Answer::Yes);
    h.ui.expectInformation(QStringLiteral("Please enter a password and try again"));
    h.runRecords();
    EXPECT_EQ(w.session().currentLevel(), QStringLiteral("High"));
    // Focus goes to the password field so that the user can type one at once.
    EXPECT_TRUE(passwordEditOf(w)->hasFocus());
    EXPECT_TRUE(h.action("mnuStop")->isEnabled());
    EXPECT_TRUE(h.action("tbAbort")->isEnabled());
    EXPECT_TRUE(toolbarOf(w)->widgetFor(QStringLiteral("Recorder"))->isEnabled());
    EXPECT_TRUE(idleTimerOf(w).isActive());
    EXPECT_EQ(h.rootFiles(), QStringList{QStringLiteral("records.txt")});
}

// Three MiB are enough for more than two progress signals, so the controls can be observed while
// the transform runs.
TEST(RecordsCommands, AbortTheRecorderButtonAndTheIdleTimerAreOffWhileItRuns) {
    RecordsHarness h;
    writeFile(h.plain(), QByteArray(3 * 1024 * 1024, 'r'));
    MainWindow& w = h.startWith(kPassword);
    h.action("mnuKeyFile")->setChecked(true);
    struct Seen {
        bool stop, abort, recorderButton, idle, keyFile, records;
    };
    std::vector<Seen> seen;
    // Samples the controls on every progress signal during the transform.
    QObject::connect(&progressOf(w), &WindowProgress::progressChanged, &w, [&] {
        seen.push_back({h.action("mnuStop")->isEnabled(), h.action("tbAbort")->isEnabled(),
                        toolbarOf(w)->widgetFor(QStringLiteral("Recorder"))->isEnabled(),
                        idleTimerOf(w).isActive(), h.action("mnuKeyFile")->isChecked(),
                        h.action("mnuRecordProtection")->isEnabled()});
    });
    h.ui.expectQuestion(QStringLiteral("Procede to Protect this file?"), Answer::Yes);
    h.runRecords();
    ASSERT_GT(seen.size(), 2u);
    // Every sample except the last must see all of them off; the last one is not checked.
    for (const Seen& s : std::vector<Seen>(seen.begin(), seen.end() - 1)) {
        EXPECT_FALSE(s.stop || s.abort || s.recorderButton || s.idle || s.keyFile || s.records);
    }
    // Key-file mode stays off; everything else is back.
    EXPECT_FALSE(h.action("mnuKeyFile")->isChecked());
    EXPECT_FALSE(infoBoxOf(w)->indicator(Indicator::KeyFile));
    EXPECT_TRUE(h.action("mnuStop")->isEnabled());
    EXPECT_TRUE(h.action("tbAbort")->isEnabled());
    EXPECT_TRUE(toolbarOf(w)->widgetFor(QStringLiteral("Recorder"))->isEnabled());
    EXPECT_TRUE(idleTimerOf(w).isActive());
    EXPECT_TRUE(QFile::exists(h.sealed()));
}

TEST(RecordsCommands, AFailedWriteKeepsTheRecordsFileAndSaysSo) {
    RecordsHarness h;
    writeFile(h.plain(), "entries\r\n");
    // The folder makes saving the protected file fail, so the error path can be seen without
    // touching permissions.
    QDir().mkpath(h.sealed()); // a folder stands where the protected file would go
    h.startWith(kPassword);
    h.ui.expectQuestion(QStringLiteral("Procede to Protect this file?"), Answer::Yes);
    // The critical box names the path that could not be saved.
    h.ui.expectCritical(QStringLiteral("Failed: Cannot save ") + h.sealed());
    h.runRecords();
    // The plain file must be unchanged and no temporary file may remain.
    EXPECT_EQ(readFile(h.plain()), QByteArray("entries\r\n"));
    EXPECT_EQ(h.rootFiles(), QStringList{QStringLiteral("records.txt")});
    ASSERT_FALSE(h.logLines().isEmpty());
    EXPECT_TRUE(h.logLines().last().startsWith(QStringLiteral("Failed: Cannot save ")));
    EXPECT_FALSE(h.logLines().contains(QStringLiteral("RECORD file Protected")));
}

// Yes on an empty records file writes nothing, removes nothing and logs nothing.
TEST(RecordsCommands, AnEmptyRecordsFileIsAskedAboutButLeftAlone) {
    RecordsHarness h;
    writeFile(h.plain(), "");
    h.startWith(kPassword);
    h.ui.expectQuestion(QStringLiteral("Procede to Protect this file?"), Answer::Yes);
    h.runRecords();
    EXPECT_EQ(h.rootFiles(), QStringList{QStringLiteral("records.txt")});
    EXPECT_TRUE(h.logLines().isEmpty());
}

// Closing the window asks whether to protect; Yes leads to the usual protect question, and the
// window ends once the file is protected.
TEST(RecordsCommands, TheShutdownsYesProtectsTheRecordsFile) {
    RecordsHarness h;
    writeFile(h.plain(), "entries\r\n");
    MainWindow& w = h.startWith(kPassword);
    h.ui.expectQuestion(QStringLiteral("Do you want to protect it before Quit?"), Answer::Yes);
    h.ui.expectQuestion(QStringLiteral("Procede to Protect this file?"), Answer::Yes);
    w.close();
    EXPECT_TRUE(w.hasEnded());
    EXPECT_FALSE(QFile::exists(h.plain()));
    EXPECT_EQ(QFileInfo(h.sealed()).size(), 9);
}

// With the recorder on, encrypting one file adds one line ending in "\r\n" that names the level
// used.
TEST(RecordsCommands, TheRecorderLineNamesTheLevelUsed) {
    RecordsHarness h;
    h.file(QStringLiteral("plans.bin"), "some plans");
    h.startWith(kPassword, QStringLiteral("Med"));
    h.trigger("mnuAutomatic");
    h.select({"plans.bin"});
    h.trigger("mnuEncrypth");
    const QList<QByteArray> lines = readFile(h.plain()).split('\n');
    ASSERT_EQ(lines.size(), 2);
    const QByteArray start = "File: " + h.work(QStringLiteral("plans.bin")).toUtf8() + ", To: ";
    EXPECT_TRUE(lines.first().startsWith(start));
    EXPECT_TRUE(lines.first().endsWith(", SqLv: Med\r"));
    EXPECT_TRUE(h.logLines().contains(QStringLiteral("WARNING Automatic Recorder is ON")));
}

// The toolbar button's menu has Automatic and Manual, and choosing them through it plays no sound.
TEST(RecordsCommands, TheRecorderDropDownOffersBothModesWithoutTheClickSound) {
    RecordsHarness h;
    MainWindow& w = h.startWith(kPassword);
    auto* button = qobject_cast<QToolButton*>(toolbarOf(w)->widgetFor(QStringLiteral("Recorder")));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Memo Records"));
    ASSERT_NE(button->menu(), nullptr);
    const QList<QAction*> entries = button->menu()->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0)->text(), QStringLiteral("Automatic"));
    EXPECT_EQ(entries.at(1)->text(), QStringLiteral("Manual"));
    // Startup sounds are cleared so that only the two menu choices are counted.
    h.sounds.played.clear();
    entries.at(1)->trigger();
    ASSERT_NE(h.descriptor(), nullptr);
    EXPECT_TRUE(h.descriptor()->isVisible());
    entries.at(0)->trigger();
    EXPECT_TRUE(infoBoxOf(w)->indicator(Indicator::Recorder));
    EXPECT_TRUE(h.sounds.played.empty());
}

} // namespace
} // namespace ombrel::test
