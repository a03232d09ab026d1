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
// It reports what the user did; the browser decides what follows.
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

    // The Batch list. Rows count from the top; names are the entries' texts.
    int entryCount() const;
    QString entryText(int row) const;
    bool isEntrySelected(int row) const;
    void setEntrySelected(int row, bool selected);
    QStringList selectedEntryNames() const; // top down
    // The row with the keyboard focus; -1 when there is none.
    int currentEntryRow() const;
    bool hasEntry(const QString& name) const;
    void addEntry(const QString& name, bool selected);
    void setEntryText(int row, const QString& name);
    void removeEntry(int row);
    void clearEntries();
    void clearEntryMarks();
    void setBatchToolTip(const QString& text);

    // The file-type chooser below the list: shown with these entries until one is chosen.
    void offerFileTypes(const QStringList& entries);
    void setThumbnailsTicked(bool ticked);
    // The drive box, the folder tree and the Batch list take no input while off.
    void setBrowsingEnabled(bool enabled);
    // The highlighted section title: the Batch's, My Computer's, or neither.
    enum class Title { None, MyComputer, Batch };
    void setActiveTitle(Title title);

Q_SIGNALS:
    void driveChosen(const QString& root);
    void folderChanged(const QString& folder);
    void folderClicked();
    void entryReleased(int row);
    void batchMenuRequested(const QPoint& globalPos);
    void pointerMoved();
    void fileTypeChosen(const QString& entry);
    void checkAllClicked(bool ticked);
    void thumbnailsClicked(bool ticked);
    void titleClicked(ombrel::SidePanel::Title title);
    void closeClicked(ombrel::SidePanel::Title title);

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
