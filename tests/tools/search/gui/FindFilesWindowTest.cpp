// The "Find Files - Ombrel" window inside the real main window: opened from the find box,
// the match modes, the drives, Stop, Clear, Show and the way out.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QSet>
#include <QStringListModel>
#include <QTest>
#include <QThread>

#include "ProcessTestSupport.h"
#include "WindowHarness.h"
#include "tools/search/BackgroundWalk.h"
#include "tools/search/gui/FileSearchTool.h"
#include "tools/search/gui/FindFilesWindow.h"
#include "tools/search/gui/SearchAnimation.h"
#include "viewers/ViewCommand.h"

namespace ombrel::test {
namespace {

// Upper bound in milliseconds for every wait in this file, so a walk that never ends fails the
// test instead of hanging it.
constexpr int kFailsafeMs = 20000;

// Holds the walk inside its look at one folder, as a dead network mount holds a stat, until
// the test opens it. The walk looks at a folder twice: while listing its parent, then on
// entering it; the gate closes on the entering.
class Gate {
public:
    // The state sits in a shared_ptr, and the probe lambda holds its own copy. The probe can
    // therefore run on the walk's thread even after the Gate is gone.
    explicit Gate(QString folder) : state_(std::make_shared<State>()) { state_->folder = std::move(folder); }
    // Opening on destruction releases a walk that is still held, so its thread can end.
    ~Gate() { open(); }

    // The probe always returns the reported id unchanged; its only effect is to block the calling
    // thread on the gated folder's second look.
    DeviceIdProbe probe() const {
        return [state = state_](const QString& folder, quint64 reported) -> quint64 {
            std::unique_lock<std::mutex> lock(state->mutex);
            // Short-circuiting means looks is counted only for the gated folder. The first look,
            // and any third or later one, pass straight through.
            if (folder != state->folder || ++state->looks != 2) {
                return reported;
            }
            // open() is called from the GUI thread, so blocking there would deadlock the test. The
            // case is reported as a failure and the probe returns at once.
            if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
                ADD_FAILURE() << "the walk hangs the window's own thread";
                return reported;
            }
            // reached is set under the lock before waiting, so waitUntilReached cannot miss it.
            // wait() releases the mutex while the walk is held.
            state->reached = true;
            state->changed.notify_all();
            // The predicate covers spurious wakeups and an open() that came before this wait.
            state->changed.wait(lock, [&state] { return state->opened; });
            return reported;
        };
    }
    // Returns false if no walk reached the gated folder within kFailsafeMs.
    bool waitUntilReached() const {
        std::unique_lock<std::mutex> lock(state_->mutex);
        return state_->changed.wait_for(lock, std::chrono::milliseconds(kFailsafeMs),
                                        [this] { return state_->reached; });
    }
    // Calling this again, as the destructor and TearDown both may, only sets opened once more and
    // wakes nobody new.
    void open() const {
        const std::lock_guard<std::mutex> lock(state_->mutex);
        state_->opened = true;
        state_->changed.notify_all();
    }

private:
    // looks counts the probe calls for the gated folder. reached tells the test the walk is held,
    // and opened releases it.
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        QString folder;
        int looks = 0;
        bool reached = false;
        bool opened = false;
    };
    std::shared_ptr<State> state_;
};

// Drives the real main window through WindowHarness. Each test gets a fresh work folder, tree, to
// search in place of real drives.
class FindFiles : public ::testing::Test {
protected:
    void SetUp() override {
        h.start();
        tree = h.work(QStringLiteral("tree"));
        logStart = h.logLines().size();
    }
    // No walk thread outlives the test's folders.
    void TearDown() override {
        // The gate must be opened before waiting, or a held walk would never end and
        // waitForAllThreads would time out.
        if (gate) {
            gate->open();
        }
        EXPECT_TRUE(BackgroundWalk::waitForAllThreads(kFailsafeMs));
    }
    // The next walk hangs on entering this folder until the test opens the gate.
    void hangOn(const QString& folder) {
        // Replacing an earlier gate destroys it, which opens it. The probe goes to the
        // FileSearchTool found under the main window, which is why the tests call this after
        // openWith.
        gate = std::make_unique<Gate>(folder);
        h.window->findChild<FileSearchTool*>()->setDeviceIdProbe(gate->probe());
    }
    // The walk's thread has ended and everything it sent has been taken.
    void walkThreadsEnded() {
        ASSERT_TRUE(BackgroundWalk::waitForAllThreads(kFailsafeMs));
        // Ending the threads leaves what they posted still queued; processEvents hands it to the
        // window before the test looks at the results.
        QCoreApplication::processEvents();
    }

