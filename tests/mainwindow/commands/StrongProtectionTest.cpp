// The option "Strong protection" through the real window: stored at once, followed by every
// protect, and a strong file that does not prove itself refused with its own message.
#include "ProcessTestSupport.h"
#include "mainwindow/infobox/InfoBox.h"
#include "settings/SettingsTable.h"

namespace ombrel::test {
namespace {

const QString kPassword = QStringLiteral("secret");

// Turning the option on is checked in four places at once: the menu mark, the info box indicator,
// the stored setting and the log line. The protect that follows then has to produce exactly one
// file ending in .zsf.
TEST(StrongProtection, TheOptionIsStoredAndTheNextProtectSeals) {
    ProcessHarness h;
    h.file(QStringLiteral("tax.pdf"), "tax papers");
    MainWindow& w = h.startWith(kPassword);
    QAction* option = h.action("mnuStrongProtection");
    EXPECT_FALSE(option->isChecked());
    EXPECT_FALSE(infoBoxOf(w)->indicator(Indicator::StrongProtection));
    h.trigger("mnuStrongProtection");
    EXPECT_TRUE(option->isChecked());
    EXPECT_TRUE(infoBoxOf(w)->indicator(Indicator::StrongProtection));
    // The setting is written as soon as the option is flipped, before any protect runs.
    EXPECT_TRUE(h.store->value(Setting::StrongProtection));
    EXPECT_TRUE(h.logLines().contains(QStringLiteral("Strong protection set to ON")));

    h.select({"tax.pdf"});
    h.trigger("mnuEncrypth");
    const QStringList data = h.dataFiles();
    ASSERT_EQ(data.size(), 1);
    EXPECT_TRUE(data.first().endsWith(QStringLiteral(".zsf")));
    // The level plays no part in a strong file.
    EXPECT_EQ(
        h.restoredBytes(h.folders.data() + QLatin1Char('/') + data.first(), kPassword, QStringLiteral("Low")),
        QByteArray("tax papers"));

    // The second trigger turns the option off, and the same three places follow it back: the
    // store, the log line and the indicator.
    h.trigger("mnuStrongProtection");
    EXPECT_FALSE(h.store->value(Setting::StrongProtection));
    EXPECT_TRUE(h.logLines().contains(QStringLiteral("Strong protection set to OFF")));
    EXPECT_FALSE(infoBoxOf(w)->indicator(Indicator::StrongProtection));
}

// The setting is saved before the window starts, so the mark has to come from the store when the
// window is built.
TEST(StrongProtection, TheStoredOptionIsTickedAtStart) {
    ProcessHarness h;
    h.store->save(Setting::StrongProtection, true);
    h.startWith(kPassword);
    EXPECT_TRUE(h.action("mnuStrongProtection")->isChecked());
}

// Three files are set up: a classic .zor sealed while the option is off, a strong .zsf sealed
// after the option is saved on, and a copy of that .zsf with its last byte removed.
TEST(StrongProtection, AFileThatDoesNotProveItselfIsRefusedWithItsReason) {
    ProcessHarness h;
    const QString classic = h.protectedFile(QStringLiteral("old.zor"), "classic content", kPassword,
                                            QStringLiteral("High"), QStringLiteral("old.txt"));
    h.store->save(Setting::StrongProtection, true);
    const QString sealed = h.protectedFile(QStringLiteral("passport.zsf"), "scan", kPassword);
    QByteArray cut = readFile(sealed);
    // Dropping one byte makes the file end early, so it must be refused as incomplete rather than
    // as a wrong key.
    cut.chop(1);
    h.file(QStringLiteral("cut.zsf"), cut);

    // The window starts with a wrong password, so the intact strong file fails its proof on the
    // key.
    MainWindow& w = h.startWith(QStringLiteral("not the password"));
    h.select({"passport.zsf"});
    h.ui.expectInformation(QStringLiteral("Wrong password or key file, or the file was changed"));
    h.trigger("mnuEncrypth");
    EXPECT_EQ(h.ui.lastTitle(), QStringLiteral("Invalid File"));

    // With the right password in place, the cut file can only fail because it is short. After the
    // refusal, none of the three folders may hold anything left behind.
    passwordEditOf(w)->setText(kPassword);
    h.select({"cut.zsf"});
    h.ui.expectInformation(QStringLiteral("The file is incomplete"));
    h.trigger("mnuEncrypth");
    EXPECT_TRUE(h.udataFiles().isEmpty());
    EXPECT_TRUE(h.tempFiles().isEmpty());
    EXPECT_TRUE(h.dataFiles().isEmpty());

    // With the option on, a classic file still opens as it always did.
    h.select({"old.zor"});
    // The option stays on, yet the classic file still opens into the view copy, and the original
    // .zor is left where it was.
    h.trigger("mnuEncrypth");
    EXPECT_EQ(readFile(h.folders.viewCopy()), QByteArray("classic content"));
    EXPECT_TRUE(QFile::exists(classic));
}

} // namespace
} // namespace ombrel::test
