#pragma once

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>

#include "WindowHarness.h"
#include "engine/ProtectEngine.h"
#include "engine/RestoreEngine.h"
#include "mainwindow/commands/ProcessRun.h"
#include "mainwindow/controls/LevelChooser.h"
#include "mainwindow/controls/PasswordField.h"
#include "platform/SystemClock.h"
#include "settings/ProgramFolders.h"

namespace ombrel::test {

// The window harness with what the process tests share: protected fixtures made by the
// engine, the password and level, and the files that ended up in Data and UData.
struct ProcessHarness : WindowHarness {
    ProgramFolders folders = ProgramFolders::fromEnvironment();

    MainWindow& startWith(const QString& password, const QString& level = QStringLiteral("High")) {
        MainWindow& w = start();
        passwordEditOf(w)->setText(password);
        setLevel(level);
        h_clearLog();
        return w;
    }
    void setLevel(const QString& level) { window->session().setCurrentLevel(level); }
    void h_clearLog() { action("mnuClearInfoBox")->trigger(); }

    // A protected file named name in the work folder, made from bytes by the engine.
    QString protectedFile(const QString& name, const QByteArray& bytes, const QString& password,
                          const QString& level = QStringLiteral("High"), const QString& sourceName = {}) {
        const QString source =
            writeFile(home.root() + QStringLiteral("/scratch/") +
                          (sourceName.isEmpty() ? QStringLiteral("source.txt") : sourceName),
                      bytes);
        const SourceLoad load = loadCurrentFile(source, QStringLiteral("zor"));
        EXPECT_TRUE(load.ok());
        ProtectRequest request;
        request.source = load.value();
        request.key.password = password;
        request.key.level = levelFromText(level).value();
        SilentProgress quiet;
        const OperationResult result = protectCurrentFile(request, folders, *store, quiet, SystemClock());
        EXPECT_TRUE(result.done()) << result.error.toStdString();
        const QString target = work(name);
        // Moved, not copied: the key depends on the file's date.
        EXPECT_TRUE(QFile::rename(result.outputPath, target));
        QFile::remove(source);
        return target;
    }

    void select(std::initializer_list<const char*> entries) {
        for (const char* entry : entries) {
            clickEntry(QString::fromUtf8(entry));
        }
    }

    QStringList filesIn(const QString& folder) const {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QStringList dataFiles() const { return filesIn(folders.data()); }
    QStringList udataFiles() const { return filesIn(folders.udata()); }
    QStringList tempFiles() const { return filesIn(folders.temp()); }

    // The log with the time estimate's figures, which depend on the machine, left out.
    QStringList steadyLog() const {
        QStringList lines = logLines();
        static const QRegularExpression eta(QStringLiteral("^ETA: \\d+:\\d+:\\d+$"));
        lines.replaceInStrings(eta, QStringLiteral("ETA: *"));
        return lines;
    }

    // Restores a protected file with the engine alone, for checking what the window wrote.
    QByteArray restoredBytes(const QString& path, const QString& password, const QString& level,
                             bool shareFormat = false) {
        const SourceLoad load = loadCurrentFile(path, QStringLiteral("zor"));
        RestoreRequest request;
        request.source = load.value();
        request.key.password = password;
        request.key.level = levelFromText(level).value();
        request.key.shareFormat = shareFormat;
        const QString target = home.root() + QStringLiteral("/check.out");
        QFile::remove(target);
        request.chooseTarget = [&](const QString&) { return target; };
        SilentProgress quiet;
        const OperationResult result = restoreCurrentFile(request, quiet, SystemClock());
        EXPECT_TRUE(result.done()) << path.toStdString();
        return readFile(target);
    }

    ProcessRun* run() const { return window->findChild<ProcessRun*>(QStringLiteral("processRun")); }
};

} // namespace ombrel::test
