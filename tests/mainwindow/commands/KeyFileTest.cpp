// The key-file dialog and key-file mode: the menu entry, Open, Use, Close and Reset, and the
// level switch that keeps the level one that fits the mode.
#include <limits>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "WindowHarness.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/browser/PanelTitle.h"
#include "mainwindow/commands/KeyFileCommands.h"
#include "mainwindow/controls/LevelChooser.h"
#include "mainwindow/dialogs/KeyFileDialog.h"
#include "mainwindow/infobox/InfoBox.h"

namespace ombrel::test {
namespace {

// Each test starts a window with a 4096-byte key file in the work folder.
class KeyFile : public ::testing::Test {
protected:
    WindowHarness h;
    QString keyPath;

    void SetUp() override {
        keyPath = h.file(QStringLiteral("key.bin"), QByteArray(4096, 'k'));
        h.start();
    }
    MainWindow& w() { return *h.window; }
    QAction* entry() { return h.action("mnuKeyFile"); }
    KeyFileDialog* dialog() { return w().findChild<KeyFileDialog*>(); }

    // Sets both the session and the chooser text, so the two start a case in agreement.
    void setLevel(const char* level) {
        w().session().setCurrentLevel(QLatin1String(level));
        levelChooserOf(w())->setText(QLatin1String(level));
    }
    // The menu entry with no mark brings up the dialog.
    KeyFileDialog* openDialog() {
        // With the mark already on, the entry switches the mode off instead of showing the dialog,
        // so the mark is checked first.
        EXPECT_FALSE(entry()->isChecked());
        entry()->trigger();
        KeyFileDialog* d = dialog();
        EXPECT_NE(d, nullptr);
        EXPECT_TRUE(d != nullptr && d->isVisible());
        return d;
    }
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Uses the key file from the dialog with the given key length.
    void useKeyFile(const QString& path, const QString& length) {
        KeyFileDialog* d = openDialog();
        ASSERT_NE(d, nullptr);
        keyFileField(d)->setText(path);
        // The field is cleared and then typed into, as a user would enter the length.
        keyLengthField(d)->clear();
        QTest::keyClicks(keyLengthField(d), length);
        click(dialogButton(d, "cmdUse"));
    }
    // Reads the mode from the menu mark and checks the info box indicator against it at every
    // call.
    bool modeOn() {
        const bool on = entry()->isChecked();
        EXPECT_EQ(infoBoxOf(w())->indicator(Indicator::KeyFile), on);
        return on;
    }
};

// The first title is made active by a click; once the dialog is active with focus in one of its
// fields, neither title stays active.
TEST_F(KeyFile, TheDialogTakingTheFocusDimsBothPanelTitles) {
    QApplication::setActiveWindow(&w());
    const QList<PanelTitle*> titles = w().findChildren<PanelTitle*>();
    ASSERT_EQ(titles.size(), 2);
    QTest::mouseClick(titles.first(), Qt::LeftButton);
    ASSERT_TRUE(titles.first()->isActive());
    KeyFileDialog* d = openDialog();
    ASSERT_NE(d, nullptr);
    QApplication::setActiveWindow(d);
    keyLengthField(d)->setFocus();
    EXPECT_FALSE(titles.at(0)->isActive());
    EXPECT_FALSE(titles.at(1)->isActive());
}

// No dialog exists before the first trigger; it is made then, is not modal, and after Close the
// same object is shown again.
TEST_F(KeyFile, DialogIsMadeOnFirstUseAndKeptAcrossShowings) {
    EXPECT_EQ(dialog(), nullptr);
    KeyFileDialog* first = openDialog();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Ombrel - Key File Selection"));
    EXPECT_FALSE(first->isModal());
    QStringList captions;
    for (const QLabel* label : first->findChildren<QLabel*>()) {
        captions << label->text();
    }
    for (const char* caption : {"Filename", "Key Size", "Key Length"}) {
        EXPECT_TRUE(captions.contains(QLatin1String(caption))) << caption;
    }
    EXPECT_EQ(dialogButton(first, "cmdOpen")->text(), QStringLiteral("Open"));
    EXPECT_EQ(dialogButton(first, "cmdUse")->text(), QStringLiteral("Use"));
    EXPECT_EQ(dialogButton(first, "cmdClose")->text(), QStringLiteral("Close"));
    EXPECT_EQ(dialogButton(first, "cmdReset")->text(), QStringLiteral("Reset"));
    // Showing the dialog does not switch the mode on by itself.
    EXPECT_FALSE(modeOn());
    // No disguise while the user works in the dialog.
    QApplication::setActiveWindow(first);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), first);
    // The idle timer is stopped while the dialog is the active window.
    EXPECT_FALSE(idleTimerOf(w()).isActive());

