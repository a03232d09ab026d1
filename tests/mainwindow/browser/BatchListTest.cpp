// The Batch list: selection and deselection rules, carried names, the file-type filter,
// drops from the file manager and the select-all commands.
#include <functional>

#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "WindowHarness.h"
#include "engine/Recognition.h"
#include "mainwindow/browser/BatchList.h"
#include "mainwindow/browser/SidePanel.h"
#include "settings/TextItems.h"

namespace ombrel::test {
namespace {

// Each test gets a fresh window over three work-folder files, a.txt, b.doc and c.txt, plus a
// second folder that holds only d.txt; start() runs only after all of them are written, so the
// first listing already shows the three work files.
class BatchList : public ::testing::Test {
protected:
    WindowHarness h;
    // Absolute path of the second folder, work/other, which some tests open and others drop from
    // or hand over.
    QString other;

    void SetUp() override {
        for (const char* name : {"a.txt", "b.doc", "c.txt"}) {
            h.file(QLatin1String(name));
        }
        other = h.home.work() + QStringLiteral("/other");
        writeFile(other + QStringLiteral("/d.txt"), "d");
        // Started last, so the window's first read of the work folder finds a.txt, b.doc and c.txt
        // already there.
        h.start();
    }
    Session& session() { return h.window->session(); }
};

// The selection keeps click order (c, a, b), while the list in the new folder shows that folder's
// own d.txt first and the carried names after it in a.txt, b.doc, c.txt order.
TEST_F(BatchList, SelectedNamesAreCarriedIntoAnotherFolder) {
    for (const char* name : {"c.txt", "a.txt", "b.doc"}) {
        h.clickEntry(QLatin1String(name));
    }
    // Paths are kept in the order they were clicked, not sorted: c.txt first because it was
    // clicked first.
    EXPECT_EQ(session().selectedFiles(), QStringList({h.work("c.txt"), h.work("a.txt"), h.work("b.doc")}));
    EXPECT_TRUE(h.action("mnuEncrypth")->isEnabled());
    EXPECT_TRUE(h.action("mnuDelete")->isEnabled());

    ASSERT_TRUE(h.window->browser().openFolder(other));
    // The new folder's files first, then the carried names (top-down order), still selected.
    EXPECT_EQ(h.batchNames(), names({"d.txt", "a.txt", "b.doc", "c.txt"}));
    EXPECT_EQ(h.selectedBatchNames(), names({"a.txt", "b.doc", "c.txt"}));
    // All three carried paths stay selected even though none of them lives in the open folder.
    EXPECT_EQ(session().selectedFiles().size(), 3);
    EXPECT_EQ(session().currentFolder(), other);

    // Deselecting a carried name removes it from the list altogether.
    h.clickEntry(QStringLiteral("b.doc"));
    // Clicking the carried b.doc drops it from both the list and the selection; the remaining
    // paths keep their pick order, c.txt before a.txt.
    EXPECT_EQ(h.batchNames(), names({"d.txt", "a.txt", "c.txt"}));
    EXPECT_EQ(session().selectedFiles(), QStringList({h.work("c.txt"), h.work("a.txt")}));

    // Back home, the folder's own files are listed once, still selected.
    ASSERT_TRUE(h.window->browser().openFolder(h.work()));
    // a.txt and c.txt appear once each, not twice as own file plus carried name, and b.doc is
    // listed again but unselected.
    EXPECT_EQ(h.batchNames(), names({"a.txt", "b.doc", "c.txt"}));
    EXPECT_EQ(h.selectedBatchNames(), names({"a.txt", "c.txt"}));
}

// A second click on the same entry undoes the first: the selection, the current file and the
// list's tooltip are all emptied.
TEST_F(BatchList, DeselectingTheLastFileDisablesTheCommandsAndForgetsTheFile) {
    h.clickEntry(QStringLiteral("a.txt"));
    EXPECT_EQ(session().currentFile(), h.work("a.txt"));
    // While a.txt is the current file, the list's tooltip begins with its size line.
    EXPECT_TRUE(batchListOf(*h.window)->toolTip().startsWith(QStringLiteral("Size:  4 Bytes Created: ")));
    h.clickEntry(QStringLiteral("a.txt"));
    EXPECT_TRUE(session().selectedFiles().isEmpty());
    EXPECT_TRUE(session().currentFile().isEmpty());
    EXPECT_TRUE(batchListOf(*h.window)->toolTip().isEmpty());
    // Each of these eight commands needs a selected file, so all are off once the selection is
    // empty; streaming the name shows which one stayed on.
    for (const char* name :
         {"mnuEncrypth", "LmnuProcess", "mnuISF", "LmnuISF", "mnuCopy", "mnuMove", "mnuDelete", "mnuView"}) {
        EXPECT_FALSE(h.action(name)->isEnabled()) << name;
    }
}

TEST_F(BatchList, DeselectingRemovesOnlyPathsWithThatFileName) {
    h.file(QStringLiteral("ba.txt"));
    // The file is made after start(), so the folder has to be read again before its entry can be
    // clicked.
    h.window->browser().refreshFileList();
    h.clickEntry(QStringLiteral("ba.txt"));
    h.clickEntry(QStringLiteral("a.txt"));
    h.clickEntry(QStringLiteral("a.txt"));
    EXPECT_EQ(session().selectedFiles(), QStringList({h.work("ba.txt")}));
}

// Restore is judged again on each change: selecting x.zor turns it on, and once x.zor is
// deselected with only a.txt left it goes off.
TEST_F(BatchList, ProtectedSelectionEnablesRestoreUntilDeselected) {
    h.file(QStringLiteral("x.zor"));
    h.window->browser().refreshFileList();
    h.clickEntry(QStringLiteral("x.zor"));
    // The session flag and both menu actions for Restore are checked together so they cannot drift
    // apart.
    EXPECT_TRUE(session().restoreEnabled());
    EXPECT_TRUE(h.action("mnuRestore")->isEnabled());
    EXPECT_TRUE(h.action("LmnuRestore")->isEnabled());
    h.clickEntry(QStringLiteral("a.txt"));
    h.clickEntry(QStringLiteral("x.zor"));
    EXPECT_FALSE(session().restoreEnabled());
    EXPECT_FALSE(h.action("mnuRestore")->isEnabled());
}

// A name without a dot raises a "Not a valid file" message titled Error, yet the path is still
// taken into the selection.
TEST_F(BatchList, NameWithoutDotShowsNotAValidFile) {
    h.file(QStringLiteral("README"));
    h.window->browser().refreshFileList();
    // The expected message is registered before the click that raises it.
    h.ui.expectInformation(QStringLiteral("Not a valid file"));
    h.clickEntry(QStringLiteral("README"));
    EXPECT_EQ(h.ui.lastTitle(), QStringLiteral("Error"));
    EXPECT_EQ(session().selectedFiles(), QStringList({h.work("README")}));
}

// Two files picked from the same folder put that folder into the path history once, and the saved
// Config/Paths.dat holds that same single entry.
TEST_F(BatchList, FolderOfSelectedFilesEntersHistoryOnce) {
    h.clickEntry(QStringLiteral("a.txt"));
    h.clickEntry(QStringLiteral("c.txt"));
    EXPECT_EQ(pathHistoryOf(*h.window).entries(), QStringList({h.work()}));
    EXPECT_EQ(readTextItems(h.home.root() + QStringLiteral("/Config/Paths.dat")), QStringList({h.work()}));
}

// Lines of filetypes.dat may hold several comma-separated types: "txt" and "doc,xls" become three
// choices after the leading "*.*". Picking index 1 (txt) hides the chooser and keeps a.txt and
// c.txt; index 0 shows every file again, noext included.
TEST_F(BatchList, FileTypeChooserOffersTheListAndFilters) {
    writeFile(h.home.root() + QStringLiteral("/filetypes.dat"), "txt\r\ndoc,xls\r\n");
    h.file(QStringLiteral("noext"));
    h.trigger("mnuFileTypes");
    QComboBox* chooser = fileTypeChooserOf(*h.window);
    ASSERT_FALSE(chooser->isHidden());
    QStringList offered;
    for (int i = 0; i < chooser->count(); ++i) {
        offered << chooser->itemText(i);
    }
    EXPECT_EQ(offered, names({"*.*", "txt", "doc", "xls"}));

    // activated is emitted directly, as the combo box does when the user picks an item.
    Q_EMIT chooser->activated(1);
    EXPECT_TRUE(chooser->isHidden());
    EXPECT_EQ(h.batchNames(), names({"a.txt", "c.txt"}));

    // The second menu entry opens the same chooser, which is why index 0 can be picked from it.
    h.trigger("LmnuFileTypes");
    Q_EMIT chooser->activated(0);
    EXPECT_EQ(h.batchNames(), names({"a.txt", "b.doc", "c.txt", "noext"}));
}

// One drop carries a file and a folder; only the file is listed and selected, and it becomes the
// current file even though it lies outside the open folder.
TEST_F(BatchList, DroppedFileIsShownSelectedAndTakenIntoTheSelection) {
    const QString dropped = other + QStringLiteral("/d.txt");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dropped), QUrl::fromLocalFile(other)});
    // The drop point and buttons are arbitrary; the window is expected to go by the URLs alone.
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Straight to the window: outside a real drag the application does not route drops.
    static_cast<QObject*>(h.window.get())->event(&drop);

    EXPECT_EQ(h.batchNames(), names({"a.txt", "b.doc", "c.txt", "d.txt"})); // the folder is left out
    // d.txt is the only entry shown selected; the work folder's own files stay unselected.
    EXPECT_EQ(h.selectedBatchNames(), names({"d.txt"}));
    EXPECT_EQ(session().currentFile(), dropped);
    EXPECT_EQ(session().selectedFiles(), QStringList({dropped}));
    EXPECT_TRUE(h.action("mnuEncrypth")->isEnabled());
}

