/*
 * Builds the application from its folders, settings store and message-box UI, and exits with code
 * 1 if start-up preparation fails. It then creates the shell, sounds, clock and main window. The
 * About screen comes first. Its first Continue loads the window, opens the given files and shows
 * the window; later Continues only hide the screen.
 */
#include "mainwindow/RunWindow.h"
#include "platform/SystemClock.h"

#include <QAction>
#include <QApplication>

#include "mainwindow/MainWindow.h"
#include "mainwindow/Startup.h"
#include "mainwindow/dialogs/AboutScreen.h"
#include "platform/gui/DesktopShell.h"
#include "platform/gui/MessageBoxUi.h"
#include "platform/gui/WaveSounds.h"
#include "settings/ProgramFolders.h"
#include "settings/SettingsStore.h"

namespace ombrel {
namespace {

const QString kVersion = QStringLiteral(OMBREL_VERSION);

// Maps each sound to a wave file under the program's assets.
std::map<Sound, QString> soundFiles(const ProgramFolders& folders) {
    return {{Sound::Done, folders.asset(QStringLiteral("/sounds/s1.wav"))},
            {Sound::Button, folders.asset(QStringLiteral("/sounds/s00.wav"))},
            {Sound::Toggle, folders.asset(QStringLiteral("/sounds/s0.wav"))},
            {Sound::Delete, folders.asset(QStringLiteral("/sounds/s3.wav"))}};
}

} // namespace

int runWindow(int argc, char** argv, const QStringList& files) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ombrel"));
    QApplication::setApplicationVersion(kVersion);

    const ProgramFolders folders = ProgramFolders::fromEnvironment();
    SettingsStore store;
    MessageBoxUi ui;
    if (!prepareStart(store, folders, ui)) {
        return 1;
    }
    DesktopShell shell;
    WaveSounds sounds(soundFiles(folders));
    SystemClock clock;
    MainWindow window(Platform{ui, shell, sounds, clock}, folders, store);
    // Message boxes are parented to the main window once that window exists.
    ui.setParent(&window);

    AboutScreen about;
    bool started = false;
    // The lambda captures locals by reference; they outlive it because exec() runs inside this
    // function.
    QObject::connect(&about, &AboutScreen::continued, &window, [&] {
        about.hide();
        if (started) {
            return; // shown again from Help > About
        }
        started = true;
        // A nonzero load result ends the event loop with exit code 1, and the window is never
        // shown.
        if (window.load() != 0) {
            QCoreApplication::exit(1);
            return;
        }
        window.openFiles(files);
        window.show();
    });
    QObject::connect(&window, &MainWindow::aboutRequested, &about, &QWidget::show);
    about.show();
    // The event loop's exit code becomes the return value.
    return QApplication::exec();
}

} // namespace ombrel