    // Types into the main window's find box and clicks its Find button.
    void openWith(const QString& text) {
        QLineEdit* box = findBoxOf(*h.window);
        // Clearing first keeps keyClicks from appending to text left by an earlier openWith in the
        // same test.
        box->clear();
        QTest::keyClicks(box, text);
        auto* find = h.widget<QPushButton>("cmdFind");
        // Find is enabled only by the typed text; with an empty box the button starts disabled.
        ASSERT_TRUE(find->isEnabled());
        find->click();
        // window is a QPointer, so tests can see it turn null once the find window is deleted.
        window = h.window->findChild<FindFilesWindow*>();
        ASSERT_NE(window, nullptr);
    }
    template <typename T> T* part(const char* name) const {
        // A missing child records a failure but still returns null to the caller.
        T* found = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(const char* name) {
        auto* button = part<QPushButton>(name);
        // QAbstractButton::click does nothing on a disabled button, so without this check a wrong
        // button state would go unnoticed.
        ASSERT_TRUE(button->isEnabled()) << name;
        button->click();
    }
    void tick(const char* name, bool on) {
        auto* box = part<QCheckBox>(name);
        // Clicking only on a change makes the checkbox's handlers run as they would for a user,
        // and never toggles it twice.
        if (box->isChecked() != on) {
            box->click();
        }
    }
    // The drive box lists these folders as its drives.
    void useDrives(const QStringList& roots) {
        auto* drives = part<QComboBox>("cboDrive");
        // Replacing the real mount list means the scan walks only the test folders.
        drives->clear();
        drives->addItems(roots);
    }
    // Lets the window take its events, one round at a time (at most one slice of a walk),
    // until done.
    bool waitFor(const std::function<bool()>& done, int ms = kFailsafeMs) {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < ms) {
            QCoreApplication::processEvents();
        }
        // done() is asked once more after the loop, so a condition met in the last round still
        // counts. The result is false once ms have passed.
        return done();
    }
    // A scan counts as running exactly while Stop is enabled.
    bool scanning() const { return part<QPushButton>("cmdStop")->isEnabled(); }
    void scanToEnd() {
        click("cmdScan");
        ASSERT_TRUE(waitFor([this] { return !scanning(); }));
    }
    QString status() const { return part<QLabel>("lblStatus")->text(); }
    // Paths in list order, which the all-drives test relies on.
    QStringList results() const {
        QStringList paths;
        const auto* list = part<QListWidget>("lstResults");
        for (int row = 0; row < list->count(); ++row) {
            paths << list->item(row)->text();
        }
        return paths;
    }
    QSet<QString> resultSet() const {
        const QStringList paths = results();
        return QSet<QString>(paths.begin(), paths.end());
    }
    void selectResult(const QString& path) {
        auto* list = part<QListWidget>("lstResults");
        // MatchExactly compares the item's full text, which is the whole path.
        const QList<QListWidgetItem*> items = list->findItems(path, Qt::MatchExactly);
        ASSERT_FALSE(items.isEmpty()) << path.toStdString();
        list->setCurrentItem(items.first());
    }
    void menu(const char* name) {
        // The action is looked up among the results menu's children by object name.
        auto* entry = part<QMenu>("mnuResults")->findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(entry, nullptr) << name;
        entry->trigger();
    }
    QString in(const QString& relative) const { return tree + QLatin1Char('/') + relative; }
    // Writes a one-byte file under tree and returns the path that writeFile reports.
    QString file(const QString& relative) { return writeFile(in(relative), "x"); }
    QSet<QString> paths(std::initializer_list<const char*> relatives) const {
        QSet<QString> set;
        for (const char* relative : relatives) {
            set.insert(in(QString::fromUtf8(relative)));
        }
        return set;
    }