// Files handed over on the command line (a file manager's "open with") are shown and taken
// into the selection, so that Protect and Restore work on them at once.
TEST_F(BatchList, FilesHandedOverAreShownAndSelected) {
    // The handed list repeats the plain file, adds a folder and a .zor path that was never
    // written; only the two existing files end up selected.
    const QString plain = other + QStringLiteral("/d.txt");
    const QString protectedFile = writeFile(other + QStringLiteral("/e.zor"), "protected");
    h.window->openFiles({plain, protectedFile, other, other + QStringLiteral("/gone.zor"), plain});

    // Order follows the handed list: d.txt, then e.zor.
    EXPECT_EQ(session().selectedFiles(), QStringList({plain, protectedFile})); // once each, files only
    EXPECT_EQ(h.selectedBatchNames(), names({"d.txt", "e.zor"}));
    // Restore is on because e.zor is in the selection, without any click.
    EXPECT_TRUE(session().restoreEnabled());
    EXPECT_TRUE(h.action("mnuRestore")->isEnabled());
    EXPECT_TRUE(h.action("mnuEncrypth")->isEnabled());
}

TEST_F(BatchList, SelectAllTakesEachPathOnceAndBothClearingsClearBoth) {
    h.clickEntry(QStringLiteral("b.doc"));
    h.trigger("mnuSelectAll");
    h.trigger("mnuSelectAll");
    EXPECT_EQ(session().selectedFiles(), QStringList({h.work("b.doc"), h.work("a.txt"), h.work("c.txt")}));
    EXPECT_EQ(h.logLines().last(), QStringLiteral("Selected All Files"));

    h.trigger("mnuUnmark"); // "::."
    EXPECT_TRUE(h.selectedBatchNames().isEmpty());
    EXPECT_TRUE(session().selectedFiles().isEmpty());

    // a.txt is picked again so that LmnuSelectNone has something to clear.
    h.clickEntry(QStringLiteral("a.txt"));
    // mnuAutoShow is checked beforehand to prove that clearing the selection leaves that toggle as
    // it is.
    h.action("mnuAutoShow")->setChecked(true);
    h.trigger("LmnuSelectNone");
    EXPECT_TRUE(h.selectedBatchNames().isEmpty());
    EXPECT_TRUE(session().selectedFiles().isEmpty());
    EXPECT_TRUE(h.action("mnuAutoShow")->isChecked());
    EXPECT_FALSE(h.action("mnuDelete")->isEnabled());
    EXPECT_EQ(h.logLines().last(), QStringLiteral("Cleared Selections"));
}

