#include "mainwindow/MainWindow.h"

#include "mainwindow/CommandInstallers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "mainwindow/BatchList.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/InfoBox.h"
#include "mainwindow/LevelChooser.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/MainToolbar.h"
#include "mainwindow/PanelTitle.h"
#include "mainwindow/PasswordField.h"
#include "mainwindow/SidePanel.h"
#include "mainwindow/StatusLight.h"
#include "mainwindow/Twips.h"
#include "platform/Sounds.h"
#include "platform/Ui.h"
#include "settings/SettingsStore.h"

namespace ombrel {

MainWindow::MainWindow(Platform platform, ProgramFolders folders, SettingsStore& store, QWidget* parent)
    : QMainWindow(parent), platform_(platform), folders_(std::move(folders)), store_(store) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Ombrel"));
    setAcceptDrops(true);
    actions_ = new MainActions(this);
    idle_ = new IdleTimer(state_, actions_->folderMonitoring, this);
    buildWidgets();
    connectCommands();
    connectOptions();
    rebuildHistoryMenus();
    // Both side panel sections start shown.
    actions_->myComputer->setChecked(true);
    actions_->batchWindow->setChecked(true);
    resize(twipsToPixels(12000, this), twipsToPixels(8400, this));
}

MainWindow::~MainWindow() {
    delete actions_;
}

