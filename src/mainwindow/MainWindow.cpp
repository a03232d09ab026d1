/*
 * Builds the main window and ties its parts together. The constructor makes the session, progress,
 * action set and idle timer, and lays out the widgets. It then creates the browser and a
 * CommandContext through which the commands reach the shared objects, and binds session and
 * progress signals to the widgets. load runs the startup steps in a fixed order and reports the
 * first one that throws. Closing goes through closeEvent, which defers while a run is under way
 * and otherwise accepts only once shutdown succeeds or the program has already ended.
 */
#include "mainwindow/MainWindow.h"

#include <exception>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "mainwindow/ActionState.h"
#include "mainwindow/ChildWindowArea.h"
#include "mainwindow/CommandContext.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/Session.h"
#include "mainwindow/UserActivity.h"
#include "mainwindow/WindowProgress.h"
#include "mainwindow/browser/Browser.h"
#include "mainwindow/browser/HistoryMenus.h"
#include "mainwindow/browser/PanelTitle.h"
#include "mainwindow/browser/SidePanel.h"
#include "mainwindow/commands/Shutdown.h"
#include "mainwindow/controls/FindBox.h"
#include "mainwindow/controls/LevelChooser.h"
#include "mainwindow/controls/MainToolbar.h"
#include "mainwindow/controls/PasswordField.h"
#include "mainwindow/controls/StatusLight.h"
#include "mainwindow/controls/Twips.h"
#include "mainwindow/infobox/InfoBoxController.h"
#include "platform/Sounds.h"
#include "platform/Ui.h"
#include "settings/LiveSettings.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"

namespace ombrel {

MainWindow::MainWindow(Platform platform, ProgramFolders folders, SettingsStore& store, QWidget* parent)
    : QMainWindow(parent), platform_(platform), folders_(std::move(folders)), store_(store),
      session_(new Session(this)), progress_(new WindowProgress(session_->runGuard(), this)),
      actions_(new MainActions(this)), idle_(new IdleTimer(*session_, platform_.clock, this)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Ombrel"));
    setAcceptDrops(true);
    // Widgets come first: ChildWindowArea needs mdi_, Browser needs side_, and the context needs
    // password_ and find_.
    buildWidgets();

    childWindows_ = new ChildWindowArea(*mdi_, this);
    history_ = new HistoryMenus(*actions_, folders_, this);
    browser_ = new Browser(
        {*session_, *side_, *history_, *actions_, platform_, *progress_, *childWindows_, *idle_, folders_},
        this);
    context_.reset(new CommandContext{*session_, platform_, *actions_, *progress_, *childWindows_, *browser_,
                                      *password_, *idle_, *find_, folders_, store_, this});
    // The commands must exist before bindViews, which connects to commands_.shutdown and
    // commands_.infoBox.
    commands_ = buildCommands(*context_, *history_);
    actionState_ = new ActionState(*session_, *actions_, *toolbar_, this);
    new UserActivity(*idle_, this);
    // From here on, each dialog wait is reported to the idle timer; the destructor takes this
    // listener off again.
    platform_.ui.dialogs().setListener(idle_);
    bindViews();

    // Both side panel sections start shown.
    actions_->myComputer->setChecked(true);
    actions_->batchWindow->setChecked(true);
    sizeForToolbar();
}

void MainWindow::sizeForToolbar() {
    // Wide enough for the whole toolbar, so that no button hides behind its extension
    // arrow, as far as the screen allows.
    const QRect room = screen() != nullptr ? screen()->availableGeometry() : QRect(0, 0, 1 << 14, 1 << 14);
    // A toolbar hint of 1400 pixels asks for at least 1416, which a 1280-pixel-wide screen cuts to
    // 1280.
    const int width = qMax(twipsToPixels(12000, this), toolbar_->sizeHint().width() + 16);
    resize(qMin(width, room.width()), qMin(twipsToPixels(8400, this), room.height()));
}

MainWindow::~MainWindow() {
    // The listener comes off before the idle timer, a child deleted after this body, so the
    // dialogs keep no pointer to a deleted timer.
    platform_.ui.dialogs().setListener(nullptr);
    // Focus moves while the widgets go; nothing of this window may hear of it any more.
    disconnect(qApp, nullptr, this, nullptr);
    // MainActions is a plain struct, so this frees only the holder; its actions and menus are
    // children of the window and go with it.
    delete actions_;
}

void MainWindow::buildWidgets() {
    password_ = new PasswordField;
    auto* levelSlot = new QWidget;
    levelSlot->setObjectName(QStringLiteral("fraLevel"));
    level_ = new LevelChooser(levelSlot);
    level_->setText(session_->currentLevel());
    light_ = new StatusLight(levelSlot);
    // The level chooser and the status light share one slot widget, which the toolbar takes whole
    // together with the password field.
    auto* levelRow = new QHBoxLayout(levelSlot);
    levelRow->setContentsMargins(4, 0, 4, 0);
    levelRow->addWidget(level_, 1);
    levelRow->addWidget(light_);
    toolbar_ = new MainToolbar(*actions_, password_, levelSlot, this);
    addToolBar(toolbar_);

    side_ = new SidePanel;
    side_->fillDrives();
    mdi_ = new QMdiArea;
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    auto* split = new QSplitter(Qt::Horizontal);
    split->setObjectName(QStringLiteral("splWidth"));
    split->addWidget(side_);
    split->addWidget(mdi_);
    // The stretch factor gives any extra width to the child-window area, and the side panel starts
    // at a third of the 12000-twip split.
    split->setStretchFactor(1, 1);
    split->setSizes({twipsToPixels(4000, this), twipsToPixels(8000, this)});

    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(split, 1);
    column->addWidget(buildBottomRow());
    setCentralWidget(central);

    // Pointer moves over these reach UserActivity without a button held.
    for (QWidget* w :
         {static_cast<QWidget*>(this), static_cast<QWidget*>(side_), static_cast<QWidget*>(toolbar_)}) {
        w->setMouseTracking(true);
    }
}

QWidget* MainWindow::buildBottomRow() {
    auto* bottom = new QWidget;
    bottom->setObjectName(QStringLiteral("fraFind"));
    findBox_ = new QLineEdit(bottom);
    findBox_->setObjectName(QStringLiteral("txtFind"));
    findBox_->setPlaceholderText(QStringLiteral("File name to find"));
    findButton_ = new QPushButton(QStringLiteral("&Find"), bottom);
    findButton_->setObjectName(QStringLiteral("cmdFind"));
    find_ = new FindBox(*findBox_, *findButton_, this);
    processed_ = new QComboBox(bottom);
    processed_->setObjectName(QStringLiteral("cboProcessed"));
    processed_->addItem(QStringLiteral("Last File Processed"));
    // The first combo item is a fixed caption; bindViews appends each processed file below it.
    processed_->setMinimumContentsLength(24);
    progressBar_ = new QProgressBar(bottom);
    progressBar_->setObjectName(QStringLiteral("prgProgress"));
    // The bar runs from 0 to 100 and bindViews bounds each value to that range; the percent label
    // stays hidden until percentShownChanged shows it.
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);
    percent_ = new QLabel(QStringLiteral("0%"), bottom);
    percent_->setObjectName(QStringLiteral("lblPercent"));
    percent_->hide();
    auto* row = new QHBoxLayout(bottom);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(findBox_);
    row->addWidget(findButton_);
    row->addSpacing(12);
    row->addWidget(processed_);
    row->addWidget(progressBar_, 1);
    row->addWidget(percent_);
    return bottom;
}

