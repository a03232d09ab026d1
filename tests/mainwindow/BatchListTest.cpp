// The Batch list: selection and deselection rules, carried names, the file-type filter,
// drops from the file manager and the select-all commands.
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include "WindowHarness.h"
#include "mainwindow/BatchList.h"
#include "mainwindow/SidePanel.h"
#include "settings/TextItems.h"

namespace ombrel::test {
namespace {

// The work folder holds a.txt, b.doc and c.txt. The other folder, with d.txt in it, is written
// before start() so it exists when a test opens it or drops from it.
class BatchList : public ::testing::Test {
protected:
    WindowHarness h;
    QString other;

    void SetUp() override {
        for (const char* name : {"a.txt", "b.doc", "c.txt"}) {
            h.file(QLatin1String(name));
        }
        other = h.home.work() + QStringLiteral("/other");
        writeFile(other + QStringLiteral("/d.txt"), "d");
        h.start();
    }
    const WindowState& state() { return h.window->state(); }
};

TEST_F(BatchList, SelectedNamesAreCarriedIntoAnotherFolder) {
    for (const char* name : {"c.txt", "a.txt", "b.doc"}) {
        h.clickEntry(QLatin1String(name));
    }
    // selectedFiles keeps the order of the clicks (c, a, b) and stores full paths.
    EXPECT_EQ(state().selectedFiles, QStringList({h.work("c.txt"), h.work("a.txt"), h.work("b.doc")}));
    EXPECT_TRUE(h.action("mnuEncrypth")->isEnabled());
    EXPECT_TRUE(h.action("mnuDelete")->isEnabled());

    ASSERT_TRUE(h.window->openFolder(other));
    // The new folder's files first, then the carried names (top-down order), still selected.
    EXPECT_EQ(h.batchNames(), names({"d.txt", "a.txt", "b.doc", "c.txt"}));
    EXPECT_EQ(h.selectedBatchNames(), names({"a.txt", "b.doc", "c.txt"}));
    EXPECT_EQ(state().carriedNames, names({"a.txt", "b.doc", "c.txt"}));
    // The three selected paths still point into the work folder after the window has moved to
    // other.
    EXPECT_EQ(state().selectedFiles.size(), 3);
    EXPECT_EQ(state().currentFolder, other);

    // Deselecting a carried name removes it from the list altogether.
    h.clickEntry(QStringLiteral("b.doc"));
    EXPECT_EQ(h.batchNames(), names({"d.txt", "a.txt", "c.txt"}));
    // Removing b.doc leaves the rest in click order, c.txt before a.txt.
    EXPECT_EQ(state().selectedFiles, QStringList({h.work("c.txt"), h.work("a.txt")}));
    EXPECT_FALSE(state().carriedNames.contains(QStringLiteral("b.doc")));
}

// A second click on a selected entry deselects it. The tooltip shows the size of the current file
// and is cleared together with the current file.
TEST_F(BatchList, DeselectingTheLastFileDisablesTheCommandsAndForgetsTheFile) {
    h.clickEntry(QStringLiteral("a.txt"));
    EXPECT_EQ(state().currentFile, h.work("a.txt"));
    EXPECT_TRUE(
        h.window->sidePanel()->batchList()->toolTip().startsWith(QStringLiteral("Size:  4 Bytes Created: ")));
    h.clickEntry(QStringLiteral("a.txt"));
    EXPECT_TRUE(state().selectedFiles.isEmpty());
    EXPECT_TRUE(state().currentFile.isEmpty());
    EXPECT_TRUE(h.window->sidePanel()->batchList()->toolTip().isEmpty());
    for (const char* name :
         {"mnuEncrypth", "LmnuProcess", "mnuISF", "LmnuISF", "mnuCopy", "mnuMove", "mnuDelete", "mnuView"}) {
        EXPECT_FALSE(h.action(name)->isEnabled()) << name;
    }
}

// ba.txt ends in "a.txt", so deselecting a.txt must match whole file names rather than endings;
// only ba.txt remains selected.
TEST_F(BatchList, DeselectingRemovesOnlyPathsWithThatFileName) {
    h.file(QStringLiteral("ba.txt"));
    h.window->refreshFileList();
    h.clickEntry(QStringLiteral("ba.txt"));
    h.clickEntry(QStringLiteral("a.txt"));
    h.clickEntry(QStringLiteral("a.txt"));
    EXPECT_EQ(state().selectedFiles, QStringList({h.work("ba.txt")}));
}

TEST_F(BatchList, ProtectedSelectionEnablesRestoreUntilDeselected) {
    h.file(QStringLiteral("x.zor"));
    h.window->refreshFileList();
    h.clickEntry(QStringLiteral("x.zor"));
    EXPECT_TRUE(state().restoreEnabled);
    EXPECT_TRUE(h.action("mnuRestore")->isEnabled());
    EXPECT_TRUE(h.action("LmnuRestore")->isEnabled());
    // a.txt is selected first, so a selection still exists when x.zor is deselected, yet restore
    // turns off. Restore therefore follows the protected entry, not simply whether anything is
    // selected.
    h.clickEntry(QStringLiteral("a.txt"));
    h.clickEntry(QStringLiteral("x.zor"));
    EXPECT_FALSE(state().restoreEnabled);
    EXPECT_FALSE(h.action("mnuRestore")->isEnabled());
}

TEST_F(BatchList, NameWithoutDotShowsNotAValidFile) {
    h.file(QStringLiteral("README"));
    h.window->refreshFileList();
    // The expected information box is set up before the click that raises it. The file is still
    // added to the selection even though the error is shown.
    h.ui.expectInformation(QStringLiteral("Not a valid file"));
    h.clickEntry(QStringLiteral("README"));
    EXPECT_EQ(h.ui.lastTitle(), QStringLiteral("Error"));
    EXPECT_EQ(state().selectedFiles, QStringList({h.work("README")}));
}

// Two files from the same folder put that folder into the history once, both in memory and in
// Config/Paths.dat.
TEST_F(BatchList, FolderOfSelectedFilesEntersHistoryOnce) {
    h.clickEntry(QStringLiteral("a.txt"));
    h.clickEntry(QStringLiteral("c.txt"));
    EXPECT_EQ(h.window->pathHistory().entries(), QStringList({h.work()}));
    EXPECT_EQ(readTextItems(h.home.root() + QStringLiteral("/Config/Paths.dat")), QStringList({h.work()}));
}

TEST_F(BatchList, FileTypeChooserOffersTheListAndFilters) {
    // Types are read one per CRLF-ended line and split at commas. The chooser offers "*.*" first
    // and then each type in file order.
    writeFile(h.home.root() + QStringLiteral("/filetypes.dat"), "txt\r\ndoc,xls\r\n");
    h.file(QStringLiteral("noext"));
    h.action("mnuFileTypes")->trigger();
    QComboBox* chooser = h.window->sidePanel()->fileTypeChooser();
    ASSERT_FALSE(chooser->isHidden());
    QStringList offered;
    for (int i = 0; i < chooser->count(); ++i) {
        offered << chooser->itemText(i);
    }
    EXPECT_EQ(offered, names({"*.*", "txt", "doc", "xls"}));

    // Index 1 is "txt": choosing it hides the chooser and lists only the .txt files. Index 0 lists
    // everything again, including noext, which has no dot.
    Q_EMIT chooser->activated(1);
    EXPECT_TRUE(chooser->isHidden());
    EXPECT_EQ(h.batchNames(), names({"a.txt", "c.txt"}));

    // The L-prefixed action shows the same chooser again.
    h.action("LmnuFileTypes")->trigger();
    Q_EMIT chooser->activated(0);
    EXPECT_EQ(h.batchNames(), names({"a.txt", "b.doc", "c.txt", "noext"}));
}

// The drop carries a file and a folder. The file is added to the list, marked, made current and
// carried, but it is not added to selectedFiles.
TEST_F(BatchList, DroppedFileIsShownSelectedButNotTakenIntoTheSelection) {
    const QString dropped = other + QStringLiteral("/d.txt");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dropped), QUrl::fromLocalFile(other)});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Straight to the window: outside a real drag the application does not route drops.
    static_cast<QObject*>(h.window.get())->event(&drop);

    EXPECT_EQ(h.batchNames(), names({"a.txt", "b.doc", "c.txt", "d.txt"})); // the folder is left out
    EXPECT_EQ(h.selectedBatchNames(), names({"d.txt"}));
    EXPECT_EQ(state().currentFile, dropped);
    EXPECT_EQ(state().carriedNames, names({"d.txt"}));
    EXPECT_TRUE(state().selectedFiles.isEmpty());
}

