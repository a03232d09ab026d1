#pragma once

#include <initializer_list>
#include <memory>

#include <gtest/gtest.h>

#include <QAction>
#include <QString>
#include <QStringList>

#include "mainwindow/MainWindow.h"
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
    QAction* action(const char* name) const;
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
