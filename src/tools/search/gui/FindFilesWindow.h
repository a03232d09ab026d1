#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;

namespace ombrel {

class SearchAnimation;

// The "Find Files - Ombrel" window: the search text with the texts used before, the drive
// box and options, the buttons, the animation, the status line and the result list with its
// Show / Close menu. It only shows and reports; FileSearchTool does the work.
class FindFilesWindow : public QWidget {
    Q_OBJECT
public:
    explicit FindFilesWindow(QWidget* parent);

    QString searchText() const;
    void setSearchText(const QString& text);
    bool hasSearchEntry(const QString& text) const;
    void addSearchEntry(const QString& text);
    // Selects the whole search text and puts the focus there.
    void selectSearchText();

    void setDrives(const QStringList& roots);
    QStringList drives() const;
    QString currentDrive() const;
    void setCurrentDrive(const QString& root);

    bool exactMatch() const;
    bool matchExtension() const;
    bool allDrives() const;

    // While a search runs the search text and options rest, Stop is on and Scan off.
    void setScanning(bool scanning);
    // The result list and status line take the place of the hint.
    void showResults();
    void setStatus(const QString& text);
    void addResult(const QString& path);
    void clearResults();
    int resultCount() const;
    QString selectedResult() const;
    SearchAnimation& animation() { return *animation_; }

Q_SIGNALS:
    void scanClicked();
    void stopClicked();
    void clearClicked();
    void exitClicked();
    void showRequested();
    void closeRequested();
    void optionClicked();
    // The user did something: typed, moved the mouse.
    void activity();
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateScanButton();

    QComboBox* search_;
    QComboBox* drive_;
    QCheckBox* exact_;
    QCheckBox* extension_;
    QCheckBox* allDrives_;
    QPushButton* scan_;
    QPushButton* stop_;
    QPushButton* clear_;
    QPushButton* exit_;
    SearchAnimation* animation_;
    QFrame* hint_;
    QFrame* resultsFrame_;
    QLabel* status_;
    QListWidget* results_;
    QMenu* resultMenu_;
    bool scanning_ = false;
};

} // namespace ombrel