    click(dialogButton(first, "cmdClose"));
    EXPECT_TRUE(first->isHidden());
    EXPECT_EQ(openDialog(), first);
}

// Use turns the mode on and moves Low, Med and High+ to High with one log line, while High, Uigh
// and Vigh stay without one. Length "12.6" becomes 13, and each Use hides the dialog, plays one
// Button sound and leaves the idle timer running.
TEST_F(KeyFile, UseSwitchesTheModeOnAndThePasswordLevelsToHigh) {
    const struct {
        const char* from;
        const char* to;
        bool logged;
    } cases[] = {
        {"Low", "High", true},   {"Med", "High", true},   {"High+", "High", true},
        {"High", "High", false}, {"Uigh", "Uigh", false}, {"Vigh", "Vigh", false},
    };
    for (const auto& c : cases) {
        // The mark is cleared each pass so that openDialog finds the entry unmarked.
        entry()->setChecked(false);
        setLevel(c.from);
        const qsizetype linesBefore = h.logLines().size();
        h.sounds.played.clear();
        useKeyFile(keyPath, QStringLiteral("12.6"));

        EXPECT_TRUE(modeOn()) << c.from;
        EXPECT_EQ(w().session().keyFilePath(), keyPath);
        EXPECT_EQ(w().session().keyFileLength(), 13); // the typed number, rounded
        EXPECT_EQ(w().session().currentLevel(), QLatin1String(c.to)) << c.from;
        EXPECT_EQ(levelChooserOf(w())->text(), QLatin1String(c.to));
        EXPECT_EQ(h.logLines().mid(linesBefore), c.logged ? names({"Switched to High SL"}) : QStringList())
            << c.from;
        EXPECT_TRUE(dialog()->isHidden());
        EXPECT_EQ(h.sounds.played, std::vector<Sound>{Sound::Button});
        EXPECT_TRUE(idleTimerOf(w()).isActive());
    }
}

// With the mark on, triggering the entry only switches the mode off: Vigh stays, the log is
// unchanged and the dialog stays hidden.
TEST_F(KeyFile, MenuEntryWithItsMarkSwitchesTheModeOffAndKeepsTheLevel) {
    useKeyFile(keyPath, QStringLiteral("4096"));
    setLevel("Vigh");
    const QStringList logBefore = h.logLines();
    entry()->trigger();
    EXPECT_FALSE(modeOn());
    EXPECT_EQ(w().session().currentLevel(), QStringLiteral("Vigh"));
    EXPECT_EQ(h.logLines(), logBefore);
    EXPECT_TRUE(dialog()->isHidden());
}