void MainWindow::bindViews() {
    connect(session_, &Session::levelChanged, level_, &QLabel::setText);
    connect(session_, &Session::lightChanged, light_, &StatusLight::setState);
    connect(session_, &Session::processedFileAdded, processed_,
            [this](const QString& path) { processed_->addItem(path); });
    connect(progress_, &WindowProgress::progressChanged, this, [this](int percent) {
        // Only the bar is bounded: 130 sets the bar to 100 while the label reads "130 %".
        progressBar_->setValue(qBound(0, percent, 100));
        percent_->setText(QString::number(percent) + QStringLiteral(" %"));
    });
    connect(progress_, &WindowProgress::percentShownChanged, percent_, &QWidget::setVisible);
    connect(session_, &Session::monitorStateChanged, side_,
            [this](MonitorState state) { side_->setBrowsingEnabled(state == MonitorState::Idle); });
    connect(&session_->runGuard(), &RunGuard::closeDue, this,
            [this] { QTimer::singleShot(0, this, &QWidget::close); });
    connect(commands_.shutdown, &Shutdown::ending, this, [this] {
        // ended_ lets closeEvent accept without running shutdown a second time.
        ended_ = true;
        findBox_->clear(); // the noise that overwrote the password is not kept anywhere
        processed_->clear();
    });

    connect(level_, &LevelChooser::released, this, &MainWindow::clickLevel);
    connect(password_, &PasswordField::maskToggled, this, [this] {
        platform_.sounds.play(Sound::Toggle);
        idle_->markActivity();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // A null focus target leaves the titles alone. Focus on the password field, the
        // processed-files list, the info box or a window that carries kDimsPanelTitles clears the
        // active side panel title.
        const bool elsewhere =
            now != nullptr &&
            (password_->holdsFocus(now) || processed_ == now || processed_->isAncestorOf(now) ||
             commands_.infoBox->holdsFocus(now) || now->window()->property(kDimsPanelTitles).toBool());
        if (elsewhere) {
            side_->setActiveTitle(SidePanel::Title::None);
        }
    });
    // The toolbar's own press adds the click sound, before the button's command runs.
    connect(toolbar_, &MainToolbar::buttonClicked, this, [this] {
        // The pause keeps the timer off during the sound and, on leaving, restarts it with the
        // activity noted.
        IdlePause pause(*idle_);
        platform_.sounds.play(Sound::Toggle);
    });
    connect(actions_->exit, &QAction::triggered, this, &MainWindow::exitCommand);
    connect(actions_->about, &QAction::triggered, this, &MainWindow::aboutRequested);
}

