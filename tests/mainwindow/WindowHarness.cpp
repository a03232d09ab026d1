/*
 * Drives a real MainWindow over a temporary home, with scripted dialogs and a recording shell,
 * sound player and clock, the way a user would. The constructor prepares the program folders and
 * settings and points StartupFolder at the work folder. start() then builds, loads and shows the
 * window, and restart() ends it and repeats the preparation over a freshly read store. The other
 * helpers find parts by type or object name, fire menu entries and toolbar buttons, and read back
 * the info box log, the Batch list and its selection.
 */
#include "WindowHarness.h"

#include <QListWidget>
#include <QTest>
#include <QToolButton>

#include "mainwindow/Startup.h"
#include "mainwindow/browser/BatchList.h"
#include "mainwindow/browser/SidePanel.h"
#include "mainwindow/controls/MainToolbar.h"
#include "mainwindow/infobox/InfoBox.h"
#include "platform/Platform.h"

namespace ombrel::test {

WindowHarness::WindowHarness() {
    // Prepared once per harness, so each test begins with the first-run defaults and a browser
    // that opens in work().
    prepareStart(*store, ProgramFolders::fromEnvironment(), ui);
    store->save(QStringLiteral("StartupFolder"), home.work());
}

WindowHarness::~WindowHarness() {
    // The window goes first, inside the destructor body, while the store and the fakes it was
    // built with still exist.
    window.reset();
}

MainWindow& WindowHarness::start() {
    window = std::make_unique<MainWindow>(Platform{ui, shell, sounds, clock},
                                          ProgramFolders::fromEnvironment(), *store);
    // A load result of 0 means every start step ran without failing.
    EXPECT_EQ(window->load(), 0);
    window->show();
    // Waiting for exposure lets the later focus, key and mouse events reach a window that is
    // really on screen.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return *window;
}

MainWindow& WindowHarness::restart() {
    window->close();
    EXPECT_TRUE(window->hasEnded());
    window.reset();
    // A new SettingsStore reads the settings file as the ended window left it, which is what a
    // next program run would see.
    store = std::make_unique<SettingsStore>();
    prepareStart(*store, ProgramFolders::fromEnvironment(), ui);
    return start();
}

QAction* WindowHarness::action(const char* name) const {
    QAction* found = window->findChild<QAction*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void WindowHarness::trigger(const char* name) const {
    QAction* found = window->findChild<QAction*>(QLatin1String(name));
    ASSERT_NE(found, nullptr) << name;
    // ASSERT in a void function returns at once, so a missing or disabled entry is never
    // triggered.
    ASSERT_TRUE(found->isEnabled()) << name << " is disabled";
    found->trigger();
}

QString WindowHarness::file(const QString& name, const QByteArray& bytes) {
    return writeFile(work(name), bytes);
}

QStringList WindowHarness::logLines() const {
    QString text = infoBoxOf(*window)->text();
    // Each log line ends in "\r\n", so the last one is chopped before splitting, or split would
    // add an empty last item: "a\r\nb\r\n" becomes "a\r\nb" and then {"a", "b"}.
    EXPECT_TRUE(text.isEmpty() || text.endsWith(QStringLiteral("\r\n")));
    text.chop(2);
    return text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
}

QStringList WindowHarness::batchNames() const {
    QStringList names;
    const BatchList* list = batchListOf(*window);
    for (int row = 0; row < list->count(); ++row) {
        names << list->item(row)->text();
    }
    return names;
}

QStringList WindowHarness::selectedBatchNames() const {
    return batchListOf(*window)->selectedNamesTopDown();
}

void WindowHarness::clickEntry(const QString& name) {
    BatchList* list = batchListOf(*window);
    const QList<QListWidgetItem*> items = list->findItems(name, Qt::MatchExactly);
    ASSERT_FALSE(items.isEmpty()) << name.toStdString();
    // Scrolled into view first so the item's visual rect lies inside the viewport where the click
    // lands.
    list->scrollToItem(items.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
}

void WindowHarness::clickToolbar(const QString& key) {
    auto* button = qobject_cast<QToolButton*>(toolbarOf(*window)->widgetFor(key));
    ASSERT_NE(button, nullptr) << key.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace ombrel::test
