#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include "support/TempHome.h"

using namespace ombrel::test;

namespace {

const QString kExecutable = QStringLiteral(OMBREL_EXECUTABLE);
const QString kModule = QStringLiteral(OMBREL_WINDOW_MODULE);
const QString kModuleName = QFileInfo(kModule).fileName();

// A copy of the executable in a folder of its own, with the module, a stand-in or nothing
// beside it or where an install puts it.
class CopiedProgram {
public:
    CopiedProgram() {
        QDir().mkpath(bin());
        EXPECT_TRUE(QFile::copy(kExecutable, executable()));
    }
    QString bin() const { return dir_.path() + QStringLiteral("/bin"); }
    QString executable() const { return bin() + QStringLiteral("/ombrel"); }
    QString beside() const { return bin() + QLatin1Char('/') + kModuleName; }
    QString installed() const {
        return QDir::cleanPath(bin() + QStringLiteral("/" OMBREL_MODULE_FROM_BIN "/") + kModuleName);
    }
    // Puts a copy of file at place, making its folder.
    static void put(const QString& file, const QString& place) {
        QDir().mkpath(QFileInfo(place).absolutePath());
        ASSERT_TRUE(QFile::copy(file, place)) << place.toStdString();
    }

private:
    QTemporaryDir dir_;
};

// Starts the program without arguments, as a desktop launcher does, with a fresh home.
void startWindow(QProcess& process, const QString& executable, const TempHome& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.work());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(executable, {});
}

QString storeFile(const TempHome& home) {
    return home.configHome() + QStringLiteral("/Harnwick /Ombrel.ini");
}

// The store as a window that was closed cleanly leaves it.
void markClosed(const TempHome& home) {
    writeFile(storeFile(home), "[Ombrel]\nSafeClose=1\n");
}

// Only the window resets the clean-close mark, at its start, before the About screen.
bool startMarked(const TempHome& home) {
    const QSettings store(storeFile(home), QSettings::IniFormat);
    return store.value(QStringLiteral("Ombrel/SafeClose")).toString() == QStringLiteral("0");
}

} // namespace

// Without arguments the program loads the window from its module, beside the executable in
// the build tree or where an install puts it: the window starts (it resets the clean-close
// mark and makes the program's folders) and stays open on its About screen until it is killed.
TEST(WindowModule, StartsTheWindowFromBesideOrFromTheInstallFolder) {
    CopiedProgram installedCopy;
    CopiedProgram::put(kModule, installedCopy.installed());
    const struct {
        const char* name;
        QString executable;
    } cases[] = {{"build tree", kExecutable}, {"install layout", installedCopy.executable()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempHome home;
        markClosed(home);
        QProcess process;
        startWindow(process, c.executable, home);
        ASSERT_TRUE(process.waitForStarted());
        for (int waited = 0; !startMarked(home) && waited < 60000; waited += 100) {
            if (process.waitForFinished(100)) {
                break;
            }
        }
        const bool marked = startMarked(home);
        // The About screen waits for the user.
        const bool stillOpen = !process.waitForFinished(1000);
        if (stillOpen) {
            process.kill();
            process.waitForFinished();
        }
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        EXPECT_TRUE(marked) << err.toStdString();
        EXPECT_TRUE(stillOpen) << "exit code " << process.exitCode() << ": " << err.toStdString();
        EXPECT_FALSE(err.contains(QStringLiteral("cannot start the window"))) << err.toStdString();
        for (const char* folder : {"Data", "UData", "temp", "Config"}) {
            EXPECT_TRUE(QFileInfo(home.root() + QLatin1Char('/') + QLatin1String(folder)).isDir()) << folder;
        }
    }
}

// A module that is missing, is no library, lacks the window's entry or needs what no library
// has ends the program with one line on standard error that names where it looked, and status
// 1; never a crash.
TEST(WindowModule, MissingOrBrokenModuleIsReported) {
    enum class Put { Nothing, Text, Module };
    const struct {
        const char* name;
        Put put;
        QString module; // the stand-in put at the place
        bool atInstallPlace;
        QString says; // besides the module's place(s)
    } cases[] = {
        {"no module", Put::Nothing, {}, false, QStringLiteral("its module is neither at ")},
        {"not a library beside", Put::Text, {}, false, {}},
        {"not a library where installed", Put::Text, {}, true, {}},
        {"no entry", Put::Module, QStringLiteral(OMBREL_MODULE_WITHOUT_ENTRY), false,
         QStringLiteral("ombrel_run_window")},
        // Reported on loading, not by the dynamic loader once the entry runs.
        {"missing symbol", Put::Module, QStringLiteral(OMBREL_MODULE_WITH_MISSING_SYMBOL), false,
         QStringLiteral("ombrel_missing_function")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempHome home;
        CopiedProgram copy;
        const QString place = c.atInstallPlace ? copy.installed() : copy.beside();
        if (c.put == Put::Text) {
            writeFile(place, "not a library\n");
        } else if (c.put == Put::Module) {
            CopiedProgram::put(c.module, place);
        }
        markClosed(home);
        QProcess process;
        startWindow(process, copy.executable(), home);
        ASSERT_TRUE(process.waitForFinished(30000));
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 1) << err.toStdString();
        EXPECT_TRUE(err.startsWith(QStringLiteral("ombrel: cannot start the window: "))) << err.toStdString();
        EXPECT_EQ(err.count(QLatin1Char('\n')), 1) << err.toStdString();
        EXPECT_TRUE(err.contains(c.says)) << err.toStdString();
        if (c.put == Put::Nothing) {
            EXPECT_TRUE(err.contains(copy.beside()) && err.contains(copy.installed())) << err.toStdString();
        } else {
            EXPECT_TRUE(err.contains(place)) << err.toStdString();
        }
        EXPECT_FALSE(startMarked(home));
    }
}