int MainWindow::load(const StepProbe& probe) {
    // The steps run in this order, and the idle timer starts only in the last one, so it runs only
    // after every earlier step succeeded.
    const std::function<void()> steps[] = {
        [this] {
            const QString last = history_->loadRecentFiles();
            if (!last.isEmpty()) {
                session_->setCurrentFile(last);
            }
        },
        [this] { applySettings(); },
        [this] { commands_.infoBox->placeAtStart(); },
        [this] { actions_->infoBox->setChecked(true); },
        [this] {
            idle_->markActivity();
            idle_->start();
        },
    };
    int step = 0;
    try {
        for (const auto& run : steps) {
            ++step;
            if (probe) {
                // The probe, when set, hears each step number, counting from 1, just before that
                // step runs.
                probe(step);
            }
            run();
        }
    } catch (...) {
        platform_.ui.critical(QString(), QStringLiteral("Startup Error in line: ") + QString::number(step));
        // The program ends here, without the orderly shutdown.
        ended_ = true;
        idle_->stop();
        // The result is the number of the step that threw, e.g. 2 when applySettings fails, and 0
        // when every step ran.
        return step;
    }
    return 0;
}

void MainWindow::applySettings() {
    // The timer stays off while settings load; load's last step restarts it, since applySettings
    // itself does not.
    idle_->stop();
    const StartupSettings s = loadSettings(store_, folders_);
    session_->live() = s.live;
    for (const QString& note : s.refusedNotes) {
        progress_->logStatus(note);
    }
    session_->setCurrentLevel(s.currentLevel);
    actions_->rememberPaths->setChecked(s.rememberPathsChecked);
    actions_->autoShow->setChecked(s.autoShowChecked);
    actions_->confirmDelete->setChecked(s.confirmDeleteChecked);
    actions_->strongProtection->setChecked(store_.value(Setting::StrongProtection));
    // A stored folder that is gone falls back to the root of the default drive.
    if (!browser_->openFolder(s.startupFolder)) {
        browser_->openFolder(systemRoot());
    }
    // The mark is set just above from the stored settings, so this test reads the stored choice.
    if (actions_->rememberPaths->isChecked()) {
        history_->loadPaths();
    }
}

bool MainWindow::shutdown() {
    return commands_.shutdown->run();
}

void MainWindow::exitCommand() {
    if (session_->runGuard().runUnderway()) {
        close(); // stops the file at hand and closes once the run has ended
        return;
    }
    idle_->stop();
    setWindowTitle(windowTitle() + QStringLiteral(" is Closing. One moment please..."));
    progress_->logStatus(windowTitle());
    // Processing events here lets the new title and the log line show before the shutdown work
    // holds up the event loop.
    QCoreApplication::processEvents();
    if (shutdown()) {
        close();
    }
}

void MainWindow::clickLevel(MouseButton button) {
    platform_.sounds.play(Sound::Toggle);
    session_->setCurrentLevel(
        nextLevel(session_->currentLevel(), button,
                  actions_->keyFile->isChecked() ? KeyMode::KeyFile : KeyMode::Password));
    idle_->markActivity();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Once ended_ is set, a run no longer defers the close.
    if (!ended_ && session_->runGuard().runUnderway()) {
        // Stop the file at hand; the window closes once the run has ended.
        session_->runGuard().requestCloseAfterRun();
        event->ignore();
        return;
    }
    // An ended program closes at once, and a run under way was deferred above; otherwise the
    // window closes only when shutdown returns true.
    if (ended_ || shutdown()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Only drops that carry URLs are accepted; plain text and other data are refused on entry.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
    const QList<QUrl> urls = event->mimeData()->urls();
    for (const QUrl& url : urls) {
        // Non-local URLs are dropped without notice; a drop with no local file still hands an
        // empty list to the browser.
        if (url.isLocalFile()) {
            paths << url.toLocalFile();
        }
    }
    browser_->dropPaths(paths);
    event->acceptProposedAction();
}

void MainWindow::openFiles(const QStringList& paths) {
    // As if dropped: each file shown selected, once.
    QStringList files;
    for (const QString& given : paths) {
        // QFileInfo resolves a relative path against the current working directory.
        files << QFileInfo(given).absoluteFilePath();
    }
    browser_->dropPaths(files);
}

} // namespace ombrel