    WindowHarness h;
    QPointer<FindFilesWindow> window;
    QString tree;
    // Log length at the start of the test.
    qsizetype logStart = 0;
    // Null until hangOn; TearDown opens it when it is set.
    std::unique_ptr<Gate> gate;
};

TEST_F(FindFiles, TheFindButtonOpensTheWindowWithTheFindBoxText) {
    // With the find box still empty after start, Find is disabled.
    EXPECT_FALSE(h.widget<QPushButton>("cmdFind")->isEnabled());
    // Cleared so that only the sound from opening the window is counted.
    h.sounds.played.clear();
    openWith(QStringLiteral("report"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Find Files - Ombrel"));
    EXPECT_EQ(part<QComboBox>("cboFind")->currentText(), QStringLiteral("report"));
    EXPECT_EQ(part<QComboBox>("cboDrive")->itemText(0), QStringLiteral("/"));
    EXPECT_EQ(status(), QStringLiteral("Ready"));
    EXPECT_TRUE(part<QPushButton>("cmdScan")->isEnabled());
    EXPECT_FALSE(part<QPushButton>("cmdStop")->isEnabled());
    EXPECT_EQ(h.sounds.played, std::vector<Sound>({Sound::Button}));
    // While the window is open and nothing has been scanned, the main window's idle timer is
    // stopped. Later tests see it running again after a scan or a close.
    EXPECT_FALSE(idleTimerOf(*h.window).isActive());

    // Scan is on exactly while there is a text to search for.
    part<QComboBox>("cboFind")->setEditText(QString());
    EXPECT_FALSE(part<QPushButton>("cmdScan")->isEnabled());
}

TEST_F(FindFiles, EachMatchModeFindsItsFiles) {
    for (const char* name : {"report.doc", "REPORT.DOC", "Report.txt", "my report.doc", "reports.doc.bak",
                             "sub/report.doc", "sub/deeper/old-report.doc", "sub/report", "notes.doc"}) {
        file(QString::fromUtf8(name));
    }
    QFile::link(tree, in(QStringLiteral("sub/loop"))); // a link back up is never followed
    // Ticking both options gives the same files as exact alone, matching the precedence in
    // matchModeFor. Exact "report" finds only the extension-less "sub/report".
    struct Case {
        const char* search;
        bool exact;
        bool extension;
        QSet<QString> found;
    } cases[] = {
        {"report", false, false,
         paths({"report.doc", "my report.doc", "reports.doc.bak", "sub/report.doc",
                "sub/deeper/old-report.doc", "sub/report"})},
        {"report.doc", true, false, paths({"report.doc", "REPORT.DOC", "sub/report.doc"})},
        {"report.doc", false, true,
         paths({"report.doc", "REPORT.DOC", "my report.doc", "sub/report.doc", "sub/deeper/old-report.doc"})},
        {"report.doc", true, true, paths({"report.doc", "REPORT.DOC", "sub/report.doc"})},
        {"Report.doc", true, false, {}}, // the search's parts are compared as typed
        {"report", true, false, paths({"sub/report"})},
    };
    // "x" only opens the window; each case sets its own search text.
    openWith(QStringLiteral("x"));
    useDrives({tree});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        // Clearing between cases keeps an earlier case's files out of this case's set.
        click("cmdClear");
        part<QComboBox>("cboFind")->setEditText(QString::fromUtf8(c.search));
        tick("chkExact", c.exact);
        tick("chkExtension", c.extension);
        // Each scan should play Button for the click and Done when the walk ends.
        h.sounds.played.clear();
        scanToEnd();
        EXPECT_EQ(resultSet(), c.found);
        EXPECT_EQ(results().size(), c.found.size()); // each file once, the loop notwithstanding
        EXPECT_EQ(status(), QStringLiteral("Done. Found: %1 matches.").arg(c.found.size()));
        EXPECT_EQ(h.sounds.played, std::vector<Sound>({Sound::Button, Sound::Done}));
    }
    // Every text scanned for, once, in the drop-down list and in the find box's list.
    const QStringList used = {QStringLiteral("report"), QStringLiteral("report.doc"),
                              QStringLiteral("Report.doc")};
    auto* search = part<QComboBox>("cboFind");
    QStringList listed;
    for (int i = 0; i < search->count(); ++i) {
        listed << search->itemText(i);
    }
    EXPECT_EQ(listed, used);
    auto* offered = qobject_cast<QStringListModel*>(findBoxOf(*h.window)->completer()->model());
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->stringList(), used);
    // After a scan ends, the idle timer runs again even though the window is still open.
    EXPECT_TRUE(idleTimerOf(*h.window).isActive());
    // The scans leave no .tmp file in the home's temp folder.
    EXPECT_TRUE(QDir(h.home.root() + QStringLiteral("/temp")).entryList({QStringLiteral("*.tmp")}).isEmpty());
}

