#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QSplitter;
class QToolButton;
class QTreeView;

namespace ombrel {

class BatchList;
class PanelTitle;

// The side panel: the " My Computer" section (drive box above a folder tree) and, below a
// splitter, the " Batch" section (check boxes, the Batch list and the file-type chooser).
// It only holds the widgets; the main window gives them their behaviour.
class SidePanel : public QWidget {
    Q_OBJECT
public:
    explicit SidePanel(QWidget* parent = nullptr);

    // Fills the drive box with the mounted volumes, "/" first.
    void fillDrives();
    // Shows a folder in the tree (and its volume in the drive box). False when it does not exist.
    bool showFolder(const QString& folder);
    // The tree's current folder: "/" for the root, no trailing slash otherwise.
    QString treeFolder() const;
    QString driveOf(const QString& folder) const;

    void setMyComputerShown(bool shown);
    void setBatchShown(bool shown);
    // The whole panel with both sections, or nothing.
    void setBothShown(bool shown);
    bool myComputerShown() const;
    bool batchShown() const;
    // Gives the folder tree the given height and the Batch section the rest.
    void setTreeHeight(int pixels);

    QComboBox* driveBox() const { return drives_; }
    QTreeView* folderTree() const { return tree_; }
    BatchList* batchList() const { return batch_; }
    QComboBox* fileTypeChooser() const { return fileTypes_; }
    QCheckBox* checkAll() const { return checkAll_; }
    QCheckBox* showThumbnails() const { return thumbnails_; }
    PanelTitle* myComputerTitle() const { return computerTitle_; }
    PanelTitle* batchTitle() const { return batchTitle_; }
    QToolButton* myComputerClose() const { return computerClose_; }
    QToolButton* batchClose() const { return batchClose_; }

Q_SIGNALS:
    void driveChosen(const QString& root);
    void folderChanged(const QString& folder);
    void folderClicked();

private:
    QSplitter* splitter_;
    QWidget* computerSection_;
    QWidget* batchSection_;
    PanelTitle* computerTitle_;
    PanelTitle* batchTitle_;
    QToolButton* computerClose_;
    QToolButton* batchClose_;
    QComboBox* drives_;
    QTreeView* tree_;
    QFileSystemModel* model_;
    BatchList* batch_;
    QComboBox* fileTypes_;
    QCheckBox* checkAll_;
    QCheckBox* thumbnails_;
    bool filling_ = false;
};

} // namespace ombrel
