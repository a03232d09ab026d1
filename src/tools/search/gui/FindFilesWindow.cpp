/*
 * Lays out the find-files window and turns its controls into signals for FileSearchTool. The
 * constructor builds the search box with its history, the drive box and options, the four buttons,
 * the animation, a hint panel and a hidden results panel with its Show/Close menu, then connects
 * clicks, edits and mouse moves to the window's own signals. The accessors read and write those
 * widgets. setScanning locks the inputs during a walk, and updateScanButton keeps Scan enabled and
 * made the default only when there is text and no walk running. The window deletes itself on close
 * and emits closed() only for a close that was accepted.
 */
#include "tools/search/gui/FindFilesWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "mainwindow/controls/Twips.h"
#include "tools/search/gui/SearchAnimation.h"

namespace ombrel {
namespace {

// The height the window grows to when results first appear, in twips, converted to pixels in
// showResults.
constexpr int kSearchHeightTwips = 3915;

QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QCheckBox* option(const char* name, const QString& caption, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

FindFilesWindow::FindFilesWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmFind"));
    setWindowTitle(QStringLiteral("Find Files - Ombrel"));
    // Closing deletes the window, which clears FileSearchTool's QPointer to it.
    setAttribute(Qt::WA_DeleteOnClose);

    search_ = new QComboBox(this);
    search_->setObjectName(QStringLiteral("cboFind"));
    search_->setEditable(true);
    // Enter does not add the text to the list by itself. The history grows only through
    // addSearchEntry.
    search_->setInsertPolicy(QComboBox::NoInsert);
    search_->setMinimumContentsLength(28);
    auto* findLabel = new QLabel(QStringLiteral("Find"), this);
    findLabel->setBuddy(search_);

    scan_ = button("cmdScan", QStringLiteral("&Scan"), this);
    stop_ = button("cmdStop", QStringLiteral("&Stop"), this);
    clear_ = button("cmdClear", QStringLiteral("&Clear"), this);
    exit_ = button("cmdExit", QStringLiteral("E&xit"), this);
    // Stop starts disabled because no walk is running yet.
    stop_->setEnabled(false);
    // Only Scan keeps auto-default, so Enter in the window never presses Stop, Clear or Exit.
    for (QPushButton* b : {stop_, clear_, exit_}) {
        b->setAutoDefault(false);
    }

    drive_ = new QComboBox(this);
    drive_->setObjectName(QStringLiteral("cboDrive"));
    drive_->setMinimumContentsLength(16);
    exact_ = option("chkExact", QStringLiteral("Exact match"), this);
    extension_ = option("chkExtension", QStringLiteral("Match extension"), this);
    allDrives_ = option("chkAllDrives", QStringLiteral("All Drives"), this);
    animation_ = new SearchAnimation(this);

    auto* top = new QGridLayout;
    top->addWidget(findLabel, 0, 0);
    top->addWidget(search_, 0, 1, 1, 3);
    // The animation spans the first two rows of the last column, which is kept at least as wide as
    // the animation.
    top->addWidget(animation_, 0, 4, 2, 1, Qt::AlignCenter);
    top->addWidget(new QLabel(QStringLiteral("Drive"), this), 1, 0);
    top->addWidget(drive_, 1, 1);
    top->addWidget(allDrives_, 1, 2);
    top->addWidget(exact_, 2, 1);
    top->addWidget(extension_, 2, 2);
    // Column 3 takes the extra width, so the search box, which spans into it, grows with the
    // window.
    top->setColumnStretch(3, 1);
    top->setColumnMinimumWidth(4, animation_->width());
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {scan_, stop_, clear_, exit_}) {
        buttons->addWidget(b);
    }
    buttons->addStretch(1);

    hint_ = new QFrame(this);
    hint_->setObjectName(QStringLiteral("fraHint"));
    hint_->setFrameShape(QFrame::StyledPanel);
    auto* hintText =
        new QLabel(QStringLiteral("Type a file name or part of one, choose the drive, then Scan.\n"
                                  "Exact match: name and extension as typed (any case).\n"
                                  "Match extension: this extension, name containing the text."),
                   hint_);
    hintText->setWordWrap(true);
    (new QVBoxLayout(hint_))->addWidget(hintText);