TEST_F(BatchList, SelectAllAppendsAgainWhileUnmarkAndSelectNoneDiffer) {
    h.clickEntry(QStringLiteral("a.txt"));
    h.clickEntry(QStringLiteral("b.doc"));
    // Select all appends every listed file after the two already selected, so both of them appear
    // twice and the count becomes 5.
    h.action("mnuSelectAll")->trigger();
    EXPECT_EQ(state().selectedFiles, QStringList({h.work("a.txt"), h.work("b.doc"), h.work("a.txt"),
                                                  h.work("b.doc"), h.work("c.txt")}));
    EXPECT_EQ(h.logLines().last(), QStringLiteral("Selected All Files"));

    // "::." only takes the marks off; the selection stays.
    h.action("mnuUnmark")->trigger();
    EXPECT_TRUE(h.selectedBatchNames().isEmpty());
    EXPECT_EQ(state().selectedFiles.size(), 5);

    h.action("mnuAutoShow")->setChecked(true);
    // The carried names are set directly so the test can show that select-none leaves them alone,
    // along with the auto-show check, while it still clears the selection and disables Delete.
    h.window->state().carriedNames = {QStringLiteral("kept.txt")};
    h.action("LmnuSelectNone")->trigger();
    EXPECT_TRUE(state().selectedFiles.isEmpty());
    EXPECT_EQ(state().carriedNames, names({"kept.txt"}));
    EXPECT_TRUE(h.action("mnuAutoShow")->isChecked());
    EXPECT_FALSE(h.action("mnuDelete")->isEnabled());
    EXPECT_EQ(h.logLines().last(), QStringLiteral("Cleared Selections"));
}

} // namespace
} // namespace ombrel::test