TEST_F(FindFiles, AllDrivesSearchesEveryDriveAndASecondScanStartsAfresh) {
    const QString first = h.work(QStringLiteral("first"));
    const QString second = h.work(QStringLiteral("second"));
    writeFile(first + QStringLiteral("/a/note.txt"), "x");
    writeFile(second + QStringLiteral("/note.md"), "x");
    openWith(QStringLiteral("note"));
    useDrives({first, second});
    // With one drive chosen, only that drive is searched.
    part<QComboBox>("cboDrive")->setCurrentIndex(1);
    scanToEnd();
    EXPECT_EQ(results(), QStringList({second + QStringLiteral("/note.md")}));

    tick("chkAllDrives", true);
    scanToEnd();
    // All drives searches them in list order, first then second, and the scan starts from an empty
    // list.
    EXPECT_EQ(results(),
              QStringList({first + QStringLiteral("/a/note.txt"), second + QStringLiteral("/note.md")}));
    EXPECT_EQ(status(), QStringLiteral("Done. Found: 2 matches."));
    EXPECT_EQ(part<QComboBox>("cboDrive")->currentText(), first); // back on the first drive
}

// A folder that hangs (a dead network mount) holds up the walk, never the window: what was
// found shows, and Stop ends the search at once. The walk, once the folder answers, adds
// nothing; a new scan starts afresh.
TEST_F(FindFiles, AFolderThatHangsNeverHoldsUpTheWindowAndStopEndsTheSearch) {
    const QString before = file(QStringLiteral("a/match-1.txt"));
    file(QStringLiteral("a/slow/match-2.txt"));
    file(QStringLiteral("a/slow/deeper/match-3.txt"));
    openWith(QStringLiteral("match"));
    useDrives({tree});
    // The walk lists a, sees match-1.txt, and is held on entering a/slow.
    hangOn(in(QStringLiteral("a/slow")));
    click("cmdScan");
    // Scan is disabled at once, before any result arrives.
    EXPECT_FALSE(part<QPushButton>("cmdScan")->isEnabled());
    EXPECT_TRUE(part<SearchAnimation>("picAnimation")->isVisible());
    ASSERT_TRUE(gate->waitUntilReached());
    // The window keeps taking events while the walk thread is held, and it shows the file found
    // before the gated folder.
    ASSERT_TRUE(waitFor([this] { return !results().isEmpty(); }));
    EXPECT_EQ(results(), QStringList({before}));
    ASSERT_TRUE(scanning());

    h.sounds.played.clear();
    // Stop works while the walk is still blocked: the list stays as it was, and no Done sound or
    // Done status follows.
    click("cmdStop");
    EXPECT_EQ(results(), QStringList({before}));
    EXPECT_FALSE(status().startsWith(QStringLiteral("Done.")));
    EXPECT_FALSE(part<SearchAnimation>("picAnimation")->isVisible());
    EXPECT_TRUE(part<QPushButton>("cmdScan")->isEnabled());
    EXPECT_FALSE(part<QPushButton>("cmdStop")->isEnabled());
    EXPECT_EQ(h.sounds.played, std::vector<Sound>({Sound::Button}));
    EXPECT_TRUE(idleTimerOf(*h.window).isActive());

    // A new scan while the old walk still hangs, then the folder answers.
    h.window->findChild<FileSearchTool*>()->setDeviceIdProbe({});
    scanToEnd();
    EXPECT_EQ(resultSet(), paths({"a/match-1.txt", "a/slow/match-2.txt", "a/slow/deeper/match-3.txt"}));
    // Released now, the old walk finishes in the background.
    gate->open();
    walkThreadsEnded();
    // Still three entries and a Done status: nothing from the stopped walk reached the list.
    EXPECT_EQ(results().size(), 3);
    EXPECT_EQ(status(), QStringLiteral("Done. Found: 3 matches."));
    EXPECT_TRUE(QDir(h.home.root() + QStringLiteral("/temp")).entryList({QStringLiteral("*.tmp")}).isEmpty());
}

