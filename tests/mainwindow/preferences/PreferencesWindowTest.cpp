// The Preferences window inside the real main window: opening fills it from the config file and
// the store, Update writes the store, the config file, the counter file and the live settings,
// Cancel and the close box write nothing, refused values name their field, and a store that
// fails ends the program with its box.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QToolButton>

#include "WindowHarness.h"
#include "mainwindow/browser/PanelTitle.h"
#include "mainwindow/infobox/InfoBox.h"
#include "mainwindow/preferences/PreferencesWindow.h"
#include "settings/SettingsTable.h"

namespace ombrel::test {
namespace {

class Preferences : public ::testing::Test {
protected:
    // Paths of the two files an Update writes, both under the harness home's Config folder; the
    // Cancel and refusal tests expect neither to exist after start alone.
    QString configFile() const { return h.home.root() + QStringLiteral("/Config/ombrel.cfg"); }
    QString counterFile() const { return h.home.root() + QStringLiteral("/Config/cnt.cfg"); }

    // Opens the window through its menu action and finds it among the main window's children, then
    // clears the recorded sounds so later checks see only sounds made inside the window; EXPECT
    // rather than ASSERT because gtest's fatal assertions only work in functions returning void.
    PreferencesWindow* open() {
        h.trigger("mnuSettings");
        window = h.window->findChild<PreferencesWindow*>();
        EXPECT_NE(window, nullptr);
        h.sounds.played.clear();
        return window;
    }
    // Finds a child of the open window by type and object name; a miss is reported with the name
    // and returns null, so window must already be set by open().
    template <typename T> T* part(const char* name) const {
        T* found = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit* edit(const char* name) const { return part<QLineEdit>(name); }
    // Clears, then sends real key presses rather than calling setText, so whatever the field does
    // as keys arrive still runs, which the negative disguise time test depends on.
    void typeInto(const char* name, const QString& text) {
        edit(name)->clear();
        QTest::keyClicks(edit(name), text);
    }
    // Goes through QAbstractButton so one helper serves push buttons, check boxes, radio buttons
    // and tool buttons alike.
    void click(const char* name) { part<QAbstractButton>(name)->click(); }
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // it is emitted by hand to reach the window's handling of a choice; ASSERT_GE ends this void
    // helper early when the item is not in the list.
    void choose(const char* name, const QString& item) {
        auto* box = part<QComboBox>(name);
        const int index = box->findText(item);
        ASSERT_GE(index, 0);
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }
    // Returns an empty string for an empty log, so a comparison fails cleanly instead of calling
    // last() on an empty list.
    QString lastLogLine() const {
        const QStringList lines = h.logLines();
        return lines.isEmpty() ? QString() : lines.last();
    }
    // Lets a closed window go, as the event loop would.
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    WindowHarness h;
    QPointer<PreferencesWindow> window;
};

// Opening takes DefExt and DefFNM from the config file and the other fields from the store; a
// store key that is missing shows the window's own default rather than the live value.
TEST_F(Preferences, OpensFilledFromTheConfigFileAndTheStore) {
    // Same layout Update writes: two header lines, the folder line, then key lines; the folder
    // line /x does not reach txtFolder, which still shows h.work() below.
    writeFile(configFile(), ";Ombrel Settings\r\n;Do Not Remove\r\n/x\r\nDefExt=pxp\r\nDefFNM=Secret\r\n");
    h.store->save(QStringLiteral("DefName"), QStringLiteral("Stored"));
    h.store->save(QStringLiteral("FileCount"), QStringLiteral("17"));
    h.store->save(QStringLiteral("DisguiseMethod"), QStringLiteral("Note"));
    h.store->save(QStringLiteral("HistoryClean"), QStringLiteral("1"));
    // The first run wrote PrsrvChars; here it is absent.
    QSettings(h.store->fileName(), QSettings::IniFormat).remove(QStringLiteral("Ombrel/PrsrvChars"));
    h.start();
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ombrel - Preferences"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(part<QComboBox>("cboDefaultExt")->currentText(), QStringLiteral("pxp"));
    EXPECT_EQ(edit("txtFileName")->text(), QStringLiteral("Secret"));
    EXPECT_EQ(edit("txtFileSerial")->text(), QStringLiteral("17"));
    EXPECT_EQ(edit("txtChars")->text(), QStringLiteral("0")); // the live value stays 4
    EXPECT_EQ(h.window->session().live().prsrvChars, 4);
    EXPECT_TRUE(part<QRadioButton>("optNotepad")->isChecked());
    EXPECT_TRUE(part<QCheckBox>("chkHistoryClean")->isChecked());
    // The folder field shows the work folder, and the whole text comes selected when the window
    // opens.
    EXPECT_EQ(edit("txtFolder")->text(), h.work());
    EXPECT_EQ(edit("txtFolder")->selectedText(), h.work());
    // High is shown although no level was stored; PreferencesTest finds the same default from an
    // empty store.
    EXPECT_EQ(part<QComboBox>("cboDefaultSecurity")->currentText(), QStringLiteral("High"));
    // The main window's idle timer keeps running while Preferences is open; Update, Cancel and
    // Browse are checked the same way below.
    EXPECT_TRUE(idleTimerOf(*h.window).isActive());

    // Without a DefFNM line the stored name shows.
    window->close();
    // Processes the deferred delete so the old window is really gone; without it the next open()
    // could find the closing window, since a second opening reuses an existing one.
    settle();
    // Only the header line and no DefFNM, so the file name has to fall back to the stored DefName
    // "Stored".
    writeFile(configFile(), ";Ombrel Settings\r\n");
    open();
    EXPECT_EQ(edit("txtFileName")->text(), QStringLiteral("Stored"));
}

// Changes every control, then checks that one Update deletes the window and writes the same values
// to the store, the config file, the counter file and the live settings.
TEST_F(Preferences, UpdateWritesEverythingAndCloses) {
    h.start();
    open();
    typeInto("txtFolder", h.home.root());
    click("chkHistoryClean");
    click("chkCleanPaths");
    click("chkAutoShow");
    choose("cboDefaultExt", QStringLiteral("moo4"));
    typeInto("txtFileName", QStringLiteral("Doc"));
    typeInto("txtFileSerial", QStringLiteral("120"));
    click("chkPreserveName");
    typeInto("txtChars", QStringLiteral("5"));
    typeInto("txtSeparator", QStringLiteral("-"));
    choose("cboDefaultSecurity", QStringLiteral("Med"));
    typeInto("txtDisguiseTime", QStringLiteral("45"));
    click("optExit");
    // The exact sequence is compared, so an added or dropped sound on any of these edits fails
    // here; clearing it leaves only Update's own sound for the next check.
    EXPECT_EQ(h.sounds.played, std::vector<Sound>({Sound::Toggle, Sound::Toggle, Sound::Toggle, Sound::Button,
                                                   Sound::Button, Sound::Toggle}));
    h.sounds.played.clear();

    click("cmdUpdate");
    // Needed before window.isNull(): the window is deleted through a posted event, not during the
    // click.
    settle();

    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(h.sounds.played, std::vector<Sound>{Sound::Button});
    // Thirteen lines in a fixed order: two headers, the typed folder, then ten keys; choosing
    // optExit with 45 gives Exit=45, while the Notepad choice gives Note=, as PreferencesTest
    // shows; RemPth=1 comes from ticking chkCleanPaths.
    EXPECT_EQ(readFile(configFile()), (";Ombrel Settings\r\n;Do Not Remove\r\n" + h.home.root().toUtf8() +
                                       "\r\nDefExt=moo4\r\nHstCln=1\r\nRemPth=1\r\nAutShw=1\r\nExit=45\r\n"
                                       "SeqLvl=Med\r\nDefFNM=Doc\r\nPrsFNM=1\r\nPrsChs=5\r\nPrsSep=-\r\n"));
    // The counter file holds only the serial followed by CRLF.
    EXPECT_EQ(readFile(counterFile()), QByteArray("120\r\n"));
    // All fourteen store keys; ConfirmDelete has no control in this test but is written as well,
    // as True here.
    const std::pair<const char*, QString> keys[] = {
        {"StartupFolder", h.home.root()},        {"DefaultExt", QStringLiteral("moo4")},
        {"HistoryClean", QStringLiteral("1")},   {"RememberPaths", QStringLiteral("1")},
        {"AutoShow", QStringLiteral("1")},       {"DisguiseMethod", QStringLiteral("Exit")},
        {"DisguiseTimer", QStringLiteral("45")}, {"DefaultLevel", QStringLiteral("Med")},
        {"FileCount", QStringLiteral("120")},    {"ConfirmDelete", QStringLiteral("True")},
        {"DefName", QStringLiteral("Doc")},      {"PrsrvName", QStringLiteral("1")},
        {"PrsrvChars", QStringLiteral("5")},     {"PrsrvSep", QStringLiteral("-")},
    };
    // A second store, separate from h.store, so the values must have been saved rather than only
    // held by the harness's instance.
    SettingsStore reread;
    for (const auto& [key, value] : keys) {
        EXPECT_EQ(reread.read(QLatin1String(key)), value) << key;
    }
    const LiveSettings& live = h.window->session().live();
    EXPECT_EQ(live.defExt, QStringLiteral("moo4"));
    EXPECT_EQ(live.defFnm, QStringLiteral("Doc"));
    EXPECT_EQ(live.disguiseTimer, 45);
    EXPECT_TRUE(live.prsrvName);
    EXPECT_EQ(live.prsrvChars, 5);
    EXPECT_EQ(live.prsrvSep, QStringLiteral("-"));
    EXPECT_EQ(h.window->session().currentLevel(), QStringLiteral("Med"));
    // The new level becomes the session's current level and shows on the toolbar chooser at once,
    // without a restart.
    EXPECT_EQ(levelChooserOf(*h.window)->text(), QStringLiteral("Med"));
    EXPECT_TRUE(idleTimerOf(*h.window).isActive());
    // Any dot-named file, hidden or not, fails this check, so the three writes must leave nothing
    // extra behind in Config.
    EXPECT_TRUE(QDir(h.home.root() + QStringLiteral("/Config"))
                    .entryList(QStringList{QStringLiteral(".*")}, QDir::Files | QDir::Hidden)
                    .isEmpty());
}

// The option is one setting seen from three places: the menu, Preferences and the info box.
TEST_F(Preferences, StrongProtectionIsTheMenuOptionBothWays) {
    h.start();
    // Switches the option on from the menu before the window exists, so the first opening has to
    // show that state.
    h.trigger("mnuStrongProtection");
    open();
    EXPECT_TRUE(part<QCheckBox>("chkStrongProtection")->isChecked());
    click("chkStrongProtection");
    click("cmdUpdate");
    settle();
    EXPECT_FALSE(h.store->value(Setting::StrongProtection));
    EXPECT_FALSE(h.action("mnuStrongProtection")->isChecked());
    EXPECT_FALSE(infoBoxOf(*h.window)->indicator(Indicator::StrongProtection));

    open();
    EXPECT_FALSE(part<QCheckBox>("chkStrongProtection")->isChecked());
    click("chkStrongProtection");
    click("cmdUpdate");
    settle();
    EXPECT_TRUE(h.store->value(Setting::StrongProtection));
    EXPECT_TRUE(h.action("mnuStrongProtection")->isChecked());
    EXPECT_TRUE(infoBoxOf(*h.window)->indicator(Indicator::StrongProtection));
}

// "Clean Favorite Folders (Paths) on exit" is the menu's Remember Paths switched off: one stored
// setting, read alike by both, and a change from either side shows on the other.
TEST_F(Preferences, CleanPathsIsRememberPathsBothWays) {
    // A paths file that should disappear once cleaning is chosen through Preferences.
    const QString pathsFile = h.home.root() + QStringLiteral("/Config/Paths.dat");
    writeFile(pathsFile, "/x\r\n");
    h.store->save(QStringLiteral("RememberPaths"), QStringLiteral("True")); // only "1" cleans
    h.start();
    ASSERT_TRUE(h.action("mnuRememberPaths")->isChecked());
    open();
    // The stored "True" leaves the menu checked but the box unticked.
    EXPECT_FALSE(part<QCheckBox>("chkCleanPaths")->isChecked());
    click("chkCleanPaths");
    click("cmdUpdate");
    settle();
    EXPECT_EQ(h.store->read(QStringLiteral("RememberPaths")), QStringLiteral("1"));
    EXPECT_FALSE(h.action("mnuRememberPaths")->isChecked());
    EXPECT_FALSE(infoBoxOf(*h.window)->indicator(Indicator::RememberPaths));
    EXPECT_EQ(lastLogLine(), QStringLiteral("Remember Paths set to OFF - Killed Path History from Disk"));
    // Choosing clean paths through Preferences removes the paths file at once rather than at exit,
    // and sets dialog history to None, the mode in which the toolkit's file dialogs record no
    // folders.
    EXPECT_FALSE(QFile::exists(pathsFile));
    EXPECT_EQ(h.ui.dialogHistory(), DialogHistory::None);

    // The menu while the window is open: the box follows, so Update keeps the menu's choice.
    open();
    EXPECT_TRUE(part<QCheckBox>("chkCleanPaths")->isChecked());
    h.trigger("mnuRememberPaths");
    EXPECT_FALSE(part<QCheckBox>("chkCleanPaths")->isChecked());
    click("cmdUpdate");
    settle();
    EXPECT_TRUE(h.action("mnuRememberPaths")->isChecked());
    // "0" here against "1" above: the stored value follows the clean-paths box, the opposite of
    // the menu's check.
    EXPECT_EQ(h.store->read(QStringLiteral("RememberPaths")), QStringLiteral("0"));
    // Compared exactly, so the trailing space in this log text is part of what is checked.
    EXPECT_EQ(lastLogLine(), QStringLiteral("Remember Paths set to ON - Path History Saved to Disk "));
}

// Typed text would show on the toolbar and protect at a level nobody chose.
TEST_F(Preferences, DefaultSecurityOffersTheLevelsOnly) {
    h.store->save(QStringLiteral("DefaultLevel"), QStringLiteral("abc")); // by hand, or an older run
    h.start();
    open();
    auto* levels = part<QComboBox>("cboDefaultSecurity");
    EXPECT_FALSE(levels->isEditable());
    QStringList items;
    for (int i = 0; i < levels->count(); ++i) {
        items << levels->itemText(i);
    }
    EXPECT_EQ(items, names({"High+", "High", "Med", "Low"}));
    // An unknown stored level such as abc is shown as High, and the box cannot be typed into to
    // keep it.
    EXPECT_EQ(levels->currentText(), QStringLiteral("High"));
    click("cmdUpdate");
    settle();
    // Update writes the shown High over abc, in both the store and the config file's SeqLvl line.
    EXPECT_EQ(h.store->read(QStringLiteral("DefaultLevel")), QStringLiteral("High"));
    EXPECT_TRUE(readFile(configFile()).contains("\r\nSeqLvl=High\r\n"));
}

// As the extension of protected files, a type the user's own files have would make every one
// of them show as protected, and the Standard Process would try to restore them.
TEST_F(Preferences, AnExtensionOtherFilesHaveIsRefused) {
    // Copies the file-type list into the home root so that a name it lists, isf below, is refused.
    ASSERT_TRUE(QFile::copy(QStringLiteral(OMBREL_ASSETS_DIR "/filetypes.dat"),
                            h.home.root() + QStringLiteral("/filetypes.dat")));
    writeFile(h.home.root() + QStringLiteral("/Config/Types.dat"), "qqa\r\n"); // protected before
    // TXT shows the check ignores case; zor, pxp02 and qqb pass and are written as the new
    // extension.
    const struct {
        const char* extension;
        bool refused;
    } cases[] = {
        {"txt", true}, {"TXT", true},  {"svg", true}, // the system knows it
        {"isf", true},                                // the file-type list names it
        {"qqa", true}, {"zor", false}, {"pxp02", false}, {"qqb", false},
    };
    h.start();
    for (const auto& c : cases) {
        const QString extension = QLatin1String(c.extension);
        SCOPED_TRACE(c.extension);
        open();
        // setEditText rather than choose(), because most of these extensions are not items of the
        // combo box.
        part<QComboBox>("cboDefaultExt")->setEditText(extension);
        // Registered before the click, since the message comes while Update runs.
        if (c.refused) {
            h.ui.expectInformation(QStringLiteral("\"Default Extension\" cannot be \"") + extension +
                                   QStringLiteral("\": files of that type would show as protected"));
        }
        click("cmdUpdate");
        // The store and the live value change exactly when the extension is not refused; an
        // earlier accepted case does not hide this, because every case uses a different extension.
        EXPECT_EQ(h.store->read(QStringLiteral("DefaultExt")) == extension, !c.refused);
        EXPECT_EQ(h.window->session().live().defExt == extension, !c.refused);
        settle();
        EXPECT_EQ(window.isNull(), !c.refused); // a refusal leaves the window open for a change
        // A refused window stays open, so it is closed and deleted here, giving the next case's
        // open() a fresh window.
        if (!window.isNull()) {
            window->close();
            settle();
        }
    }
}

// Runs once through Cancel and once through the close box, each after editing four controls, and
// expects no store bytes, config file, counter file, live value or level to change.
TEST_F(Preferences, CancelAndTheCloseBoxWriteNothing) {
    h.start();
    const QByteArray storeBefore = readFile(h.store->fileName());
    const LiveSettings liveBefore = h.window->session().live();
    // Each pass opens a new window, because settle() deleted the one from the pass before.
    for (bool closeBox : {false, true}) {
        open();
        typeInto("txtFileName", QStringLiteral("Changed"));
        typeInto("txtDisguiseTime", QStringLiteral("9"));
        click("chkAutoShow");
        choose("cboDefaultSecurity", QStringLiteral("Low"));
        if (closeBox) {
            window->close();
        } else {
            click("cmdCancel");
        }
        settle();
        EXPECT_TRUE(window.isNull()) << closeBox;
        EXPECT_EQ(readFile(h.store->fileName()), storeBefore) << closeBox;
        EXPECT_FALSE(QFile::exists(configFile()));
        EXPECT_FALSE(QFile::exists(counterFile()));
        EXPECT_EQ(h.window->session().live().defFnm, liveBefore.defFnm);
        EXPECT_EQ(h.window->session().live().disguiseTimer, liveBefore.disguiseTimer);
        EXPECT_EQ(h.window->session().currentLevel(), QStringLiteral("High"));
        EXPECT_TRUE(idleTimerOf(*h.window).isActive());
    }
}

TEST_F(Preferences, ValuesThatCannotBeWrittenAreRefusedByName) {
    // Values that look almost right are refused as well: a negative Chars, and an eleven-digit
    // serial made only of digits.
    const struct {
        const char* field;
        const char* text;
        const char* message;
    } cases[] = {
        {"txtChars", "four", "\"Chars\" must be a whole number"},
        {"txtChars", "-1", "\"Chars\" must be a whole number"},
        {"txtFileSerial", "12x", "\"File Serial\" must be a whole number"},
        {"txtFileSerial", "99999999999", "\"File Serial\" must be a whole number"},
        {"txtDisguiseTime", "soon", "\"Disguise after\" must be a whole number"},
        {"cboDefaultExt", "a?b", "\"Default Extension\" cannot be \"a?b\""},
        {"cboDefaultExt", "z\xD0\xB6r", "\"Default Extension\" cannot be"},
        {"cboDefaultExt", "zor/x", "\"Default Extension\" cannot be"},
        {"txtFileName", "../up", "\"File Name\" cannot hold"},
        {"txtSeparator", "a/b", "\"Separate with\" cannot hold"},
    };
    h.start();
    const QByteArray storeBefore = readFile(h.store->fileName());
    for (const auto& c : cases) {
        open();
        // findChild instead of part(), so a field that is not a combo box is simply typed into
        // without being reported as missing.
        if (auto* box = window->findChild<QComboBox*>(QLatin1String(c.field))) {
            box->setEditText(QString::fromUtf8(c.text));
        } else {
            typeInto(c.field, QString::fromUtf8(c.text));
        }
        h.ui.expectInformation(QString::fromUtf8(c.message));
        click("cmdUpdate");
        // A refusal leaves the window open and writes neither the store nor the config file.
        EXPECT_TRUE(window->isVisible()) << c.field;
        EXPECT_EQ(readFile(h.store->fileName()), storeBefore) << c.field;
        EXPECT_FALSE(QFile::exists(configFile())) << c.field;
        window->close();
        settle();
    }
}

// The field itself turns -5 into 0 while it is typed, whereas txtChars accepts -1 as typed and
// only refuses it at Update.
TEST_F(Preferences, ANegativeDisguiseTimeTurnsToZeroAsItIsTyped) {
    h.start();
    open();
    edit("txtDisguiseTime")->clear();
    QTest::keyClicks(edit("txtDisguiseTime"), QStringLiteral("-5"));
    EXPECT_EQ(edit("txtDisguiseTime")->text(), QStringLiteral("0"));
}

// Ticking Preserve greys the file name field, disabled with its base colour equal to the button
// colour; unticking restores both, with a white base.
TEST_F(Preferences, PreserveFilenameGreysTheFileName) {
    h.start();
    open();
    ASSERT_FALSE(part<QCheckBox>("chkPreserveName")->isChecked());
    EXPECT_TRUE(edit("txtFileName")->isEnabled());
    click("chkPreserveName");
    EXPECT_FALSE(edit("txtFileName")->isEnabled());
    EXPECT_EQ(edit("txtFileName")->palette().color(QPalette::Base),
              edit("txtFileName")->palette().color(QPalette::Button));
    click("chkPreserveName");
    EXPECT_TRUE(edit("txtFileName")->isEnabled());
    EXPECT_EQ(edit("txtFileName")->palette().color(QPalette::Base), QColor(Qt::white));
}

// Browse opens the folder dialog at the typed folder; an empty answer, a cancel, keeps the field,
// and a chosen folder replaces it.
TEST_F(Preferences, BrowseTakesTheChosenFolderOrKeepsTheField) {
    h.start();
    open();
    typeInto("txtFolder", QStringLiteral("/typed"));
    h.ui.expectFolder(QString());
    click("cmdBrowse");
    EXPECT_EQ(h.ui.lastDialogFolder(), QStringLiteral("/typed"));
    EXPECT_EQ(edit("txtFolder")->text(), QStringLiteral("/typed"));
    h.ui.expectFolder(h.home.root());
    click("cmdBrowse");
    EXPECT_EQ(edit("txtFolder")->text(), h.home.root());
    EXPECT_TRUE(idleTimerOf(*h.window).isActive());
}

TEST_F(Preferences, OpensFromTheInfoBoxAndDimsThePanelTitles) {
    h.start();
    QApplication::setActiveWindow(h.window.get());
    const QList<PanelTitle*> titles = h.window->findChildren<PanelTitle*>();
    ASSERT_EQ(titles.size(), 2);
    // Clicks the second panel title so that there is an active title for the Preferences window to
    // dim.
    QTest::mouseClick(titles.last(), Qt::LeftButton);
    ASSERT_TRUE(titles.last()->isActive());
    // Opens through the info box's settings tool button, not the menu, which open() uses.
    auto* settings = infoBoxOf(*h.window)->findChild<QToolButton*>(QStringLiteral("settingsscrn"));
    ASSERT_NE(settings, nullptr);
    settings->click();
    window = h.window->findChild<PreferencesWindow*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    QApplication::setActiveWindow(window);
    edit("txtFileName")->setFocus();
    // With Preferences active and focused, neither of the two panel titles reads as active.
    EXPECT_FALSE(titles.at(0)->isActive());
    EXPECT_FALSE(titles.at(1)->isActive());
    // A second opening shows the same window.
    h.trigger("mnuSettings");
    // Triggering the menu again finds the open window and creates no second one.
    EXPECT_EQ(h.window->findChildren<PreferencesWindow*>().size(), 1);
}

TEST_F(Preferences, AStoreThatCannotBeReadEndsTheProgramAtOpening) {
    h.start();
    ASSERT_TRUE(QFile::remove(h.store->fileName()));
    // A folder at the store file's path makes reading it fail; PreferencesTest uses the same setup
    // for the store itself.
    ASSERT_TRUE(QDir().mkpath(h.store->fileName()));
    h.ui.expectCritical(QStringLiteral("Ombrel failed to access the registry. Contact support"));
    h.trigger("mnuSettings");
    EXPECT_EQ(h.ui.lastTitle(), QStringLiteral("System Error - Pointer at GRS"));
    // The critical box with the given title comes up, and no Preferences window is left behind.
    EXPECT_EQ(h.window->findChild<PreferencesWindow*>(), nullptr);
}

TEST_F(Preferences, AStoreThatCannotBeWrittenEndsTheProgramAtUpdate) {
    h.start();
    open();
    ASSERT_TRUE(QFile::remove(h.store->fileName()));
    ASSERT_TRUE(QDir().mkpath(h.store->fileName()));
    h.ui.expectCritical(QStringLiteral("Ombrel failed to access the registry. Contact support"));
    click("cmdUpdate");
    EXPECT_EQ(h.ui.lastTitle(), QStringLiteral("System Error - Pointer at SRS"));
    // When the store cannot be written, Update does not write the config file either.
    EXPECT_FALSE(QFile::exists(configFile()));
}

} // namespace
} // namespace ombrel::test
