/*
 * Builds the side panel: the My Computer section with a drive box and a folder tree, and the Batch
 * section with a list and a file-type chooser, both inside a vertical splitter. It turns widget
 * events into its own signals and gives row-based access to the Batch list for the browser. The
 * filling_ flag stops drive-box changes made by fillDrives and showFolder from being reported as
 * driveChosen.
 */
#include "mainwindow/browser/SidePanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSplitter>
#include <QStorageInfo>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "mainwindow/browser/BatchList.h"
#include "mainwindow/browser/PanelTitle.h"

namespace ombrel {
namespace {

// A flat "x" button for closing a section, named so that it can be found by its object name.
QToolButton* closeButton(const char* name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(QStringLiteral("x"));
    button->setAutoRaise(true);
    return button;
}

QHBoxLayout* titleRow(PanelTitle* title, QToolButton* close) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(title, 1);
    row->addWidget(close);
    return row;
}

// Real volumes only: pseudo file systems have no place in a drive box.
bool isDrive(const QStorageInfo& volume) {
    // Invalid or unready volumes are never offered.
    if (!volume.isValid() || !volume.isReady()) {
        return false;
    }
    static const QList<QByteArray> pseudo{"proc",      "sysfs",   "devtmpfs", "devpts",   "cgroup",
                                          "cgroup2",   "tmpfs",   "overlay",  "squashfs", "securityfs",
                                          "pstore",    "bpf",     "tracefs",  "debugfs",  "mqueue",
                                          "hugetlbfs", "fusectl", "configfs", "autofs"};
    // The "/" volume is kept even when its file system type is on the pseudo list.
    return volume.rootPath() == QStringLiteral("/") || !pseudo.contains(volume.fileSystemType());
}

} // namespace

SidePanel::SidePanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picSidePanel"));

    // The sections get no parent here; the splitter takes them over when they are added below.
    computerSection_ = new QWidget;
    computerTitle_ = new PanelTitle(QStringLiteral(" My Computer"), computerSection_);
    computerTitle_->setObjectName(QStringLiteral("lblMyComputer"));
    computerClose_ = closeButton("cmdCloseMyComputer", computerSection_);
    drives_ = new QComboBox(computerSection_);
    drives_->setObjectName(QStringLiteral("cboDrive"));
    model_ = new QFileSystemModel(this);
    // The tree lists folders only, without the . and .. entries.
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setRootPath(QStringLiteral("/"));
    tree_ = new QTreeView(computerSection_);
    tree_->setObjectName(QStringLiteral("treFolders"));
    tree_->setModel(model_);
    // Only the name column stays visible.
    for (int column = 1; column < model_->columnCount(); ++column) {
        tree_->hideColumn(column);
    }
    tree_->header()->hide();
    auto* computer = new QVBoxLayout(computerSection_);
    computer->setContentsMargins(0, 0, 0, 0);
    computer->addLayout(titleRow(computerTitle_, computerClose_));
    computer->addWidget(drives_);
    computer->addWidget(tree_, 1);

    batchSection_ = new QWidget;
    batchTitle_ = new PanelTitle(QStringLiteral(" Batch"), batchSection_);
    batchTitle_->setObjectName(QStringLiteral("lblBatch"));
    batchClose_ = closeButton("cmdCloseBatch", batchSection_);
    checkAll_ = new QCheckBox(QStringLiteral("Check/Uncheck All"), batchSection_);
    checkAll_->setObjectName(QStringLiteral("chkAll"));
    thumbnails_ = new QCheckBox(QStringLiteral("Show Thumbnails"), batchSection_);
    thumbnails_->setObjectName(QStringLiteral("chkThumbnails"));
    batch_ = new BatchList(batchSection_);
    fileTypes_ = new QComboBox(batchSection_);
    fileTypes_->setObjectName(QStringLiteral("cboFileTypes"));
    fileTypes_->hide();
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(checkAll_);
    boxes->addWidget(thumbnails_);
    boxes->addStretch();
    auto* batch = new QVBoxLayout(batchSection_);
    batch->setContentsMargins(0, 0, 0, 0);
    batch->addLayout(titleRow(batchTitle_, batchClose_));
    batch->addLayout(boxes);
    batch->addWidget(batch_, 1);
    batch->addWidget(fileTypes_);

    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->setObjectName(QStringLiteral("splHeight"));
    splitter_->addWidget(computerSection_);
    splitter_->addWidget(batchSection_);
    splitter_->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);

    // Each item's data holds the root path of its volume, which is what driveChosen carries.
    connect(drives_, &QComboBox::activated, this, [this](int index) {
        if (!filling_) {
            Q_EMIT driveChosen(drives_->itemData(index).toString());
        }
    });
    // Fires on every change of the tree's current folder, including those made by showFolder.
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex&, const QModelIndex&) { Q_EMIT folderChanged(treeFolder()); });
    connect(tree_, &QTreeView::clicked, this, &SidePanel::folderClicked);
    connect(batch_, &BatchList::entryReleased, this, &SidePanel::entryReleased);
    connect(batch_, &BatchList::menuRequested, this, &SidePanel::batchMenuRequested);
    connect(batch_, &BatchList::pointerMoved, this, &SidePanel::pointerMoved);
    // The chooser hides itself before emitting, so the handler finds it hidden.
    connect(fileTypes_, &QComboBox::activated, this, [this](int index) {
        const QString entry = fileTypes_->itemText(index);
        fileTypes_->hide();
        Q_EMIT fileTypeChosen(entry);
    });
    connect(checkAll_, &QCheckBox::clicked, this, &SidePanel::checkAllClicked);
    connect(thumbnails_, &QCheckBox::clicked, this, &SidePanel::thumbnailsClicked);
    connect(computerTitle_, &PanelTitle::clicked, this, [this] { Q_EMIT titleClicked(Title::MyComputer); });
    connect(batchTitle_, &PanelTitle::clicked, this, [this] { Q_EMIT titleClicked(Title::Batch); });
    connect(computerClose_, &QToolButton::clicked, this, [this] { Q_EMIT closeClicked(Title::MyComputer); });
    connect(batchClose_, &QToolButton::clicked, this, [this] { Q_EMIT closeClicked(Title::Batch); });
}