// Close switches the mode off; Uigh and Vigh fall back to High with one log line, and High, High+,
// Med and Low stay without one.
TEST_F(KeyFile, CloseSwitchesTheModeOffAndTheKeyFileLevelsToHigh) {
    const struct {
        const char* from;
        const char* to;
        bool logged;
    } cases[] = {
        {"Uigh", "High", true},    {"Vigh", "High", true}, {"High", "High", false},
        {"High+", "High+", false}, {"Med", "Med", false},  {"Low", "Low", false},
    };
    for (const auto& c : cases) {
        useKeyFile(keyPath, QStringLiteral("64"));
        ASSERT_TRUE(modeOn());
        setLevel(c.from);
        // With the mode on, the menu entry only switches it off; Close is pressed afterwards.
        entry()->trigger();
        KeyFileDialog* d = openDialog();
        ASSERT_NE(d, nullptr);
        const qsizetype linesBefore = h.logLines().size();
        click(dialogButton(d, "cmdClose"));

        EXPECT_FALSE(modeOn());
        EXPECT_EQ(w().session().currentLevel(), QLatin1String(c.to)) << c.from;
        EXPECT_EQ(levelChooserOf(w())->text(), QLatin1String(c.to));
        EXPECT_EQ(h.logLines().mid(linesBefore), c.logged ? names({"Switched to High SL"}) : QStringList())
            << c.from;
        EXPECT_TRUE(d->isHidden());
    }
}

// A missing name and a folder both give "File not found !!": the mode stays off, the level stays
// Low, no key file is kept, nothing is logged and the dialog stays open.
TEST_F(KeyFile, UseOfAMissingFileChangesNeitherModeNorLevel) {
    const QString folder = h.work();
    for (const QString& path : {h.work("gone.bin"), folder}) {
        setLevel("Low");
        KeyFileDialog* d = openDialog();
        ASSERT_NE(d, nullptr);
        keyFileField(d)->setText(path);
        keyLengthField(d)->setText(QStringLiteral("10"));
        const QStringList logBefore = h.logLines();
        h.ui.expectCritical(QStringLiteral("File not found !!"));
        click(dialogButton(d, "cmdUse"));
        // The last message has an empty title, shown as " | " before its text.
        EXPECT_EQ(h.ui.shown().value(h.ui.shown().size() - 1), QStringLiteral(" | File not found !!"));
        EXPECT_FALSE(modeOn());
        EXPECT_EQ(w().session().currentLevel(), QStringLiteral("Low"));
        EXPECT_TRUE(w().session().keyFilePath().isEmpty());
        EXPECT_EQ(h.logLines(), logBefore);
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(idleTimerOf(w()).isActive());
    }

    // A key file in use stays in use when another name is not found.
    useKeyFile(keyPath, QStringLiteral("100"));
    setLevel("Uigh");
    // Use hid the dialog, so it is shown again before the second attempt.
    KeyFileDialog* d = dialog();
    d->show();
    keyFileField(d)->setText(h.work("gone.bin"));
    h.ui.expectCritical(QStringLiteral("File not found !!"));
    click(dialogButton(d, "cmdUse"));
    EXPECT_TRUE(modeOn());
    EXPECT_EQ(w().session().keyFilePath(), keyPath);
    // The length given at the earlier Use, 100, is kept as well.
    EXPECT_EQ(w().session().keyFileLength(), 100);
    EXPECT_EQ(w().session().currentLevel(), QStringLiteral("Uigh"));
}