TEST_F(FindFiles, ClearEmptiesTheListAndSelectsTheSearchText) {
    file(QStringLiteral("one.txt"));
    openWith(QStringLiteral("one"));
    useDrives({tree});
    scanToEnd();
    ASSERT_EQ(results().size(), 1);
    h.sounds.played.clear();
    click("cmdClear");
    EXPECT_TRUE(results().isEmpty());
    // Clear selects the search text both in the drop-down's edit and in the main window's find
    // box.
    EXPECT_EQ(part<QComboBox>("cboFind")->lineEdit()->selectedText(), QStringLiteral("one"));
    EXPECT_EQ(findBoxOf(*h.window)->selectedText(), QStringLiteral("one"));
    EXPECT_EQ(h.sounds.played, std::vector<Sound>({Sound::Button}));
}

TEST_F(FindFiles, ShowOpensTheFileOrSaysWhyItCannot) {
    const QString picture = file(QStringLiteral("photo.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(picture, "PNG"));
    const QString document = file(QStringLiteral("letter.pdf"));
    const QString gone = file(QStringLiteral("gone.txt"));
    // Every file here has a dot in its name, so "." in contains mode lists them all.
    openWith(QStringLiteral("."));
    useDrives({tree});
    scanToEnd();
    // Removing the file after the scan leaves it listed but gone from disk.
    QFile::remove(gone);

    struct Case {
        QString path;
        bool shellOpens;
        QString failure; // empty: opened
    } cases[] = {
        {picture, true, {}},
        {document, true, {}},
        {document, false, QStringLiteral("No application could open ") + document},
        {gone, true, QStringLiteral("File not found: ") + gone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        h.shell.opened.clear();
        // canOpen tells the fake shell whether an application takes the file.
        h.shell.canOpen = c.shellOpens;
        selectResult(c.path);
        if (!c.failure.isEmpty()) {
            // The expected critical message is registered before Show, because Show raises it.
            h.ui.expectCritical(c.failure);
        }
        menu("mnuShow");
        // The session's current file becomes the chosen path even when Show fails.
        EXPECT_EQ(h.window->session().currentFile(), c.path);
        // A picture opens in the program's own picture window, anything else in its application.
        EXPECT_EQ(h.shell.opened.isEmpty(), c.path == gone || c.path == picture);
        if (!c.failure.isEmpty()) {
            // A failure is also written to the log as its last line.
            EXPECT_EQ(h.logLines().last(), c.failure);
        }
    }
    // The last case was gone.txt, so the session's extension is "txt".
    EXPECT_EQ(h.window->session().currentExt(), QStringLiteral("txt"));
    const QWidgetList windows = QApplication::topLevelWidgets();
    // The picture window is a top-level widget titled with the picture's path.
    EXPECT_TRUE(std::any_of(windows.begin(), windows.end(),
                            [&picture](const QWidget* w) { return w->windowTitle() == picture; }));
}

TEST_F(FindFiles, ExitAndCloseEndTheWindow) {
    for (const bool byButton : {true, false}) {
        SCOPED_TRACE(byButton);
        openWith(QStringLiteral("x"));
        EXPECT_FALSE(idleTimerOf(*h.window).isActive());
        h.sounds.played.clear();
        if (byButton) {
            click("cmdExit");
        } else {
            menu("mnuClose");
        }
        // If the window was deleted with deleteLater, flushing posted deferred deletes lets
        // window, a QPointer, become null here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
        // Exit plays Toggle; closing from the menu plays nothing.
        EXPECT_EQ(h.sounds.played, byButton ? std::vector<Sound>({Sound::Toggle}) : std::vector<Sound>());
        EXPECT_TRUE(idleTimerOf(*h.window).isActive());
    }
}

TEST_F(FindFiles, ClosingDuringAWalkEndsIt) {
    file(QStringLiteral("f/found.txt"));
    file(QStringLiteral("f/g/found.txt"));
    openWith(QStringLiteral("found"));
    useDrives({tree});
    hangOn(in(QStringLiteral("f/g")));
    click("cmdScan");
    // Closing while the walk is held on f/g.
    ASSERT_TRUE(gate->waitUntilReached());
    ASSERT_TRUE(scanning());
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(idleTimerOf(*h.window).isActive());
    gate->open(); // the walk goes on a little, and reports to nobody
    walkThreadsEnded();
    // The late walk does not bring back a find window.
    EXPECT_EQ(h.window->findChild<FindFilesWindow*>(), nullptr);
}

// Show during a run neither clears the run's abort request nor takes its current file: it
// waits for the run, as View does. The same holds for the viewer the search calls.
class ShowDuringARun : public ::testing::TestWithParam<bool> {};

TEST_P(ShowDuringARun, LeavesTheAbortRequestAndTheCurrentFile) {
    // true: Show from the search results; false: the viewer's viewProtectedFile on the found file.
    const bool fromTheSearch = GetParam();
    ProcessHarness h;
    // 8 << 20 bytes, 8 MiB, large enough for the run to report progress before it ends.
    const QString big = h.file(QStringLiteral("big.bin"), QByteArray(8 << 20, 'x'));
    const QString found = h.protectedFile(QStringLiteral("found.zor"), "found text", QStringLiteral("pw"));
    MainWindow& w = h.startWith(QStringLiteral("pw"));
    QLineEdit* box = findBoxOf(w);
    QTest::keyClicks(box, QStringLiteral("found.zor"));
    h.widget<QPushButton>("cmdFind")->click();
    auto* window = w.findChild<FindFilesWindow*>();
    ASSERT_NE(window, nullptr);
    auto* drives = window->findChild<QComboBox*>(QStringLiteral("cboDrive"));
    drives->clear();
    drives->addItem(h.work());
    window->findChild<QPushButton*>(QStringLiteral("cmdScan"))->click();
    auto* results = window->findChild<QListWidget*>(QStringLiteral("lstResults"));
    ASSERT_TRUE(BackgroundWalk::waitForAllThreads(kFailsafeMs));
    QCoreApplication::processEvents();
    ASSERT_EQ(results->count(), 1);
    // This selects the one found file as the target for Show.
    results->setCurrentRow(0);

    // big.bin becomes the file the run works on.
    h.select({"big.bin"});
    auto* bar = w.findChild<QProgressBar*>(QStringLiteral("prgProgress"));
    bool asked = false;
    // Runs once, on the first non-zero progress value, while the run is still going. It asks to
    // abort, then tries Show mid-run.
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int value) {
        if (value == 0 || asked) {
            return;
        }
        asked = true;
        h.clickToolbar(QStringLiteral("Abort"));
        // The abort request must be in place before Show, so the check after Show proves that Show
        // left it as it was.
        ASSERT_TRUE(w.session().runGuard().abortRequested());
        if (fromTheSearch) {
            window->findChild<QMenu*>(QStringLiteral("mnuResults"))
                ->findChild<QAction*>(QStringLiteral("mnuShow"))
                ->trigger();
        } else {
            w.findChild<ViewCommand*>(QStringLiteral("viewCommand"))->viewProtectedFile(found);
        }
        // Show left the abort request standing and kept big.bin as the current file, so it waited
        // for the run.
        EXPECT_TRUE(w.session().runGuard().abortRequested());
        EXPECT_EQ(w.session().currentFile(), big);
    });
    // asked is checked right after, so the run and its progress signals happen within this call.
    h.trigger("mnuEncrypth");
    EXPECT_TRUE(asked);
    EXPECT_TRUE(h.dataFiles().isEmpty()); // the run stopped, as asked
    // Show's wait is logged rather than shown in a dialog.
    EXPECT_TRUE(h.logLines().contains(QStringLiteral("Please wait: the current run has to end first")));
    EXPECT_TRUE(h.ui.shown().isEmpty()) << h.ui.shown().join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(SearchOrViewer, ShowDuringARun, ::testing::Bool());

} // namespace
} // namespace ombrel::test
