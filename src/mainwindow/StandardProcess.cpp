/*
 * Runs the standard process over the selected files. First it checks that no run is going, that
 * files are selected, and that a password or key file is set. Then it walks a copy of the
 * selection: it recognises each file and may ask the type questions, which can raise the level to
 * High. It then loads the file and hands it to ProcessFile with a key request at the current
 * level. Cancelling a question, a failed load or the Stop action ends the whole run; timing is
 * reported once, at the end.
 */
#include "mainwindow/StandardProcess.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include "engine/SecurityLevel.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/LevelChooser.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/PasswordField.h"
#include "mainwindow/ProcessFile.h"
#include "mainwindow/ProcessRun.h"
#include "platform/Ui.h"

namespace ombrel {
namespace {

// Data that is text underneath: worth the whole-file coverage of "High".
const QStringList& highLevelTypes() {
    // Matched by exact, case-sensitive comparison with the recognised extension.
    static const QStringList types = {
        QStringLiteral("doc"),   QStringLiteral("txt"), QStringLiteral("htm"), QStringLiteral("html"),
        QStringLiteral("pl"),    QStringLiteral("wri"), QStringLiteral("wpd"), QStringLiteral("asc"),
        QStringLiteral("rtf"),   QStringLiteral("xls"), QStringLiteral("xlw"), QStringLiteral("mcw"),
        QStringLiteral("ans"),   QStringLiteral("wk1"), QStringLiteral("wk3"), QStringLiteral("wk4"),
        QStringLiteral("class"), QStringLiteral("js"),  QStringLiteral("ini"), QStringLiteral("log"),
        QStringLiteral("xml"),   QStringLiteral("pdf"), QStringLiteral("pz3"), QStringLiteral("car"),
        QStringLiteral("fla"),   QStringLiteral("cgi")};
    return types;
}

// Formats that may or may not hold text, by the product that writes them.
QString productOf(const QString& extension) {
    // Any other extension gives an empty string, which askTypeQuestions reads as no product
    // question.
    if (extension == QLatin1String("pz3")) {
        return QStringLiteral("Poser");
    }
    if (extension == QLatin1String("car")) {
        return QStringLiteral("Carrara");
    }
    if (extension == QLatin1String("fla")) {
        return QStringLiteral("Macromedia Flash");
    }
    return {};
}

} // namespace

StandardProcess::StandardProcess(MainWindow& window, ProcessRun& run, ProcessFile& file)
    : QObject(&window), window_(window), run_(run), file_(file) {
    setObjectName(QStringLiteral("standardProcess"));
}

bool StandardProcess::askHigh() {
    const Answer answer = window_.platform().ui.question(
        QString(),
        QStringLiteral("This type of data must be encripted with High Security Level \r\n"
                       "- Click Yes to Automatically Switch to High Security Level -"),
        Buttons::YesNoCancel);
    // No and Cancel both count as a refusal, which stops the run.
    if (answer != Answer::Yes) {
        return false;
    }
    window_.state().currentLevel = Level::High;
    window_.levelChooser()->setText(Level::High);
    return true;
}

// The three product types are also in highLevelTypes, so they reach the High question below
// whatever was answered here. Example for "pz3": answering No, then Yes to the text question, asks
// about High. If that is accepted, High is asked again below.
bool StandardProcess::askTypeQuestions(const QString& extension) {
    Ui& ui = window_.platform().ui;
    const QString product = productOf(extension);
    if (!product.isEmpty()) {
        const bool productData =
            ui.question(QString(), QStringLiteral("Is this a ") + product + QStringLiteral(" data file?"),
                        Buttons::YesNo) == Answer::Yes;
        if (!productData &&
            ui.question(QString(), QStringLiteral("Is this a text type data file?"), Buttons::YesNo) ==
                Answer::Yes &&
            !askHigh()) {
            return false;
        }
    }
    // The level is not looked at again: such a file can be asked a second time.
    if (highLevelTypes().contains(extension) && !askHigh()) {
        return false;
    }
    return true;
}

void StandardProcess::run() {
    if (run_.running()) {
        return; // one run at a time: the state belongs to the run in progress
    }
    WindowState& state = window_.state();
    MainActions& actions = window_.actions();
    if (state.selectedFiles.isEmpty()) {
        // With nothing selected, the process commands are switched off instead of running.
        actions.setProcessEnabled(false);
        return;
    }
    if (window_.passwordField()->isEmpty() && !actions.keyFile->isChecked()) {
        window_.platform().ui.information(QString(), QStringLiteral("Please enter a password"));
        window_.passwordField()->edit()->setFocus();
        return;
    }

    run_.begin();
    window_.logStatus(QStringLiteral("Selected: ") + QString::number(state.selectedFiles.size()) +
                      QStringLiteral(" file(s)"));
    window_.logStatus(QStringLiteral("-------------------"));
    window_.logStatus(QStringLiteral(" "));

    // The selection may change while the engine lets the window run; the run keeps its list.
    const QStringList files = state.selectedFiles;
    QString lastFile;
    for (const QString& path : files) {
        state.currentFile = path;
        window_.logStatus(QStringLiteral("Processing: ") + path);
        window_.recognise(path);
        // When the level text is not recognised, the type questions are asked.
        const auto level = levelFromText(state.currentLevel);
        if (!state.currentIsProtected && !(level && raisesNoTypeQuestions(*level)) &&
            !askTypeQuestions(state.currentExt)) {
            // A refused question ends the run through stopWithoutFinish rather than finish.
            run_.stopWithoutFinish();
            return;
        }
        const SourceLoad load = loadCurrentFile(path, state.live.effectiveDefExt());
        // Unlike the share run, one file that fails to load or loads empty ends the whole run.
        if (!load.ok() || load.value().size == 0) {
            window_.logStatus(QStringLiteral("Failed to open file"));
            run_.finish();
            return;
        }
        state.fileDate = load.value().fileDate;
        window_.idleTimer().markActivity();
        window_.idleTimer().stop();
        run_.startTiming();
        // The Stop mark is read after the file is loaded and before it is processed. It is cleared
        // so that the next run does not stop at once.
        if (actions.stop->isChecked()) {
            actions.stop->setChecked(false);
            window_.logStatus(QStringLiteral("Aborted by user"));
            run_.finish();
            return;
        }
        window_.percentLabel()->show();
        // The level may have been raised to High by a question above, and later files keep that
        // raised level.
        file_.process(load.value(), run_.keyRequest(state.currentLevel, false));
        lastFile = path;
    }
    // A "+" after the level shows that the key file took part.
    const QString levelText =
        state.currentLevel + (actions.keyFile->isChecked() ? QStringLiteral("+") : QString());
    // A single report for the whole run, naming the last file processed.
    run_.reportTiming(lastFile, run_.elapsedSeconds(), levelText);
    run_.finish();
}

} // namespace ombrel
