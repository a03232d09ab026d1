// The View command over the selection: protected files decoded for viewing only, pictures
// by name, everything else to the registered application; and what it leaves in temp.
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>

#include "ViewerTestSupport.h"
#include "mainwindow/dialogs/KeyFileDialog.h"

namespace ombrel::test {
namespace {

// Used both to build the protected files and as the typed password, so decoding succeeds unless a
// test leaves it out.
const QString kPassword = QStringLiteral("secret");

// Every bit the temp folder may carry; masking these away must leave nothing, so any group or
// others bit fails the check.
QFile::Permissions ownerOnlyFolder() {
    return QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser |
           QFile::ExeUser;
}

// The window is titled with the protected path and temp stays empty, so the picture cannot have
// come from a decoded copy on disk.
TEST(ViewProtectedFile, APictureIsShownFromMemoryAndTempStaysEmpty) {
    ViewerHarness h;
    const QByteArray picture = pictureBytes({64, 48}, "JPG");
    const QString protectedPath = h.protectedFile(QStringLiteral("photo.zor"), picture, kPassword,
                                                  QStringLiteral("High"), QStringLiteral("photo.jpg"));
    h.startWith(kPassword);
    h.select({"photo.zor"});
    // Auto Show must start off, so the later check shows View switched it back after using it.
    ASSERT_FALSE(h.action("mnuAutoShow")->isChecked());
    h.trigger("mnuView");

    PictureWindow* window = h.onlyWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), protectedPath);
    EXPECT_EQ(window->holder()->image().size(), QSize(64, 48));
    EXPECT_TRUE(h.tempFiles().isEmpty());
    EXPECT_FALSE(h.action("mnuAutoShow")->isChecked()); // put back
    // Save As stays off because this path writes no view copy to save from.
    EXPECT_FALSE(h.action("mnuSaveAs")->isEnabled());   // no view copy to save
    EXPECT_TRUE(h.shell.opened.isEmpty());
    EXPECT_TRUE(h.ui.shown().isEmpty());
    // No progress percentage is left showing after a view from memory.
    EXPECT_FALSE(percentLabelOf(*h.window)->isVisible());
    EXPECT_EQ(QFile::permissions(h.folders.temp()) & ~ownerOnlyFolder(), QFile::Permissions());
}

TEST(ViewProtectedFile, AutoShowAlreadyOnStaysOnAndAViewCopyFromEarlierGoes) {
    ViewerHarness h;
    h.protectedFile(QStringLiteral("p.zor"), pictureBytes({10, 10}), kPassword, QStringLiteral("Med"),
                    QStringLiteral("p.png"));
    h.startWith(kPassword, QStringLiteral("Med"));
    // A stale view copy placed in temp before viewing; the empty temp afterwards shows the view
    // path removes it.
    writeFile(h.folders.viewCopy(), "an earlier open");
    h.action("mnuAutoShow")->setChecked(true);
    // With Auto Show on, the selection itself does not show a protected file.
    h.select({"p.zor"});
    EXPECT_TRUE(h.pictureWindows().isEmpty());
    h.trigger("mnuView");
    EXPECT_EQ(h.pictureWindows().size(), 1);
    EXPECT_TRUE(h.action("mnuAutoShow")->isChecked());
    EXPECT_TRUE(h.tempFiles().isEmpty());
}

TEST(ViewProtectedFile, WithoutAPasswordItAsksForOne) {
    ViewerHarness h;
    h.protectedFile(QStringLiteral("p.zor"), pictureBytes({10, 10}), kPassword);
    // An empty password, so View stops at the prompt before decoding anything.
    h.startWith(QString());
    h.select({"p.zor"});
    h.ui.expectInformation(QStringLiteral("Please enter a password"));
    h.trigger("mnuView");
    // The information box is shown with no title.
    EXPECT_EQ(h.ui.lastTitle(), QString());
    EXPECT_TRUE(h.pictureWindows().isEmpty());
    // Focus goes to the password field, ready for typing.
    EXPECT_TRUE(passwordEditOf(*h.window)->hasFocus());
}