// Whatever the user did before, the next command works on exactly the entries shown
// selected: Delete (without its question) removes those files and no other.
TEST(Selection, TheNextCommandTouchesExactlyTheEntriesShownSelected) {
    using Act = std::function<void(WindowHarness&, const QString& elsewhere)>;
    // The same drop as in the test above, with one URL, sent straight to the window.
    auto drop = [](WindowHarness& h, const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        static_cast<QObject*>(h.window.get())->event(&event);
    };
    // Each case leaves the window with some selection made in its own way; the check after it is
    // the same for all.
    const struct {
        const char* name;
        Act act;
    } cases[] = {
        {"click",
         [](WindowHarness& h, const QString&) {
             h.clickEntry(QStringLiteral("a.txt"));
             h.clickEntry(QStringLiteral("c.txt"));
         }},
        {"Open",
         [](WindowHarness& h, const QString& elsewhere) {
             // The open-file dialog is answered with d.txt from the other folder, so the selection
             // comes from outside the listed folder.
             h.ui.expectOpenFile(elsewhere);
             h.trigger("mnuOpen");
         }},
        {"drop", [&drop](WindowHarness& h, const QString& elsewhere) { drop(h, elsewhere); }},
        {"Select All twice",
         [](WindowHarness& h, const QString&) {
             h.trigger("mnuSelectAll");
             h.trigger("LmnuSelectAll");
         }},
        {"copy, then another pick",
         [](WindowHarness& h, const QString&) {
             // Copy leaves its entries unselected, so after the second click only c.txt should be
             // selected and deleted.
             h.clickEntry(QStringLiteral("a.txt"));
             h.trigger("mnuCopy");
             h.clickEntry(QStringLiteral("c.txt"));
         }},
        {"::., then another pick",
         [](WindowHarness& h, const QString&) {
             // mnuUnmark empties the selection, leaving only b.doc from the later click.
             h.clickEntry(QStringLiteral("a.txt"));
             h.trigger("mnuUnmark");
             h.clickEntry(QStringLiteral("b.doc"));
         }},
        {"another folder and back",
         [](WindowHarness& h, const QString& elsewhere) {
             // a.txt is carried into the other folder and back, the path that could otherwise list
             // it twice.
             h.clickEntry(QStringLiteral("a.txt"));
             ASSERT_TRUE(h.window->browser().openFolder(QFileInfo(elsewhere).absolutePath()));
             ASSERT_TRUE(h.window->browser().openFolder(h.work()));
         }},
    };
    // Every case builds its own window and files, so nothing chosen in one case reaches the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowHarness h;
        for (const char* name : {"a.txt", "b.doc", "c.txt"}) {
            h.file(QLatin1String(name));
        }
        // The outside file lies in work/other, next to the listed files but not among them.
        const QString elsewhere = writeFile(h.work("other/d.txt"), "d");
        h.start();
        // With confirmation off, Delete runs without asking a question for each file.
        h.action("mnuConfirmDelete")->setChecked(false);
        c.act(h, elsewhere);

        QStringList shown = h.selectedBatchNames();
        QStringList listed = h.batchNames();
        // removeDuplicates returns how many entries it dropped, so zero means no name is listed
        // twice.
        EXPECT_EQ(listed.removeDuplicates(), 0);
        // A case that left nothing selected would make the comparison below pass on two empty
        // lists.
        ASSERT_FALSE(shown.isEmpty());
        h.trigger("mnuDelete");
        QStringList gone;
        // All four files that could be touched are checked, the outside one included, so a delete
        // beyond the shown entries would show up here.
        for (const QString& path : {h.work("a.txt"), h.work("b.doc"), h.work("c.txt"), elsewhere}) {
            if (!QFile::exists(path)) {
                gone << fileNameOfPath(path);
            }
        }
        // Both lists are sorted because deletion order and display order need not match.
        shown.sort();
        gone.sort();
        EXPECT_EQ(gone, shown);
    }
}

} // namespace
} // namespace ombrel::test