    resultsFrame_ = new QFrame(this);
    resultsFrame_->setObjectName(QStringLiteral("fraResults"));
    status_ = new QLabel(QStringLiteral("Ready"), resultsFrame_);
    status_->setObjectName(QStringLiteral("lblStatus"));
    status_->setFrameShape(QFrame::StyledPanel);
    status_->setMinimumWidth(100);
    // An Ignored width lets long folder paths in the status line be cut off instead of widening
    // the window.
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    results_ = new QListWidget(resultsFrame_);
    results_->setObjectName(QStringLiteral("lstResults"));
    // The menu is shown by hand below, so it opens only over an item.
    results_->setContextMenuPolicy(Qt::CustomContextMenu);
    results_->setMouseTracking(true);
    auto* resultColumn = new QVBoxLayout(resultsFrame_);
    resultColumn->setContentsMargins(0, 0, 0, 0);
    resultColumn->addWidget(results_, 1);
    resultColumn->addWidget(status_);
    // The results panel stays hidden until showResults swaps it in for the hint.
    resultsFrame_->hide();

    resultMenu_ = new QMenu(this);
    resultMenu_->setObjectName(QStringLiteral("mnuResults"));
    QAction* show = resultMenu_->addAction(QStringLiteral("Show"));
    show->setObjectName(QStringLiteral("mnuShow"));
    QAction* close = resultMenu_->addAction(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("mnuClose"));

    auto* upper = new QHBoxLayout;
    upper->addLayout(top, 1);
    upper->addLayout(buttons);
    auto* column = new QVBoxLayout(this);
    column->addLayout(upper);
    column->addWidget(hint_);
    column->addWidget(resultsFrame_, 1);

    connect(scan_, &QPushButton::clicked, this, &FindFilesWindow::scanClicked);
    connect(stop_, &QPushButton::clicked, this, &FindFilesWindow::stopClicked);
    connect(clear_, &QPushButton::clicked, this, &FindFilesWindow::clearClicked);
    connect(exit_, &QPushButton::clicked, this, &FindFilesWindow::exitClicked);
    // Editing the text re-checks Scan and counts as user activity.
    connect(search_, &QComboBox::editTextChanged, this, [this] {
        updateScanButton();
        Q_EMIT activity();
    });
    // Return runs Scan only when the button allows it, which repeats the button's own empty-text
    // and scanning rules.
    connect(search_->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (scan_->isEnabled()) {
            scan_->click();
        }
    });
    for (QCheckBox* box : {exact_, extension_, allDrives_}) {
        connect(box, &QCheckBox::clicked, this, &FindFilesWindow::optionClicked);
    }
    // Choosing a drive searches that drive only.
    connect(drive_, &QComboBox::activated, this, [this] { allDrives_->setChecked(false); });
    connect(results_, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Right-clicking an item first makes it current, so Show acts on the item under the mouse.
        if (QListWidgetItem* item = results_->itemAt(at)) {
            results_->setCurrentItem(item);
            resultMenu_->popup(results_->viewport()->mapToGlobal(at));
        }
    });
    connect(results_, &QListWidget::itemActivated, this, &FindFilesWindow::showRequested);
    connect(show, &QAction::triggered, this, &FindFilesWindow::showRequested);
    connect(close, &QAction::triggered, this, &FindFilesWindow::closeRequested);

    // Mouse tracking makes mouse moves arrive without a button held, and the filters on the window
    // and the list viewport turn them into activity().
    setMouseTracking(true);
    installEventFilter(this);
    results_->viewport()->installEventFilter(this);
    search_->setFocus();
    // Scan is set up for the starting empty text, so it begins disabled.
    updateScanButton();
}

QString FindFilesWindow::searchText() const {
    return search_->currentText();
}

void FindFilesWindow::setSearchText(const QString& text) {
    search_->setEditText(text);
}