// A key length that makes no key is refused at Use, in the words the run would use, rather
// than at the first file of the next run.
TEST_F(KeyFile, UseRefusesAKeyLengthThatMakesNoKey) {
    // Empty, "2", "-8", "abc" and "2.4" are refused, since "2.4" rounds to 2, below 3; "3" is
    // accepted and moves Low to High.
    const struct {
        const char* length;
        bool refused;
    } cases[] = {{"", true}, {"2", true}, {"-8", true}, {"abc", true}, {"2.4", true}, {"3", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        setLevel("Low");
        KeyFileDialog* d = openDialog();
        ASSERT_NE(d, nullptr);
        keyFileField(d)->setText(keyPath);
        keyLengthField(d)->setText(QLatin1String(c.length));
        const QStringList logBefore = h.logLines();
        if (c.refused) {
            h.ui.expectCritical(QStringLiteral("The key length must be at least 3 bytes."));
        }
        click(dialogButton(d, "cmdUse"));
        EXPECT_EQ(modeOn(), !c.refused);
        // A refused length keeps the dialog open, while an accepted one hides it.
        EXPECT_EQ(d->isVisible(), c.refused);
        EXPECT_EQ(w().session().currentLevel(), c.refused ? QStringLiteral("Low") : QStringLiteral("High"));
        if (c.refused) {
            EXPECT_EQ(h.ui.shown().value(h.ui.shown().size() - 1),
                      QStringLiteral(" | The key length must be at least 3 bytes."));
            EXPECT_TRUE(w().session().keyFilePath().isEmpty());
            EXPECT_EQ(h.logLines(), logBefore);
            EXPECT_TRUE(idleTimerOf(w()).isActive());
        }
    }
}

// Use with the name field empty switches an active mode off, keeps the dialog open and plays no
// sound.
TEST_F(KeyFile, UseWithNoNameSwitchesTheModeOffAndKeepsTheDialogOpen) {
    useKeyFile(keyPath, QStringLiteral("100"));
    ASSERT_TRUE(modeOn());
    KeyFileDialog* d = dialog();
    d->show();
    keyFileField(d)->clear();
    h.sounds.played.clear();
    click(dialogButton(d, "cmdUse"));
    EXPECT_FALSE(modeOn());
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(h.sounds.played.empty());
}

// Open fills the name from the file dialog and sets both the length and the size label to the
// file's 4096 bytes, with two Button sounds, and does not switch the mode on.
TEST_F(KeyFile, OpenFillsNameLengthAndSizeAndResetEmptiesThem) {
    KeyFileDialog* d = openDialog();
    ASSERT_NE(d, nullptr);
    h.sounds.played.clear();
    h.ui.expectOpenFile(keyPath);
    click(dialogButton(d, "cmdOpen"));
    EXPECT_EQ(keyFileField(d)->text(), keyPath);
    EXPECT_EQ(keyLengthField(d)->text(), QStringLiteral("4096"));
    EXPECT_EQ(keySizeLabel(d)->text(), QStringLiteral("4096"));
    EXPECT_EQ(h.sounds.played, (std::vector<Sound>{Sound::Button, Sound::Button}));
    EXPECT_FALSE(modeOn());

    // A shorter key than the file is the user's choice.
    keyLengthField(d)->setText(QStringLiteral("8"));
    click(dialogButton(d, "cmdUse"));
    EXPECT_EQ(w().session().keyFileLength(), 8);

    // Use hid the dialog, so it is shown again for Reset.
    d->show();
    click(dialogButton(d, "cmdReset"));
    EXPECT_TRUE(keyFileField(d)->text().isEmpty());
    EXPECT_TRUE(keyLengthField(d)->text().isEmpty());
    EXPECT_TRUE(keySizeLabel(d)->text().isEmpty());
    // Reset touches only the dialog: the key file in use stays.
    EXPECT_TRUE(modeOn());
    EXPECT_EQ(w().session().keyFilePath(), keyPath);

    // A cancelled dialog leaves an empty name and nothing else filled in.
    h.ui.expectOpenFile(QString());
    click(dialogButton(d, "cmdOpen"));
    EXPECT_TRUE(keyFileField(d)->text().isEmpty());
    EXPECT_TRUE(keySizeLabel(d)->text().isEmpty());
}

// keyLengthValue takes the number at the start of the text after leading spaces, rounds it to the
// nearest whole number (12.6 to 13, 12.4 to 12) and ignores text after it; no number gives 0, a
// negative stays negative, and 99999999999 is clamped to the qint32 maximum.
TEST(KeyLengthValue, TakesTheLeadingNumberRounded) {
    const struct {
        const char* text;
        qint32 value;
    } cases[] = {
        {"4096", 4096},
        {" 12.6", 13},
        {"12.4 bytes", 12},
        {"abc", 0},
        {"", 0},
        {"-5", -5},
        {"99999999999", std::numeric_limits<qint32>::max()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keyLengthValue(QLatin1String(c.text)), c.value) << c.text;
    }
}

} // namespace
} // namespace ombrel::test