void MainWindow::buildWidgets() {
    password_ = new PasswordField;
    auto* levelSlot = new QWidget;
    levelSlot->setObjectName(QStringLiteral("fraLevel"));
    level_ = new LevelChooser(levelSlot);
    level_->setText(state_.currentLevel);
    light_ = new StatusLight(levelSlot);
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
    split_ = new QSplitter(Qt::Horizontal);
    split_->setObjectName(QStringLiteral("splWidth"));
    split_->addWidget(side_);
    split_->addWidget(mdi_);
    split_->setStretchFactor(1, 1);
    split_->setSizes({twipsToPixels(4000, this), twipsToPixels(8000, this)});

    info_ = new InfoBox;
    infoWindow_ = mdi_->addSubWindow(info_);
    infoWindow_->setObjectName(QStringLiteral("infoBoxWindow"));
    infoWindow_->installEventFilter(this);
    infoWindow_->hide();

    auto* bottom = new QWidget;
    bottom->setObjectName(QStringLiteral("fraFind"));
    findBox_ = new QLineEdit(bottom);
    findBox_->setObjectName(QStringLiteral("txtFind"));
    findBox_->setPlaceholderText(QStringLiteral("File name to find"));
    findButton_ = new QPushButton(QStringLiteral("&Find"), bottom);
    findButton_->setObjectName(QStringLiteral("cmdFind"));
    findButton_->setEnabled(false);
    processed_ = new QComboBox(bottom);
    processed_->setObjectName(QStringLiteral("cboProcessed"));
    processed_->addItem(QStringLiteral("Last File Processed"));
    processed_->setMinimumContentsLength(24);
    progress_ = new QProgressBar(bottom);
    progress_->setObjectName(QStringLiteral("prgProgress"));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    percent_ = new QLabel(QStringLiteral("0%"), bottom);
    percent_->setObjectName(QStringLiteral("lblPercent"));
    percent_->hide();
    auto* row = new QHBoxLayout(bottom);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(findBox_);
    row->addWidget(findButton_);
    row->addSpacing(12);
    row->addWidget(processed_);
    row->addWidget(progress_, 1);
    row->addWidget(percent_);

    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(split_, 1);
    column->addWidget(bottom);
    setCentralWidget(central);

    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(side_),
                       side_->batchList()->viewport(), static_cast<QWidget*>(toolbar_)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

void MainWindow::connectCommands() {
    MainActions& a = *actions_;
    installProcessCommands(*this);
    installKeyFileCommands(*this);
    installFileOperations(*this);
    connect(idle_, &IdleTimer::folderMonitoringDue, this, [] {
        // The folder monitor finishes itself here once it exists.
    });

    connect(side_, &SidePanel::driveChosen, this, &MainWindow::chooseDrive);
    connect(side_, &SidePanel::folderChanged, this, [this](const QString&) { refreshFileList(); });
    connect(side_, &SidePanel::folderClicked, this, &MainWindow::clickFolderTree);
    connect(side_->batchList(), &BatchList::entryReleased, this, &MainWindow::releaseEntry);
    connect(side_->batchList(), &BatchList::menuRequested, this,
            [this](const QPoint& at) { actions_->batchMenu->popup(at); });
    connect(side_->batchList(), &BatchList::pointerMoved, idle_, &IdleTimer::markActivity);
    connect(side_->fileTypeChooser(), &QComboBox::activated, this, &MainWindow::chooseFileType);
    connect(side_->checkAll(), &QCheckBox::clicked, this, [this](bool ticked) {
        if (ticked) {
            selectAll();
        } else {
            unselectAll();
        }
    });
    connect(side_->showThumbnails(), &QCheckBox::clicked, this,
            [this](bool ticked) { actions_->thumbnails->setChecked(ticked); });
    connect(side_->myComputerTitle(), &PanelTitle::clicked, this, [this] { activateTitle(false); });
    connect(side_->batchTitle(), &PanelTitle::clicked, this, [this] { activateTitle(true); });
    connect(side_->myComputerClose(), &QToolButton::clicked, this, &MainWindow::closeMyComputer);
    connect(side_->batchClose(), &QToolButton::clicked, this, &MainWindow::closeBatch);

    connect(level_, &LevelChooser::released, this, &MainWindow::clickLevel);
    connect(password_, &PasswordField::maskToggled, this, [this] {
        platform_.sounds.play(Sound::Toggle);
        idle_->markActivity();
    });
    connect(findBox_, &QLineEdit::textChanged, this,
            [this](const QString& text) { findButton_->setEnabled(!text.isEmpty()); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        const bool elsewhere = now != nullptr && (password_->isAncestorOf(now) || processed_ == now ||
                                                  processed_->isAncestorOf(now) || info_->isAncestorOf(now));
        if (elsewhere) {
            side_->myComputerTitle()->setActive(false);
            side_->batchTitle()->setActive(false);
        }
    });

    connect(toolbar_, &MainToolbar::buttonClicked, this, &MainWindow::toolbarClicked);
    connect(a.abort, &QAction::triggered, this, &MainWindow::abortCommand);
    connect(a.stop, &QAction::triggered, this, &MainWindow::abortCommand);
    connect(a.flush, &QAction::triggered, this, &MainWindow::flushMemory);
    connect(a.saveAs, &QAction::triggered, this, &MainWindow::saveAsCommand);
    connect(a.exit, &QAction::triggered, this, &MainWindow::quitCommand);
    connect(a.clearInfoBox, &QAction::triggered, info_, &InfoBox::clear);
    connect(a.clearRecent, &QAction::triggered, this, &MainWindow::clearRecentFiles);
    connect(a.selectAll, &QAction::triggered, this, &MainWindow::selectAll);
    connect(a.listSelectAll, &QAction::triggered, this, &MainWindow::selectAll);
    connect(a.selectNone, &QAction::triggered, this, &MainWindow::unselectAll);
    connect(a.listSelectNone, &QAction::triggered, this, &MainWindow::unselectAll);
    connect(a.unmarkBatch, &QAction::triggered, this, &MainWindow::unmarkBatch);
    connect(a.fileTypes, &QAction::triggered, this, &MainWindow::showFileTypes);
    connect(a.listFileTypes, &QAction::triggered, this, &MainWindow::showFileTypes);
    connect(a.infoBox, &QAction::triggered, this, &MainWindow::toggleInfoBox);
    connect(a.myComputer, &QAction::triggered, this, &MainWindow::toggleMyComputer);
    connect(a.batchWindow, &QAction::triggered, this, &MainWindow::toggleBatchWindow);
    connect(a.sidePanels, &QAction::triggered, this, &MainWindow::toggleSidePanels);
    connect(a.closeAll, &QAction::triggered, this, &MainWindow::closeAllWindows);
    connect(a.listCloseWindows, &QAction::triggered, this, &MainWindow::closeAllWindows);
    connect(a.cascade, &QAction::triggered, mdi_, &QMdiArea::cascadeSubWindows);
    connect(a.tileHorizontally, &QAction::triggered, this, [this] { tile(Qt::Horizontal); });
    connect(a.tileVertically, &QAction::triggered, this, [this] { tile(Qt::Vertical); });
    connect(a.help, &QAction::triggered, this, &MainWindow::openHelp);
    connect(a.restore, &QAction::triggered, this, [this] { toggleRestore(true); });
    connect(a.listRestore, &QAction::triggered, this, [this] { toggleRestore(false); });
    connect(a.rememberPaths, &QAction::triggered, this, &MainWindow::toggleRememberPaths);

    connect(info_, &InfoBox::saveRequested, this, &MainWindow::saveLog);
    connect(info_, &InfoBox::closeRequested, this, &MainWindow::closeInfoBox);
    connect(info_, &InfoBox::indicatorClicked, this, [this] {
        platform_.ui.information(
            QString(), QStringLiteral("This is an informative screen. Settings can not be changed here"));
    });
}

void MainWindow::logStatus(const QString& line) {
    info_->appendLine(line);
}

void MainWindow::showProgress(int percent) {
    progress_->setValue(qBound(0, percent, 100));
    percent_->setText(QString::number(percent) + QStringLiteral(" %"));
}

PollResult MainWindow::poll() {
    QCoreApplication::processEvents();
    return actions_->stop->isChecked() ? PollResult::Abort : PollResult::Continue;
}

bool MainWindow::busyWithRun() {
    if (!state_.operationRunning) {
        return false;
    }
    logStatus(QStringLiteral("Please wait: the current run has to end first"));
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!ended_ && state_.operationRunning) {
        // Stop the file at hand; the window closes once the run has ended.
        state_.closeRequested = true;
        actions_->stop->setChecked(true);
        event->ignore();
        return;
    }
    if (ended_ || shutdown()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
    const QList<QUrl> urls = event->mimeData()->urls();
    for (const QUrl& url : urls) {
        if (url.isLocalFile()) {
            paths << url.toLocalFile();
        }
    }
    dropPaths(paths);
    event->acceptProposedAction();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        idle_->markActivity();
    }
    if (watched == infoWindow_ && event->type() == QEvent::Close && !ended_) {
        // The info box's close box only hides it; the log stays.
        event->ignore();
        closeInfoBox();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace ombrel
