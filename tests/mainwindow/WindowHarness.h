#pragma once

#include <initializer_list>
#include <memory>

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include "mainwindow/IdleTimer.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/Session.h"
#include "mainwindow/WindowProgress.h"
#include "mainwindow/browser/BatchList.h"
#include "mainwindow/browser/Browser.h"
#include "mainwindow/browser/HistoryMenus.h"
#include "mainwindow/controls/LevelChooser.h"
#include "mainwindow/controls/MainToolbar.h"
#include "mainwindow/controls/PasswordField.h"
#include "mainwindow/controls/StatusLight.h"
#include "mainwindow/infobox/InfoBox.h"
#include "settings/SettingsStore.h"
#include "support/FakeClock.h"
#include "support/FakeUi.h"
#include "support/TempHome.h"

namespace ombrel::test {

// A list of texts written as plain literals.
inline QStringList names(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts) {
        list << QString::fromUtf8(text);
    }
    return list;
}

// The window's parts, found the way a user finds them: by what they are and their names.
template <typename T> T* partOf(const MainWindow& w, const char* name = nullptr) {
    T* found = name == nullptr ? w.findChild<T*>() : w.findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << (name == nullptr ? "part" : name);
    return found;
}
inline MainToolbar* toolbarOf(const MainWindow& w) {
    return partOf<MainToolbar>(w);
}
inline InfoBox* infoBoxOf(const MainWindow& w) {
    return partOf<InfoBox>(w);
}
inline QMdiSubWindow* infoBoxWindowOf(const MainWindow& w) {
    return partOf<QMdiSubWindow>(w, "infoBoxWindow");
}
inline IdleTimer& idleTimerOf(const MainWindow& w) {
    return *partOf<IdleTimer>(w);
}
inline PasswordField* passwordFieldOf(const MainWindow& w) {
    return partOf<PasswordField>(w);
}
inline QLineEdit* passwordEditOf(const MainWindow& w) {
    return partOf<QLineEdit>(w, "txtPassword");
}
inline LevelChooser* levelChooserOf(const MainWindow& w) {
    return partOf<LevelChooser>(w);
}
inline StatusLight* statusLightOf(const MainWindow& w) {
    return partOf<StatusLight>(w);
}
inline QMdiArea* childAreaOf(const MainWindow& w) {
    return partOf<QMdiArea>(w, "mdiArea");
}
inline const PathHistory& pathHistoryOf(const MainWindow& w) {
    return partOf<HistoryMenus>(w)->paths();
}
inline QComboBox* processedListOf(const MainWindow& w) {
    return partOf<QComboBox>(w, "cboProcessed");
}
inline QLabel* percentLabelOf(const MainWindow& w) {
    return partOf<QLabel>(w, "lblPercent");
}
inline QLineEdit* findBoxOf(const MainWindow& w) {
    return partOf<QLineEdit>(w, "txtFind");
}
inline BatchList* batchListOf(const MainWindow& w) {
    return partOf<BatchList>(w);
}
inline QComboBox* fileTypeChooserOf(const MainWindow& w) {
    return partOf<QComboBox>(w, "cboFileTypes");
}
inline WindowProgress& progressOf(const MainWindow& w) {
    return *partOf<WindowProgress>(w);
}

// The key-file dialog's controls.
inline QLineEdit* keyFileField(const QWidget* dialog) {
    return dialog->findChild<QLineEdit*>(QStringLiteral("txtKeyFile"));
}
inline QLineEdit* keyLengthField(const QWidget* dialog) {
    return dialog->findChild<QLineEdit*>(QStringLiteral("txtKeyLength"));
}
inline QLabel* keySizeLabel(const QWidget* dialog) {
    return dialog->findChild<QLabel*>(QStringLiteral("lblKeySize"));
}
inline QPushButton* dialogButton(const QWidget* dialog, const char* name) {
    return dialog->findChild<QPushButton*>(QLatin1String(name));
}

// A real main window in an isolated program folder, with scripted dialogs, recorded
// sounds and a recording shell.
struct WindowHarness {
    TempHome home;
    FakeUi ui;
    RecordingSounds sounds;
    FakeClock clock;
    RecordingShell shell;
    std::unique_ptr<SettingsStore> store = std::make_unique<SettingsStore>();
    std::unique_ptr<MainWindow> window;

    WindowHarness();
    ~WindowHarness();

    // Makes the window, runs its load and shows it; the browser starts in work().
    MainWindow& start();
    // Ends the window in order, then starts a new one over the same program folder and the
    // settings file read afresh, as the next run of the program would.
    MainWindow& restart();
    QAction* action(const char* name) const;
    // A user's click on a menu entry: fails when the entry is missing or disabled, since a
    // disabled entry does nothing and a test of "nothing happened" would pass for nothing.
    void trigger(const char* name) const;
    template <typename T> T* widget(const char* name) const {
        T* found = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // A file in the work folder; returns its path.
    QString file(const QString& name, const QByteArray& bytes = "data");
    QString work(const QString& name = {}) const {
        return name.isEmpty() ? home.work() : home.work() + QLatin1Char('/') + name;
    }

    QString work(const char* name) const { return work(QString::fromUtf8(name)); }

    QStringList logLines() const;
    QStringList batchNames() const;
    QStringList selectedBatchNames() const;
    // A left click on the Batch entry with this text.
    void clickEntry(const QString& name);
    void clickToolbar(const QString& key);
};

} // namespace ombrel::test
