#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace ombrel {

// The "Folder Monitor" window: what is being watched or how many files are left, a status
// line, the engine's progress, and the buttons "Hide A" and "Abort". It only shows and
// reports; FolderMonitorTool does the work.
class MonitorWindow : public QWidget {
    Q_OBJECT
public:
    explicit MonitorWindow(QWidget* parent);

    // Back to the look of a fresh window.
    void reset();
    void setUpperLabel(const QString& text);
    QString upperLabel() const;
    void setStatus(const QString& text);
    void setProgress(int percent);
    // "Hide A" while the main window shows, "Show A" while it is hidden.
    void setMainWindowHidden(bool hidden);
    bool mainWindowHidden() const { return mainHidden_; }

Q_SIGNALS:
    void hideClicked();
    void abortClicked();
    // The window was closed, by its close box or by the program.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* upper_;
    QLabel* status_;
    QProgressBar* progress_;
    QPushButton* hide_;
    QPushButton* abort_;
    bool mainHidden_ = false;
};

} // namespace ombrel
