// Restoring from the window: the Restore option saving into UData, the target questions,
// the view copy, Auto Show and the "Invalid File" ending.
#include "ProcessTestSupport.h"
#include "mainwindow/commands/RestoreFlow.h"
#include "mainwindow/controls/StatusLight.h"
#include "mainwindow/infobox/InfoBox.h"
#include "settings/KnownTypes.h"

namespace ombrel::test {
namespace {

// The same password protects every fixture and starts the window, so each restore below decodes
// with the key it was made with.
const QString kPassword = QStringLiteral("secret");
// Restored files are compared byte for byte against these bytes.
const QByteArray kContent = "the readable content";

// A protected b.zor made from a file named b.doc, selected in a started window.
struct RestoreSetup {
    // The harness every test reaches through s.h: it holds the window, the folders, the scripted
    // dialogs (ui) and the recorded shell calls.
    ProcessHarness h;
    // Holds the path protectedFile returned; tests look for it in the "Processing:" line and check
    // that the file still exists after a restore.
    QString protectedPath;

    // The steps run in a fixed order: the file is made, then the window started, then prsrvName
    // set on that window's live session, then the file selected, and only then is Restore toggled
    // on. With preserveName false, the restore asks for a name through the save dialog.
    explicit RestoreSetup(bool restoreOption, bool preserveName = true) {
        // The last argument is the name the file was protected from; its "doc" extension is what a
        // restore later saves under and what Save As filters on.
        protectedPath = h.protectedFile(QStringLiteral("b.zor"), kContent, kPassword, QStringLiteral("High"),
                                        QStringLiteral("b.doc"));
        MainWindow& w = h.startWith(kPassword);
        w.session().live().prsrvName = preserveName;
        h.select({"b.zor"});
        if (restoreOption) {
            h.trigger("mnuRestore"); // enabled now: a protected file is selected
        }
        // Clearing here keeps the selection and the option toggle out of the log, so runLines
        // starts at the run's own header.
        h.h_clearLog();
    }
    QString udata(const char* name) const {
        // Joined with '/', so the paths match the ones the log prints in "File Saved as:" lines.
        return h.folders.udata() + QLatin1Char('/') + QLatin1String(name);
    }
    // One command both protects and restores; a selected .zor file makes it a restore.
    void run() { h.trigger("mnuEncrypth"); }
    // The lines between the header and the end of the run.
    QStringList runLines() const {
        const QStringList log = h.steadyLog();
        // Drops the first three lines and the last one; for example, an 8-line log gives the 4
        // lines at indexes 3 to 6.
        return log.mid(3, log.size() - 4);
    }
};

TEST(RestoreOption, SavesUnderTheProtectedFilesNameWhenNamesArePreserved) {
    // Restore on and names preserved: the output is b.doc, the protected file's base name with the
    // original extension, and no dialog is queued.
    RestoreSetup s(true);
    s.run();
    EXPECT_EQ(s.runLines(),
              QStringList({QStringLiteral("Processing: ") + s.protectedPath, QStringLiteral("Encoding Key"),
                           QStringLiteral("File Saved as: ") + s.udata("b.doc"),
                           QStringLiteral("File List Updated")}));
    EXPECT_EQ(readFile(s.udata("b.doc")), kContent);
    EXPECT_TRUE(s.h.tempFiles().isEmpty()); // the restored copy has moved
    // No view copy is left after a saved restore, so Save As has nothing to offer.
    EXPECT_FALSE(s.h.action("mnuSaveAs")->isEnabled());
    EXPECT_TRUE(s.h.window->session().currentFile().isEmpty());
    // The protected source is only read, never removed.
    EXPECT_TRUE(QFile::exists(s.protectedPath));
}

TEST(RestoreOption, AsksForTheNameOtherwiseAndAddsTheExtensionWhenLeftOut) {
    // A name typed without an extension gets the original ".doc"; a typed extension is kept even
    // when it differs from the original.
    const struct {
        const char* chosen;
        const char* saved;
    } cases[] = {{"mine", "mine.doc"}, {"mine.txt", "mine.txt"}};
    for (const auto& c : cases) {
        // A fresh setup per case, so at the end UData holds only this case's file.
        RestoreSetup s(true, false);
        // The dialog's answer is queued before the run reaches the dialog.
        s.h.ui.expectSaveFile(s.udata(c.chosen));
        s.run();
        EXPECT_EQ(readFile(s.udata(c.saved)), kContent) << c.chosen;
        EXPECT_TRUE(s.runLines().contains(QStringLiteral("File Saved as: ") + s.udata(c.saved)));
        // Exactly one file: "mine" is not also written without its extension.
        EXPECT_EQ(s.h.udataFiles(), QStringList({QLatin1String(c.saved)}));
    }
}

TEST(RestoreOption, CancelledDialogKeepsTheRestoredCopyAndSavesNothing) {
    RestoreSetup s(true, false);
    // An empty path is how the scripted dialog reports Cancel.
    s.h.ui.expectSaveFile(QString());
    s.run();
    // mid(2) skips the "Processing:" and "Encoding Key" lines.
    EXPECT_EQ(s.runLines().mid(2), QStringList({QStringLiteral("Restore Canceled by User"),
                                                QStringLiteral("File was not Saved")}));
    EXPECT_TRUE(s.h.udataFiles().isEmpty());
    // After a cancel, the restored copy stays in Temp as TMP.doc.
    EXPECT_EQ(s.h.tempFiles(), QStringList({QStringLiteral("TMP.doc")}));
}

// "Buffers Cleared" leaves no readable copy behind: neither the view copy nor the one a
// cancelled save left.
TEST(FlushMemory, RemovesEveryReadableCopyInTemp) {
    RestoreSetup s(true, false);
    s.h.ui.expectSaveFile(QString());
    s.run();
    // c.zor is made after the window started, so the list has to be refreshed before select can
    // find it.
    s.h.protectedFile(QStringLiteral("c.zor"), kContent, kPassword, QStringLiteral("High"),
                      QStringLiteral("c.txt"));
    s.h.window->browser().refreshFileList();
    s.h.select({"c.zor"});
    // The setup left Restore on; this second trigger switches it off.
    s.h.trigger("mnuRestore"); // off: this restore becomes the view copy
    s.run();
    // Both kinds of readable copy must be present first; only then does the empty Temp below prove
    // that Flush removed both of them.
    ASSERT_EQ(s.h.tempFiles(), QStringList({QStringLiteral("TMP.doc"), QStringLiteral("zor.swp")}));
    s.h.trigger("mnuFlush");
    EXPECT_TRUE(s.h.tempFiles().isEmpty());
    EXPECT_EQ(s.h.logLines().last(), QStringLiteral("Buffers Cleared"));
    // With the view copy gone, Save As has nothing to save.
    EXPECT_FALSE(s.h.action("mnuSaveAs")->isEnabled());
}

// A wrong password restores garbage under a type nobody uses: the user is asked before such
// a file is saved, and No leaves nothing readable behind.
TEST(RestoreOption, AnUnknownRestoredTypeIsSavedOnlyOnYes) {
    // A fresh harness for each answer; No runs first.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        ProcessHarness h;
        const QString path = h.protectedFile(QStringLiteral("q.zor"), kContent, kPassword,
                                             QStringLiteral("High"), QStringLiteral("notes.qqz"));
        // Protecting notes.qqz registered "qqz" in Types.dat under the config folder.
        EXPECT_TRUE(isKnownFileType(QStringLiteral("qqz"), h.folders));   // protected here before
        // Without Types.dat, "qqz" is no longer a known type.
        QFile::remove(h.folders.config() + QStringLiteral("/Types.dat")); // as if protected elsewhere
        ASSERT_FALSE(isKnownFileType(QStringLiteral("qqz"), h.folders));
        MainWindow& w = h.startWith(kPassword);
        w.session().live().prsrvName = true;
        h.select({"q.zor"});
        h.trigger("mnuRestore");
        // The question is queued after Restore is on and before the run asks it.
        h.ui.expectQuestion(
            QStringLiteral("The restored file has the unknown type 'qqz'. The password or the "
                           "security level may be wrong. Save it anyway?"),
            answer);
        h.trigger("mnuEncrypth");

        // With names preserved, the file is saved as q.qqz: the protected file's base name with
        // the original extension.
        const QString saved = h.folders.udata() + QStringLiteral("/q.qqz");
        // Temp ends empty either way: Yes moves the copy to UData and No removes it.
        EXPECT_TRUE(h.tempFiles().isEmpty());
        if (answer == Answer::Yes) {
            EXPECT_EQ(readFile(saved), kContent);
        } else {
            EXPECT_TRUE(h.udataFiles().isEmpty());
            EXPECT_TRUE(h.logLines().contains(
                QStringLiteral("File was not Saved: the restored type 'qqz' is unknown")));
            EXPECT_TRUE(h.logLines().filter(QStringLiteral("File Saved as")).isEmpty());
        }
        EXPECT_TRUE(QFile::exists(path));
    }
}

// An existing target in UData: replaced only on a Yes with Confirm Delete on; otherwise the
// save dialog asks for another name.
TEST(RestoreOption, AnExistingTargetFollowsConfirmDelete) {
    // Confirm Delete on asks before replacing: Yes overwrites with no dialog, while No falls back
    // to the dialog. With Confirm Delete off there is no question, only the dialog.
    const struct {
        bool confirmDelete;
        bool askReplace;
        Answer answer;
        bool dialog;
    } cases[] = {
        {true, true, Answer::Yes, false},
        {true, true, Answer::No, true},
        {false, false, Answer::No, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.confirmDelete);
        RestoreSetup s(true);
        // Set after the setup, so only this case's run sees the value.
        s.h.action("mnuConfirmDelete")->setChecked(c.confirmDelete);
        // writeFile returns the path, and the replace question quotes that path.
        const QString existing = writeFile(s.udata("b.doc"), "older file");
        // The question is queued before the dialog, matching the order in which the run asks them.
        if (c.askReplace) {
            s.h.ui.expectQuestion(QStringLiteral("A file named ") + existing +
                                      QStringLiteral(" already exists.\nDo you want to replace it?"),
                                  c.answer);
        }
        if (c.dialog) {
            s.h.ui.expectSaveFile(s.udata("other.doc"));
        }
        s.run();
        if (c.dialog) {
            // When the dialog supplies another name, the older file is left unchanged.
            EXPECT_EQ(readFile(existing), QByteArray("older file"));
            EXPECT_EQ(readFile(s.udata("other.doc")), kContent);
        } else {
            EXPECT_EQ(readFile(existing), kContent);
        }
        EXPECT_TRUE(s.h.tempFiles().isEmpty());
    }
}

TEST(RestoreOption, OffKeepsTheContentAsTheViewCopyForSaveAs) {
    // Restore off: the run only opens the file into the view copy.
    RestoreSetup s(false);
    s.run();
    // There is no save line; the restored content is not written to UData.
    EXPECT_EQ(s.runLines(), QStringList({QStringLiteral("Processing: ") + s.protectedPath,
                                         QStringLiteral("Encoding Key")}));
    EXPECT_EQ(s.h.tempFiles(), QStringList({QStringLiteral("zor.swp")}));
    EXPECT_EQ(readFile(s.h.folders.viewCopy()), kContent);
    EXPECT_TRUE(s.h.udataFiles().isEmpty());
    EXPECT_TRUE(s.h.action("mnuSaveAs")->isEnabled());

    // Save As starts in UData and lists files of the restored type.
    const QString target = s.udata("kept.doc");
    s.h.ui.expectSaveFile(target);
    s.h.trigger("mnuSaveAs");
    // The Save As dialog opens on UData and filters on the original extension.
    EXPECT_EQ(s.h.ui.lastDialogFolder(), s.h.folders.udata());
    EXPECT_EQ(s.h.ui.lastDialogFilter(), QStringLiteral("*.doc"));
    EXPECT_EQ(readFile(target), kContent);
}

TEST(RestoreOption, ShownInThreePlacesFromTheFileMenuAndTwoFromTheList) {
    RestoreSetup s(false);
    MainWindow& w = *s.h.window;
    // Restore toggles from the file menu; triggering LmnuRestore below switches the same option
    // back off.
    s.h.trigger("mnuRestore");
    EXPECT_TRUE(s.h.action("mnuRestore")->isChecked());
    EXPECT_TRUE(s.h.action("LmnuRestore")->isChecked());
    EXPECT_TRUE(infoBoxOf(w)->indicator(Indicator::Restore));
    s.h.trigger("LmnuRestore");
    EXPECT_FALSE(s.h.action("mnuRestore")->isChecked());
    EXPECT_FALSE(s.h.action("LmnuRestore")->isChecked());
    EXPECT_FALSE(infoBoxOf(w)->indicator(Indicator::Restore)); // one option, one indicator
    // Toggling the option writes nothing to the log.
    EXPECT_TRUE(s.h.logLines().isEmpty());
}

TEST(RestoreFlow, AutoShowOffersTheRegisteredApplication) {
    // Yes first, then No; each answer gets a fresh setup with Restore off and Auto Show on.
    for (Answer answer : {Answer::Yes, Answer::No}) {
        RestoreSetup s(false);
        s.h.action("mnuAutoShow")->setChecked(true);
        s.h.ui.expectQuestion(QStringLiteral("Open with registered application?"), answer);
        s.run();
        // "Unsupported format" is the title of the question about the .doc copy.
        EXPECT_EQ(s.h.ui.lastTitle(), QStringLiteral("Unsupported format"));
        EXPECT_EQ(readFile(s.h.folders.viewCopy()), kContent);
        // The copy handed to the shell is TMP.doc in Temp, separate from the view copy.
        const QString copy = s.h.folders.temp() + QStringLiteral("/TMP.doc");
        if (answer == Answer::Yes) {
            EXPECT_EQ(s.h.shell.opened, QStringList({copy}));
            // The application opens the file after the call returns: it stays for it.
            EXPECT_EQ(readFile(copy), kContent);
        } else {
            EXPECT_TRUE(s.h.shell.opened.isEmpty());
            // On No, the extra copy is removed; the view copy stays.
            EXPECT_FALSE(QFile::exists(copy));
        }
    }
}

TEST(RestoreFlow, NoApplicationForTheRestoredFileIsSaidNotSwallowed) {
    RestoreSetup s(false);
    // The fake shell reports that nothing could open the file.
    s.h.shell.canOpen = false;
    s.h.action("mnuAutoShow")->setChecked(true);
    s.h.ui.expectQuestion(QStringLiteral("Open with registered application?"), Answer::Yes);
    const QString copy = s.h.folders.temp() + QStringLiteral("/TMP.doc");
    // The critical message is queued after the question, in the order the run shows them.
    s.h.ui.expectCritical(QStringLiteral("No application could open ") + copy);
    s.run();
    EXPECT_TRUE(s.h.logLines().contains(QStringLiteral("No application could open ") + copy));
    EXPECT_EQ(readFile(s.h.folders.viewCopy()), kContent); // still there for Save As
    EXPECT_FALSE(QFile::exists(copy));
}

TEST(RestoreFlow, AutoShowHandsAPictureToThePictureWindowWhenThereIsOne) {
    ProcessHarness h;
    // The content carries a "BM" header, and the original name is p.bmp, so the restored copy is
    // treated as a picture.
    const QByteArray bitmap = "BM" + QByteArray(40, '\x01');
    h.protectedFile(QStringLiteral("p.zor"), bitmap, kPassword, QStringLiteral("High"),
                    QStringLiteral("p.bmp"));
    MainWindow& w = h.startWith(kPassword);
    QStringList viewed;
    // Replaces the picture viewer with one that records each path and reports success only when
    // the file holds the bitmap bytes.
    w.findChild<RestoreFlow*>(QStringLiteral("restoreFlow"))
        ->setPictureViewer([&](const QString& path, const QString&) {
            viewed << path;
            return readFile(path) == bitmap;
        });
    h.action("mnuAutoShow")->setChecked(true);
    h.select({"p.zor"});
    h.trigger("mnuEncrypth"); // no question: the picture window shows it
    // The viewer receives TMP.bmp in Temp, and the shell is never called.
    EXPECT_EQ(viewed, QStringList({h.folders.temp() + QStringLiteral("/TMP.bmp")}));
    EXPECT_TRUE(h.shell.opened.isEmpty());
    EXPECT_EQ(readFile(h.folders.viewCopy()), bitmap);
}

TEST(RestoreFlow, AnUndecodableFileShowsInvalidFileAndTheRunGoesOn) {
    ProcessHarness h;
    // The protected fixture is only two bytes long.
    const QString bad = h.file(QStringLiteral("bad.zor"), "ab"); // shorter than the extension tail
    // A plain file after the bad one shows that the run carries on past it.
    h.file(QStringLiteral("next.bin"), "plain");
    MainWindow& w = h.startWith(kPassword);
    h.select({"bad.zor", "next.bin"});
    h.ui.expectInformation(QStringLiteral("Invalid File"));
    h.trigger("mnuEncrypth");
    // shown() entries join a title and its text with " | ".
    EXPECT_EQ(h.ui.shown().first(), QStringLiteral("Wrong Password or Protection Level | Invalid File"));
    // The one data file comes from next.bin.
    EXPECT_EQ(h.dataFiles().size(), 1);
    EXPECT_TRUE(h.udataFiles().isEmpty());
    EXPECT_TRUE(h.tempFiles().isEmpty());
    // The undecodable file is left exactly as it was.
    EXPECT_EQ(readFile(bad), QByteArray("ab"));
    EXPECT_FALSE(h.action("mnuSaveAs")->isEnabled());
    EXPECT_EQ(statusLightOf(w)->state(), StatusLight::State::Done);
}

TEST(RestoreFlow, AMissingKeyFileShowsInvalidFileWithTheReasonInTheLog) {
    ProcessHarness h;
    h.protectedFile(QStringLiteral("b.zor"), kContent, kPassword);
    // Started with no password; the key file set below is the only key.
    MainWindow& w = h.startWith(QString());
    h.action("mnuKeyFile")->setChecked(true);
    // The key file path points at a file that was never written.
    w.session().setKeyFile(h.home.root() + QStringLiteral("/gone.key"), 16);
    h.select({"b.zor"});
    h.ui.expectInformation(QStringLiteral("Invalid File"));
    h.trigger("mnuEncrypth");
    EXPECT_EQ(h.ui.lastTitle(), QStringLiteral("Wrong Password or Protection Level"));
    const QStringList failed = h.logLines().filter(QStringLiteral("Failed: "));
    ASSERT_EQ(failed.size(), 1);
    // The "Failed: " line carries a reason after its prefix.
    EXPECT_GT(failed.first().size(), QStringLiteral("Failed: ").size());
    EXPECT_TRUE(h.tempFiles().isEmpty());
}

} // namespace
} // namespace ombrel::test