TEST(ViewProtectedFile, AnUndecodableFileEndsInInvalidFileAndLeavesNothing) {
    ViewerHarness h;
    h.file(QStringLiteral("bad.zor"), "ab"); // shorter than the extension tail
    h.startWith(kPassword);
    h.select({"bad.zor"});
    h.ui.expectInformation(QStringLiteral("Invalid File"));
    h.trigger("mnuView");
    // The box reads "Invalid File" under this title; no window opens and nothing is left in temp.
    EXPECT_EQ(h.ui.lastTitle(), QStringLiteral("Wrong Password or Protection Level"));
    EXPECT_TRUE(h.pictureWindows().isEmpty());
    EXPECT_TRUE(h.tempFiles().isEmpty());
}

TEST(ViewProtectedFile, OtherContentGoesToTheRegisteredApplicationAsAnOwnerOnlyCopy) {
    // Each answer runs on a fresh harness; only Yes writes and opens a copy.
    for (Answer answer : {Answer::Yes, Answer::No}) {
        ViewerHarness h;
        h.protectedFile(QStringLiteral("letter.zor"), "Dear bank", kPassword, QStringLiteral("High"),
                        QStringLiteral("letter.txt"));
        h.startWith(kPassword);
        h.select({"letter.zor"});
        h.ui.expectQuestion(QStringLiteral("Open with registered application?"), answer);
        h.trigger("mnuView");
        EXPECT_EQ(h.ui.lastTitle(), QStringLiteral("Unsupported format"));
        // The copy is named TMP with the stored extension, here ".txt".
        const QString copy = h.folders.temp() + QStringLiteral("/TMP.txt");
        if (answer == Answer::Yes) {
            EXPECT_EQ(h.shell.opened, QStringList({copy}));
            EXPECT_EQ(readFile(copy), QByteArray("Dear bank"));
            // Only owner read and write may remain: an execute bit or any group or others bit
            // fails.
            EXPECT_EQ(QFile::permissions(copy) &
                          ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                      QFile::Permissions());
            EXPECT_EQ(h.tempFiles(), QStringList({QStringLiteral("TMP.txt")}));
        } else {
            EXPECT_TRUE(h.shell.opened.isEmpty());
            EXPECT_TRUE(h.tempFiles().isEmpty());
        }
    }
}

TEST(ViewProtectedFile, WithRestoreOnThePictureIsShownAndSavedIntoUData) {
    ViewerHarness h;
    const QByteArray picture = pictureBytes({20, 20});
    const QString protectedPath = h.protectedFile(QStringLiteral("s.zor"), picture, kPassword,
                                                  QStringLiteral("High"), QStringLiteral("s.png"));
    h.startWith(kPassword);
    // prsrvName is set on the live settings before Restore is turned on; the decoded picture is
    // then expected in udata under its stored name s.png.
    h.window->session().live().prsrvName = true;
    h.select({"s.zor"});
    h.trigger("mnuRestore");
    h.trigger("mnuView");
    ASSERT_EQ(h.pictureWindows().size(), 1);
    EXPECT_EQ(h.pictureWindows().first()->windowTitle(), protectedPath);
    EXPECT_EQ(readFile(h.folders.udata() + QStringLiteral("/s.png")), picture);
    EXPECT_TRUE(h.tempFiles().isEmpty());
}

TEST(ViewCommand, PlainFilesByNamePicturesOrTheRegisteredApplicationWithoutAQuestion) {
    ViewerHarness h;
    const QString png = h.picture("one.png");
    const QString jpeg = h.picture("two.JPEG", {30, 30}, "JPG");
    const QString doc = h.file(QStringLiteral("three.doc"), QByteArray(64, 'd'));
    // A picture under a name the list does not know goes to the registered application.
    const QString other = h.file(QStringLiteral("four.pic"), pictureBytes({10, 10}));
    h.startWith(kPassword);
    // Windows are expected in selection order, and the upper-case ".JPEG" still counts as a
    // picture; the document and the unknown name go to the shell in order, with no question asked,
    // unlike protected content.
    h.select({"one.png", "two.JPEG", "three.doc", "four.pic"});
    h.trigger("mnuView");
    QStringList titles;
    for (const PictureWindow* w : h.pictureWindows()) {
        titles << w->windowTitle();
    }
    EXPECT_EQ(titles, QStringList({png, jpeg}));
    EXPECT_EQ(h.shell.opened, QStringList({doc, other}));
    EXPECT_TRUE(h.ui.shown().isEmpty());
}