bool FindFilesWindow::hasSearchEntry(const QString& text) const {
    // The match is exact and case-sensitive, so "Foo" and "foo" are kept as separate entries.
    return search_->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
}

void FindFilesWindow::addSearchEntry(const QString& text) {
    // Adding an item to the editable box can change its edit text, so the typed text is saved and
    // put back.
    const QString typed = search_->currentText();
    search_->addItem(text);
    search_->setEditText(typed);
}

void FindFilesWindow::selectSearchText() {
    search_->lineEdit()->selectAll();
    search_->setFocus();
}

void FindFilesWindow::setDrives(const QStringList& roots) {
    // The list is replaced, not merged.
    drive_->clear();
    drive_->addItems(roots);
}

QStringList FindFilesWindow::drives() const {
    QStringList roots;
    // The list is read back from the combo box, in the order setDrives gave.
    for (int i = 0; i < drive_->count(); ++i) {
        roots << drive_->itemText(i);
    }
    return roots;
}

QString FindFilesWindow::currentDrive() const {
    return drive_->currentText();
}

void FindFilesWindow::setCurrentDrive(const QString& root) {
    // A root that is not in the list leaves the selection unchanged.
    const int index = drive_->findText(root);
    if (index >= 0) {
        drive_->setCurrentIndex(index);
    }
}

bool FindFilesWindow::exactMatch() const {
    return exact_->isChecked();
}

bool FindFilesWindow::matchExtension() const {
    return extension_->isChecked();
}

bool FindFilesWindow::allDrives() const {
    return allDrives_->isChecked();
}

void FindFilesWindow::setScanning(bool scanning) {
    scanning_ = scanning;
    // Clear is locked with the inputs, so results cannot be cleared while they are still arriving.
    for (QWidget* w : {static_cast<QWidget*>(search_), static_cast<QWidget*>(drive_),
                       static_cast<QWidget*>(exact_), static_cast<QWidget*>(extension_),
                       static_cast<QWidget*>(allDrives_), static_cast<QWidget*>(clear_)}) {
        w->setEnabled(!scanning);
    }
    stop_->setEnabled(scanning);
    updateScanButton();
    // When scanning ends, focus returns to the search text so a new search can be typed.
    if (!scanning) {
        search_->setFocus();
    }
}

void FindFilesWindow::showResults() {
    // Only the first call resizes, so later scans keep the size the user chose.
    if (resultsFrame_->isVisible()) {
        return;
    }
    hint_->hide();
    resultsFrame_->show();
    // activate() updates the layout now, so minimumSizeHint includes the results panel when the
    // height is picked.
    layout()->activate();
    // The width is kept, and the height is the larger of the fixed height and the layout's
    // minimum.
    resize(width(), std::max(twipsToPixels(kSearchHeightTwips, this), minimumSizeHint().height()));
}

void FindFilesWindow::setStatus(const QString& text) {
    status_->setText(text);
}

void FindFilesWindow::addResult(const QString& path) {
    results_->addItem(path);
}

void FindFilesWindow::clearResults() {
    results_->clear();
}

int FindFilesWindow::resultCount() const {
    return results_->count();
}

QString FindFilesWindow::selectedResult() const {
    const QListWidgetItem* item = results_->currentItem();
    return item != nullptr ? item->text() : QString();
}

void FindFilesWindow::updateScanButton() {
    // Scan is enabled only when no walk runs and the text is non-empty. Being the default follows
    // that, so Enter never triggers a disabled Scan.
    scan_->setEnabled(!scanning_ && !search_->currentText().isEmpty());
    scan_->setDefault(scan_->isEnabled());
}

void FindFilesWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // A close that was ignored leaves the window open and emits nothing.
    if (event->isAccepted()) {
        Q_EMIT closed();
    }
}

bool FindFilesWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        Q_EMIT activity();
    }
    // The base filter decides the return value, so mouse moves are seen here and still delivered.
    return QWidget::eventFilter(watched, event);
}

} // namespace ombrel
