// File > Recent Files: the list grows as pictures are shown, and an entry reopens its file.
#include "ViewerTestSupport.h"

namespace ombrel::test {
namespace {

// Looks the entry up by object name built from the index, so index 0 finds "mnuRecent0", the
// newest entry.
QAction* recentEntry(const MainWindow& w, int index) {
    return partOf<QAction>(w, QStringLiteral("mnuRecent%1").arg(index).toUtf8().constData());
}

TEST(RecentFileEntry, APictureWithAutoShowIsShownBeforeTheQuestion) {
    ViewerHarness h;
    const QString elsewhere = h.home.root() + QStringLiteral("/elsewhere");
    const QString photo = writeFile(elsewhere + QStringLiteral("/photo.jpg"), pictureBytes({20, 20}, "JPG"));
    // Written before start(), so the list already holds this path when the window comes up; each
    // entry is a path ended by "\r\n", the same layout the last test expects the program to write
    // back.
    writeFile(h.folders.recentFile(), (photo + QStringLiteral("\r\n")).toUtf8());
    h.start();
    h.action("mnuAutoShow")->setChecked(true);
    // The answer is queued before the trigger, because the question is asked during trigger()
    // itself; with Auto Show on, the picture window must already exist by then.
    h.ui.expectQuestion(QStringLiteral("Do you want to add this file to the Batch?"), Answer::Yes);
    recentEntry(*h.window, 0)->trigger();
    EXPECT_EQ(h.pictureWindows().size(), 1);
    // Not listed in the folder shown: selected and carried into the Batch list, once.
    EXPECT_EQ(h.window->session().selectedFiles(), QStringList({photo}));
    EXPECT_EQ(h.batchNames().filter(QStringLiteral("photo.jpg")).size(), 1);
    EXPECT_EQ(h.selectedBatchNames(), QStringList({QStringLiteral("photo.jpg")}));
}

TEST(RecentFileEntry, AListedFileIsSelectedAndNoAnswerChangesNothing) {
    // Each answer gets a fresh harness, so the selection and Batch list of the Yes run cannot leak
    // into the No run.
    for (Answer answer : {Answer::Yes, Answer::No}) {
        ViewerHarness h;
        const QString file = h.file(QStringLiteral("listed.doc"));
        writeFile(h.folders.recentFile(), (file + QStringLiteral("\r\n")).toUtf8());
        h.start();
        h.ui.expectQuestion(QStringLiteral("Do you want to add this file to the Batch?"), answer);
        recentEntry(*h.window, 0)->trigger();
        EXPECT_EQ(h.window->session().currentFile(), file);
        // Only Yes selects the file; either way the file becomes the current one, stays listed
        // once in the Batch and is never handed to the shell.
        const QStringList expected = answer == Answer::Yes ? QStringList({file}) : QStringList();
        EXPECT_EQ(h.window->session().selectedFiles(), expected);
        EXPECT_EQ(h.batchNames(), QStringList({QStringLiteral("listed.doc")}));
        EXPECT_TRUE(h.shell.opened.isEmpty());
    }
}

TEST(RecentFileEntry, AProtectedFileOffersRestore) {
    ViewerHarness h;
    // Forty bytes under the protected extension: the entry turns Restore on, and even with Auto
    // Show on no picture window opens for it.
    const QString file = h.file(QStringLiteral("old.zor"), QByteArray(40, 'z'));
    writeFile(h.folders.recentFile(), (file + QStringLiteral("\r\n")).toUtf8());
    h.start();
    h.action("mnuAutoShow")->setChecked(true);
    h.ui.expectQuestion(QStringLiteral("Do you want to add this file to the Batch?"), Answer::No);
    recentEntry(*h.window, 0)->trigger();
    EXPECT_TRUE(h.action("mnuRestore")->isEnabled());
    EXPECT_TRUE(h.pictureWindows().isEmpty());
}

TEST(RecentFileEntry, ShownPicturesGrowTheListAndItsFileWhileTheProgramRuns) {
    ViewerHarness h;
    QStringList shown;
    // Eleven pictures, one more than the menu holds; arg(i, 2, 10, '0') pads to two digits, giving
    // p00.png to p10.png.
    for (int i = 0; i < 11; ++i) {
        shown << h.picture(QStringLiteral("p%1.png").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData());
    }
    h.start();
    h.action("mnuAutoShow")->setChecked(true);
    for (int i = 0; i < 11; ++i) {
        h.clickEntry(QFileInfo(shown.at(i)).fileName());
    }
    // mid(1) drops p00, the first shown, so the list keeps p01 to p10 in the order shown, and the
    // file repeats them with "\r\n" after every entry, the last included.
    const QStringList newest = shown.mid(1);
    EXPECT_EQ(partOf<HistoryMenus>(*h.window)->recent().entries(), newest);
    EXPECT_EQ(QString::fromUtf8(readFile(h.folders.recentFile())),
              newest.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    EXPECT_EQ(partOf<QMenu>(*h.window, "mnuRecent")->actions().size(), 10);
}

} // namespace
} // namespace ombrel::test
