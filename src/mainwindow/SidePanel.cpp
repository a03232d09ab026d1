/*
 * Builds the side panel's widgets and reports changes through three signals: a drive picked in the
 * box, the tree's current folder changing, and a click in the tree. The folder tree shows only the
 * directories of a QFileSystemModel rooted at "/". showFolder re-roots it on one volume, and
 * fillDrives lists the volumes in the drive box. filling_ is set while this code itself changes
 * the drive box, and the activated handler stays silent while it is set.
 */
#include "mainwindow/SidePanel.h"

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

#include "mainwindow/BatchList.h"
#include "mainwindow/PanelTitle.h"

namespace ombrel {
namespace {

// An auto-raised "x" button; its object name lets the rest of the program find it.
QToolButton* closeButton(const char* name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(QStringLiteral("x"));
    button->setAutoRaise(true);
    return button;
}

// The title takes stretch 1, so the close button is pushed to the right edge of the row.
QHBoxLayout* titleRow(PanelTitle* title, QToolButton* close) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(title, 1);
    row->addWidget(close);
    return row;
}

// Real volumes only: pseudo file systems have no place in a drive box.
bool isDrive(const QStorageInfo& volume) {
    // Volumes that are invalid or not yet ready never appear, whatever their type.
    if (!volume.isValid() || !volume.isReady()) {
        return false;
    }
    static const QList<QByteArray> pseudo{"proc",      "sysfs",   "devtmpfs", "devpts",   "cgroup",
                                          "cgroup2",   "tmpfs",   "overlay",  "squashfs", "securityfs",
                                          "pstore",    "bpf",     "tracefs",  "debugfs",  "mqueue",
                                          "hugetlbfs", "fusectl", "configfs", "autofs"};
    // The root volume is always a drive, even when its file-system type is in the pseudo list.
    return volume.rootPath() == QStringLiteral("/") || !pseudo.contains(volume.fileSystemType());
}

} // namespace

SidePanel::SidePanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picSidePanel"));

    computerSection_ = new QWidget;
    computerTitle_ = new PanelTitle(QStringLiteral(" My Computer"), computerSection_);
    computerTitle_->setObjectName(QStringLiteral("lblMyComputer"));
    computerClose_ = closeButton("cmdCloseMyComputer", computerSection_);
    drives_ = new QComboBox(computerSection_);
    drives_->setObjectName(QStringLiteral("cboDrive"));
    // Directories only, without "." and "..", so the tree never lists files.
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setRootPath(QStringLiteral("/"));
    tree_ = new QTreeView(computerSection_);
    tree_->setObjectName(QStringLiteral("treFolders"));
    tree_->setModel(model_);
    // Column 0 is the name; the size, type and date columns are hidden, so the tree shows names
    // alone.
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
    // Dragging the handle can shrink either section but never collapse it to nothing.
    splitter_->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);

    // The item data holds the volume root, the same text that is shown.
    connect(drives_, &QComboBox::activated, this, [this](int index) {
        if (!filling_) {
            Q_EMIT driveChosen(drives_->itemData(index).toString());
        }
    });
    // This fires for any change of current index, including the one showFolder makes, not just for
    // clicks.
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex&, const QModelIndex&) { Q_EMIT folderChanged(treeFolder()); });
    connect(tree_, &QTreeView::clicked, this, &SidePanel::folderClicked);
}

void SidePanel::fillDrives() {
    filling_ = true;
    drives_->clear();
    // "/" is seeded first, so a mounted "/" is skipped as a duplicate and stays at the top.
    QStringList roots{QStringLiteral("/")};
    const QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    for (const QStorageInfo& volume : volumes) {
        if (isDrive(volume) && !roots.contains(volume.rootPath())) {
            roots << volume.rootPath();
        }
    }
    // Sorting from the second item keeps "/" first. Example: "/", "/mnt/b", "/boot" become "/",
    // "/boot", "/mnt/b".
    std::sort(roots.begin() + 1, roots.end());
    for (const QString& root : roots) {
        drives_->addItem(root, root);
    }
    filling_ = false;
}

// The longest matching root wins. Example: with roots "/" and "/mnt/data", "/mnt/data/x" gives
// "/mnt/data", while "/mnt/database" gives "/" because the prefix test uses "/mnt/data/". A root
// already ending in "/" is not given a second slash. With no match the answer is "/".
QString SidePanel::driveOf(const QString& folder) const {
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
    // Made absolute so that driveOf's prefix test and the model lookup both get a full path.
    const QString path = info.absoluteFilePath();
    const QString drive = driveOf(path);
    filling_ = true;
    const int driveIndex = drives_->findData(drive);
    if (driveIndex >= 0) {
        drives_->setCurrentIndex(driveIndex);
    }
    filling_ = false;
    // The tree is rooted on the volume, so it shows that volume's folders alone. This happens even
    // if the lookup below fails.
    tree_->setRootIndex(model_->index(drive));
    const QModelIndex index = model_->index(path);
    if (!index.isValid()) {
        return false;
    }
    // Setting the same current index again emits no currentChanged, so the case is noted before
    // the call.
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
    // The panel stays visible while at least one section is; closing the last one hides the panel
    // too.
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

// isHidden reads each widget's own flag, so a section counts as shown only while the panel itself
// is not hidden.
bool SidePanel::myComputerShown() const {
    return !isHidden() && !computerSection_->isHidden();
}

bool SidePanel::batchShown() const {
    return !isHidden() && !batchSection_->isHidden();
}

void SidePanel::setTreeHeight(int pixels) {
    const int total = splitter_->height();
    // The Batch section always asks for at least one pixel. Example: splitter height 400 and
    // pixels 156 give {156, 244}; pixels 500 give {500, 1}.
    splitter_->setSizes({pixels, qMax(total - pixels, 1)});
}

} // namespace ombrel
