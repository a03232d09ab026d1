// The "Z Split" window inside the real main window: Open / Reset / Do / Close, the names of the
// pieces, the questions of the save dialog and the existing-target policy, and failures.
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include "WindowHarness.h"
#include "tools/splitter/gui/SplitWindow.h"

namespace ombrel::test {
namespace {

// Builds bytes 1, 2, ..., size, so a rebuilt file can be compared byte for byte. Above 255 the
// char cast wraps, so the 1000-byte case repeats the pattern.
QByteArray numbered(int size) {
    QByteArray bytes;
    for (int i = 1; i <= size; ++i) {
        bytes.append(static_cast<char>(i));
    }
    return bytes;
}

class ZSplit : public ::testing::Test {
protected:
    // Each test starts with the Split window opened from the menu. The log length is recorded and
    // the sounds are cleared, so the checks see only what the test itself causes.
    void SetUp() override {
        h.start();
        h.trigger("mnuSplit");
        window = h.window->findChild<SplitWindow*>();
        ASSERT_NE(window, nullptr);
        logStart = h.logLines().size();
        h.sounds.played.clear();
    }

    // Fails when the button is missing or disabled. A fatal gtest assertion inside this helper
    // ends only the helper, so the calling test goes on and reports the later mismatches as well.
    void click(const char* name) {
        auto* button = window->findChild<QPushButton*>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isEnabled()) << name;
        button->click();
    }
    // Queues the path for the scripted open dialog before pressing Open. An empty path plays a
    // cancelled dialog.
    void choose(const QString& path) {
        h.ui.expectOpenFile(path);
        click("cmdOpen");
    }
    // Looks for a line edit first, then a label, with the same object name. If neither exists the
    // test fails and an empty string comes back, so the caller's comparison fails too.
    QString text(const char* name) const {
        if (auto* edit = window->findChild<QLineEdit*>(QLatin1String(name))) {
            return edit->text();
        }
        auto* label = window->findChild<QLabel*>(QLatin1String(name));
        EXPECT_NE(label, nullptr) << name;
        return label != nullptr ? label->text() : QString();
    }
    QStringList newLog() const { return h.logLines().mid(logStart); }
    // Lists only files, hidden ones included, sorted by name. Subfolders never appear, which the
    // later checks on the work root rely on.
    QStringList filesIn(const QString& folder) const {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // Splits `data` with the SRC piece named `typed` in the save dialog.
    void split(const QString& data, const QString& typed) {
        choose(data);
        h.ui.expectSaveFile(typed);
        click("cmdDo");
    }

    WindowHarness h;
    QPointer<SplitWindow> window;
    // Index into the harness log where this test's lines begin; newLog() slices from here.
    qsizetype logStart = 0;
};

TEST_F(ZSplit, OpensFromTheMenuAndTheToolbarAsOneWindow) {
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Z Split"));
    EXPECT_EQ(text("lblStatus"), QStringLiteral("Select Open to load a file"));
    // The toolbar button must reuse the open window rather than add a second one.
    h.clickToolbar(QStringLiteral("spliter"));
    EXPECT_EQ(h.window->findChildren<SplitWindow*>().size(), 1);

    click("cmdClose");
    // Close schedules deletion, so deferred deletes are flushed here; without this the QPointer
    // would still hold the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()); // Close destroys it: the next opening starts afresh
    // One Toggle for the toolbar click and one Button for Close; the menu opening was cleared in
    // SetUp.
    EXPECT_EQ(h.sounds.played, std::vector<Sound>({Sound::Toggle, Sound::Button}));
    h.trigger("mnuSplit");
    window = h.window->findChild<SplitWindow*>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(text("lblStatus"), QStringLiteral("Select Open to load a file"));
}

TEST_F(ZSplit, OpenShowsTheFileAndResetClearsIt) {
    const QString data = h.file(QStringLiteral("report.pdf"), numbered(1234));
    choose(data);
    // The open dialog starts in the Data folder under the home root.
    EXPECT_EQ(h.ui.lastDialogFolder(), h.home.root() + QStringLiteral("/Data"));
    EXPECT_EQ(text("txtFilename"), data);
    EXPECT_EQ(text("lblLength"), QStringLiteral("1234"));
    EXPECT_FALSE(text("lblCreated").isEmpty());
    EXPECT_EQ(text("lblStatus"), QStringLiteral("Ready"));

    // A cancelled dialog keeps the file chosen before.
    choose(QString());
    EXPECT_EQ(text("txtFilename"), data);

    click("cmdReset");
    EXPECT_EQ(text("txtFilename"), QString());
    EXPECT_EQ(text("lblLength"), QString());
    EXPECT_EQ(text("lblCreated"), QString());
    EXPECT_EQ(text("lblStatus"), QStringLiteral("Ready"));
    // Three Button sounds: the Open that loaded the file, the cancelled Open and Reset.
    EXPECT_EQ(h.sounds.played, std::vector<Sound>(3, Sound::Button));
}

TEST_F(ZSplit, SplitsAndRebuildsSmallFiles) {
    struct Case {
        int size;
        int chlSize;
        int srcSize;
    } cases[] = {{10, 27, 4}, {2, 21, 2}, {1000, 687, 334}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const QString folder = h.work(QStringLiteral("size%1").arg(c.size));
        const QString data = writeFile(folder + QStringLiteral("/data.bin"), numbered(c.size));
        // Taken per case because the log keeps growing across the loop.
        const qsizetype logBefore = h.logLines().size();
        split(data, folder + QStringLiteral("/pieces"));

        EXPECT_EQ(h.ui.lastTitle(), QStringLiteral("Enter a Filename for the src file"));
        const QString chl = folder + QStringLiteral("/pieces.chl");
        const QString src = folder + QStringLiteral("/pieces.src");
        EXPECT_EQ(h.logLines().mid(logBefore),
                  QStringList({QStringLiteral("Data file loaded"),
                               QStringLiteral("File saved as: ") + src + QStringLiteral("  and ") + chl,
                               QStringLiteral("Done processing Zsplit")}));
        EXPECT_EQ(QFileInfo(chl).size(), c.chlSize);
        EXPECT_EQ(QFileInfo(src).size(), c.srcSize);
        // Splitting leaves the data file itself untouched.
        EXPECT_EQ(readFile(data), numbered(c.size));
        EXPECT_EQ(text("lblStatus"), QStringLiteral("Done"));
        // After a split the main window's session no longer holds a current file, and its status
        // light reads Cleared.
        EXPECT_EQ(h.window->session().currentFile(), QString());
        EXPECT_EQ(statusLightOf(*h.window)->state(), FileLight::Cleared);

        // Opening the SRC piece switches Do to rebuilding. The joined file gets ".dat" appended to
        // the typed name.
        choose(src);
        h.ui.expectSaveFile(folder + QStringLiteral("/joined"));
        click("cmdDo");
        EXPECT_EQ(h.ui.lastTitle(), QStringLiteral("Enter a filename for the finished file"));
        EXPECT_EQ(readFile(folder + QStringLiteral("/joined.dat")), numbered(c.size));
        // Skips the three lines the split wrote, so only the rebuild's two lines are compared.
        EXPECT_EQ(h.logLines().mid(logBefore + 3),
                  QStringList({QStringLiteral("Source file loaded"),
                               QStringLiteral("Finished rebuilding data file")}));
        EXPECT_EQ(text("lblStatus"), QStringLiteral("Done"));
    }
}

TEST_F(ZSplit, NamesThePiecesFromTheFileNameTyped) {
    const QString dotted = h.work(QStringLiteral("my.files"));
    const QString data = writeFile(dotted + QStringLiteral("/x.doc"), "0123456789");
    struct Case {
        QString typed;
        QString base;
    } cases[] = {
        {h.work(QStringLiteral("a/pieces")), h.work(QStringLiteral("a/pieces"))},
        {h.work(QStringLiteral("b/pieces.src")), h.work(QStringLiteral("b/pieces"))},
        {h.work(QStringLiteral("c/my.pieces.x")), h.work(QStringLiteral("c/my"))},
        // A dot in a folder name never counts: the pieces stay in that folder.
        {dotted + QStringLiteral("/parts"), dotted + QStringLiteral("/parts")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // The typed name's folder must exist, or the split fails, as shown in
        // FailuresAreReportedAndWriteNothing.
        QDir().mkpath(QFileInfo(c.typed).path());
        split(data, c.typed);
        EXPECT_EQ(QFileInfo(c.base + QStringLiteral(".chl")).size(), 27);
        EXPECT_EQ(QFileInfo(c.base + QStringLiteral(".src")).size(), 4);
    }
    // All pieces went into subfolders and the data file sits in "my.files", so the work root holds
    // no file.
    EXPECT_EQ(filesIn(h.work()), QStringList());
    EXPECT_EQ(filesIn(dotted), QStringList({QStringLiteral("parts.chl"), QStringLiteral("parts.src"),
                                            QStringLiteral("x.doc")}));
}

TEST_F(ZSplit, DoActsOnTheExtensionOfTheFileName) {
    // "src" exactly rebuilds (here: its CHL piece is missing); anything else splits; a name
    // without a "." or with nothing after it does nothing at all.
    const QString rebuilt = h.file(QStringLiteral("report.src"), "middle");
    choose(rebuilt);
    // The rebuild of report.src logs "Source file loaded" and then stops at this box, writing
    // nothing.
    h.ui.expectInformation(QStringLiteral("'CHL' file is missing. Process Aborted"));
    click("cmdDo");

    // The extension test is case-sensitive: "SRC" splits like any other extension.
    const QString upper = h.file(QStringLiteral("report.SRC"), "0123456789");
    split(upper, h.work(QStringLiteral("up")));
    EXPECT_TRUE(QFileInfo::exists(h.work(QStringLiteral("up.chl"))));

    for (const char* name : {"noext", "trailing."}) {
        choose(h.file(QString::fromUtf8(name), "0123456789"));
        click("cmdDo"); // no dialog: the scripted Ui fails on one
    }
    // The two files without an extension add no log lines at all.
    EXPECT_EQ(newLog(), QStringList({QStringLiteral("Source file loaded"), QStringLiteral("Data file loaded"),
                                     QStringLiteral("File saved as: ") + h.work(QStringLiteral("up.src")) +
                                         QStringLiteral("  and ") + h.work(QStringLiteral("up.chl")),
                                     QStringLiteral("Done processing Zsplit")}));
}

TEST_F(ZSplit, AnEmptyNameAsksWhetherToAbort) {
    const QString data = h.file(QStringLiteral("data.bin"), "0123456789");
    choose(data);
    h.ui.expectSaveFile(QString());
    // Each empty name brings up the abort question. No brings the save dialog back, and Yes ends
    // the operation with status Done and nothing written.
    h.ui.expectQuestion(QStringLiteral("Do you want to abort this operation?"), Answer::No);
    h.ui.expectSaveFile(QString());
    h.ui.expectQuestion(QStringLiteral("Do you want to abort this operation?"), Answer::Yes);
    click("cmdDo");
    EXPECT_EQ(filesIn(h.work()), QStringList({QStringLiteral("data.bin")}));
    EXPECT_EQ(text("lblStatus"), QStringLiteral("Done"));
    EXPECT_EQ(newLog(), QStringList({QStringLiteral("Data file loaded")}));

    // The loaded file survives the abort, so Do can run again without Open; here No leads to a
    // second dialog that gets a real name.
    h.ui.expectSaveFile(QString());
    h.ui.expectQuestion(QStringLiteral("Do you want to abort this operation?"), Answer::No);
    h.ui.expectSaveFile(h.work(QStringLiteral("later")));
    click("cmdDo");
    EXPECT_EQ(QFileInfo(h.work(QStringLiteral("later.src"))).size(), 4);
}

TEST_F(ZSplit, AnExistingPieceIsReplacedOnlyWhenTheUserSaysSo) {
    const QString data = h.file(QStringLiteral("data.bin"), "0123456789");
    const QString taken = h.file(QStringLiteral("taken.chl"), "keep me");
    // Typing "taken" makes the CHL piece "taken.chl", which is the existing file, so the replace
    // question names it.
    const QString replace = QStringLiteral("A file named ") + taken + QStringLiteral(" already exists.\n") +
                            QStringLiteral("Do you want to replace it?");

    // Confirm Delete on: No asks for another name, Yes replaces.
    h.action("mnuConfirmDelete")->setChecked(true);
    choose(data);
    h.ui.expectSaveFile(h.work(QStringLiteral("taken")));
    h.ui.expectQuestion(replace, Answer::No);
    h.ui.expectSaveFile(h.work(QStringLiteral("taken")));
    h.ui.expectQuestion(replace, Answer::Yes);
    click("cmdDo");
    // The replaced piece now holds the split's 27 bytes instead of "keep me".
    EXPECT_EQ(QFileInfo(taken).size(), 27);

    // Confirm Delete off: a taken name is simply asked for again.
    writeFile(taken, "keep me");
    h.action("mnuConfirmDelete")->setChecked(false);
    choose(data);
    // With the option off, no question is asked: the dialog simply comes back, and the old file
    // keeps its content.
    h.ui.expectSaveFile(h.work(QStringLiteral("taken")));
    h.ui.expectSaveFile(h.work(QStringLiteral("free")));
    click("cmdDo");
    EXPECT_EQ(readFile(taken), QByteArray("keep me"));
    EXPECT_EQ(QFileInfo(h.work(QStringLiteral("free.chl"))).size(), 27);
}

TEST_F(ZSplit, FailuresAreReportedAndWriteNothing) {
    choose(h.file(QStringLiteral("empty.bin"), ""));
    // An empty data file is refused before any save dialog and logs only this line.
    click("cmdDo");
    EXPECT_EQ(newLog(), QStringList({QStringLiteral("Invalid File. Process Aborted")}));

    // A folder that does not exist cannot take the pieces: a box, the log, nothing written.
    const QString data = h.file(QStringLiteral("data.bin"), "0123456789");
    choose(data);
    h.ui.expectSaveFile(h.work(QStringLiteral("missing/pieces")));
    // Queues a critical box for the missing folder; the box's text is then checked against the log
    // below.
    h.ui.expectCritical(QString());
    click("cmdDo");
    EXPECT_EQ(text("lblStatus"), QStringLiteral("Failed"));
    // Each shown() entry separates its fields with " | "; the second field is the box text, and it
    // must equal the last log line.
    EXPECT_EQ(newLog().last(), h.ui.shown().last().section(QStringLiteral(" | "), 1));
    EXPECT_FALSE(QFileInfo::exists(h.work(QStringLiteral("missing"))));

    // A CHL piece without the marker, and an empty SRC piece.
    writeFile(h.work(QStringLiteral("bad.chl")), QByteArray(40, 'x'));
    choose(h.file(QStringLiteral("bad.src"), "middle"));
    h.ui.expectCritical(QStringLiteral("No split marker in ") + h.work(QStringLiteral("bad.chl")));
    click("cmdDo");
    writeFile(h.work(QStringLiteral("lone.chl")), QByteArray(40, 'x'));
    // An empty SRC piece next to an existing CHL counts as a missing SRC file.
    choose(h.file(QStringLiteral("lone.src"), ""));
    h.ui.expectInformation(QStringLiteral("'SRC' file is missing. Process Aborted"));
    click("cmdDo");

    // Only the input files exist, so no failing case wrote a piece or a rebuilt file.
    EXPECT_EQ(filesIn(h.work()), QStringList({QStringLiteral("bad.chl"), QStringLiteral("bad.src"),
                                              QStringLiteral("data.bin"), QStringLiteral("empty.bin"),
                                              QStringLiteral("lone.chl"), QStringLiteral("lone.src")}));
    EXPECT_EQ(readFile(data), QByteArray("0123456789"));
}

} // namespace
} // namespace ombrel::test