int SidePanel::entryCount() const {
    return batch_->count();
}

// row must be a valid row, because item(row) is used without a check.
QString SidePanel::entryText(int row) const {
    return batch_->item(row)->text();
}

bool SidePanel::isEntrySelected(int row) const {
    return batch_->item(row)->isSelected();
}

void SidePanel::setEntrySelected(int row, bool selected) {
    batch_->item(row)->setSelected(selected);
}

QStringList SidePanel::selectedEntryNames() const {
    return batch_->selectedNamesTopDown();
}

int SidePanel::currentEntryRow() const {
    return batch_->currentRow();
}

bool SidePanel::hasEntry(const QString& name) const {
    return !batch_->findItems(name, Qt::MatchExactly).isEmpty();
}

void SidePanel::addEntry(const QString& name, bool selected) {
    batch_->addItem(name);
    // The new item is the last row.
    batch_->item(batch_->count() - 1)->setSelected(selected);
}

void SidePanel::setEntryText(int row, const QString& name) {
    batch_->item(row)->setText(name);
}

void SidePanel::removeEntry(int row) {
    // takeItem hands the item over to the caller, and deleting it frees it.
    delete batch_->takeItem(row);
}

void SidePanel::clearEntries() {
    batch_->clear();
}

// Only the selection marks go; the entries stay.
void SidePanel::clearEntryMarks() {
    batch_->clearSelection();
}

void SidePanel::setBatchToolTip(const QString& text) {
    batch_->setToolTip(text);
}

void SidePanel::offerFileTypes(const QStringList& entries) {
    fileTypes_->clear();
    fileTypes_->addItems(entries);
    fileTypes_->show();
    // The focus moves to the chooser so that a type can be picked with the keyboard.
    fileTypes_->setFocus();
}

void SidePanel::setThumbnailsTicked(bool ticked) {
    thumbnails_->setChecked(ticked);
}

void SidePanel::setBrowsingEnabled(bool enabled) {
    drives_->setEnabled(enabled);
    tree_->setEnabled(enabled);
    batch_->setEnabled(enabled);
}

void SidePanel::setActiveTitle(Title title) {
    computerTitle_->setActive(title == Title::MyComputer);
    batchTitle_->setActive(title == Title::Batch);
}