TEST(ViewCommand, ToolbarButtonNineViewsTheSelectionAndHidesTheThumbnail) {
    ViewerHarness h;
    h.picture("one.png");
    h.startWith(kPassword);
    h.action("mnuThumbnails")->setChecked(true);
    // The spy exists before the selection so an early previewDone is not missed; wait() runs only
    // when nothing has arrived yet.
    QSignalSpy previewed(partOf<Thumbnails>(*h.window, "thumbnails"), &Thumbnails::previewDone);
    h.select({"one.png"});
    ASSERT_TRUE(!previewed.isEmpty() || previewed.wait());
    ThumbnailWindow* thumb = partOf<Thumbnails>(*h.window, "thumbnails")->window();
    ASSERT_NE(thumb, nullptr);
    EXPECT_TRUE(thumb->isVisible());
    // The toolbar's "view" button views the selection like the menu command and also hides the
    // open preview.
    h.clickToolbar(QStringLiteral("view"));
    EXPECT_EQ(h.pictureWindows().size(), 1);
    EXPECT_FALSE(thumb->isVisible());
}

// A restore of the Standard Process with Auto Show opens the picture window of the running
// program, titled with the protected file.
TEST(RestoreAutoShow, ARestoredPictureOpensInAPictureWindow) {
    ViewerHarness h;
    const QByteArray picture = pictureBytes({30, 20}, "BMP");
    const QString protectedPath = h.protectedFile(QStringLiteral("g.zor"), picture, kPassword,
                                                  QStringLiteral("High"), QStringLiteral("g.bmp"));
    h.startWith(kPassword);
    h.action("mnuAutoShow")->setChecked(true);
    h.select({"g.zor"});
    // With a protected file selected, this command restores it, and with Auto Show on, the picture
    // opens titled with the protected path.
    h.trigger("mnuEncrypth");
    PictureWindow* window = h.onlyWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), protectedPath);
    EXPECT_EQ(window->holder()->image().size(), QSize(30, 20));
    // The open path keeps the content as the view copy for Save As.
    EXPECT_EQ(readFile(h.folders.viewCopy()), picture);
}

TEST(FlushMemory, EmptiesTheKeyFileFieldsAndSaveAsFilter) {
    ViewerHarness h;
    h.protectedFile(QStringLiteral("b.zor"), "content", kPassword, QStringLiteral("High"),
                    QStringLiteral("b.doc"));
    h.startWith(kPassword);
    h.select({"b.zor"});
    h.trigger("mnuEncrypth"); // Restore off: the view copy and Save As's filter "*.doc"
    ASSERT_TRUE(h.action("mnuSaveAs")->isEnabled());
    h.trigger("mnuKeyFile"); // opens the dialog
    auto* dialog = h.window->findChild<KeyFileDialog*>();
    ASSERT_NE(dialog, nullptr);
    // Both fields are filled so emptying them is visible; Flush must also clear the "*.doc" filter
    // set by the restore.
    keyFileField(dialog)->setText(QStringLiteral("/some/key"));
    keyLengthField(dialog)->setText(QStringLiteral("12"));
    h.trigger("mnuFlush");
    EXPECT_TRUE(keyFileField(dialog)->text().isEmpty());
    EXPECT_TRUE(keyLengthField(dialog)->text().isEmpty());
    EXPECT_TRUE(h.window->session().saveAsFilter().isEmpty());
}

} // namespace
} // namespace ombrel::test