void SidePanel::fillDrives() {
    // Set while the box is refilled, so any change to the box made during the refill is not
    // reported.
    filling_ = true;
    drives_->clear();
    // "/" is added first even if no mounted volume reports it, and the contains check drops
    // duplicate roots.
    QStringList roots{QStringLiteral("/")};
    const QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    for (const QStorageInfo& volume : volumes) {
        if (isDrive(volume) && !roots.contains(volume.rootPath())) {
            roots << volume.rootPath();
        }
    }
    // The sort starts after the first item, so "/" stays on top. For example, volumes /home, / and
    // /boot give "/", "/boot", "/home".
    std::sort(roots.begin() + 1, roots.end());
    for (const QString& root : roots) {
        drives_->addItem(root, root);
    }
    filling_ = false;
}

QString SidePanel::driveOf(const QString& folder) const {
    // The result is the longest root that contains the folder. For "/media/usb/photos" with roots
    // "/" and "/media/usb", both match and "/media/usb" wins by length. "/media/usb2" matches only
    // "/", because a slash is added to a root that lacks one before comparing.
    QString best = QStringLiteral("/");
    for (int i = 0; i < drives_->count(); ++i) {
        const QString root = drives_->itemData(i).toString();
        const bool inside =
            folder == root ||
            folder.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
        if (inside && root.size() > best.size()) {
            best = root;
        }
    }
    return best;
}

bool SidePanel::showFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir()) {
        return false;
    }
    // The absolute path makes a relative folder comparable with the drive roots.
    const QString path = info.absoluteFilePath();
    const QString drive = driveOf(path);
    filling_ = true;
    const int driveIndex = drives_->findData(drive);
    if (driveIndex >= 0) {
        drives_->setCurrentIndex(driveIndex);
    }
    filling_ = false;
    // Rooting the tree at the volume shows that volume's folders alone.
    tree_->setRootIndex(model_->index(drive));
    const QModelIndex index = model_->index(path);
    // The folder is not shown when the model gives no index for it, even though the folder exists.
    if (!index.isValid()) {
        return false;
    }
    // Checked before setCurrentIndex, since setting the same index again produces no
    // currentChanged.
    const bool alreadyThere = tree_->currentIndex() == index;
    tree_->setCurrentIndex(index);
    tree_->scrollTo(index);
    if (alreadyThere) {
        // No change to report by the tree: report it all the same so that the list refreshes.
        Q_EMIT folderChanged(treeFolder());
    }
    return true;
}

QString SidePanel::treeFolder() const {
    return model_->filePath(tree_->currentIndex());
}

// A hidden panel counts as both sections hidden: showing one section brings the panel back
// with that section alone; the panel disappears when neither section is left.
void SidePanel::setMyComputerShown(bool shown) {
    if (shown && isHidden()) {
        batchSection_->hide();
    }
    computerSection_->setVisible(shown);
    // isHidden reads each section's own hidden flag, which stays correct while the whole panel is
    // hidden. isVisible would report both sections as invisible then.
    setVisible(!computerSection_->isHidden() || !batchSection_->isHidden());
}

void SidePanel::setBatchShown(bool shown) {
    if (shown && isHidden()) {
        computerSection_->hide();
    }
    batchSection_->setVisible(shown);
    setVisible(!computerSection_->isHidden() || !batchSection_->isHidden());
}

void SidePanel::setBothShown(bool shown) {
    computerSection_->setVisible(shown);
    batchSection_->setVisible(shown);
    setVisible(shown);
}

bool SidePanel::myComputerShown() const {
    // A section counts as shown only when neither it nor the panel is hidden.
    return !isHidden() && !computerSection_->isHidden();
}

bool SidePanel::batchShown() const {
    return !isHidden() && !batchSection_->isHidden();
}

void SidePanel::setTreeHeight(int pixels) {
    // The height is read at the time of the call. With a height of 500, 200 pixels gives sizes
    // {200, 300}; 600 pixels gives {600, 1}, so the Batch side is never asked for zero.
    const int total = splitter_->height();
    splitter_->setSizes({pixels, qMax(total - pixels, 1)});
}

} // namespace ombrel
