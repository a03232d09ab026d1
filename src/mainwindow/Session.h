#pragma once

#include <optional>

#include <QObject>
#include <QString>
#include <QStringList>

#include "mainwindow/FileLight.h"
#include "mainwindow/RunGuard.h"
#include "settings/LiveSettings.h"

namespace ombrel {

enum class MonitorState { Idle, Running, StopRequested };

// The run-time values the commands share, owned by the main window. Views follow them
// through the signals; the action state is derived from them in one place.
class Session : public QObject {
    Q_OBJECT
public:
    explicit Session(QObject* parent = nullptr);

    RunGuard& runGuard() { return guard_; }
    const RunGuard& runGuard() const { return guard_; }

    // The browser's folder: "/" keeps its slash, others have none.
    const QString& currentFolder() const { return currentFolder_; }
    void setCurrentFolder(const QString& folder) { currentFolder_ = folder; }
    // The file the next single-file action works on.
    const QString& currentFile() const { return currentFile_; }
    void setCurrentFile(const QString& path) { currentFile_ = path; }

    // Full paths, each once, in the order the user picked them: the input of every command
    // that works on the selection. The Batch list shows exactly these entries selected.
    const QStringList& selectedFiles() const { return selected_; }
    bool isSelected(const QString& path) const { return selected_.contains(path); }
    // Appends a path not selected yet; false when it was.
    bool selectFile(const QString& path);
    void deselectFile(const QString& path);
    void clearSelectedFiles();

    const QString& currentLevel() const { return level_; }
    void setCurrentLevel(const QString& level);

    const QString& currentExt() const { return currentExt_; }
    bool currentIsProtected() const { return currentIsProtected_; }
    void setRecognised(const QString& extension, bool isProtected);
    void clearCurrentExt() { currentExt_.clear(); }

    bool restoreEnabled() const { return restoreEnabled_; }
    void setRestoreEnabled(bool enabled);

    const QString& fileDate() const { return fileDate_; }
    void setFileDate(const QString& date) { fileDate_ = date; }

    const QString& keyFilePath() const { return keyFilePath_; }
    qint32 keyFileLength() const { return keyFileLength_; }
    void setKeyFile(const QString& path, qint32 length);

    const QString& outputPath() const { return outputPath_; }
    void setOutputPath(const QString& path) { outputPath_ = path; }

    // Restored content kept as the view copy: Save As starts here and lists this.
    const QString& saveAsFolder() const { return saveAsFolder_; }
    const QString& saveAsFilter() const { return saveAsFilter_; }
    void setSaveAsTarget(const QString& folder, const QString& filter);
    bool viewCopyKept() const { return viewCopyKept_; }
    void setViewCopyKept(bool kept);

    // Named inputs of the action state that are not the selection itself.
    // Browsing to another drive or folder holds Delete and View until the next pick.
    bool entryActionsHeld() const { return entryActionsHeld_; }
    void setEntryActionsHeld(bool held);
    // After a run the View and Batch buttons stay off until the next pick.
    bool afterRunHold() const { return afterRunHold_; }
    void setAfterRunHold(bool hold);
    bool closeWindowsEnabled() const { return closeWindowsEnabled_; }
    void setCloseWindowsEnabled(bool enabled);
    // The records file is being protected or deprotected: it cannot be aborted, and no second
    // records operation may start.
    bool recordsCommandUnderway() const { return recordsCommandUnderway_; }
    void setRecordsCommandUnderway(bool underway);

    FileLight light() const { return light_; }
    void setLight(FileLight light);

    // The files this session has protected, newest last.
    void addProcessedFile(const QString& path);

    // Set by the folder monitor. While it is not Idle the main window is locked: its browser,
    // menus and toolbar are off and the info box shows the Folder Monitor indicator.
    MonitorState monitorState() const { return monitorState_; }
    void setMonitorState(MonitorState state);

    // Set by the disguise while its editor stands in for the main window.
    bool disguiseActive() const { return disguiseActive_; }
    void setDisguiseActive(bool active) { disguiseActive_ = active; }

    // The moment of the last user action on the monotonic clock, in milliseconds; none after
    // Flush Memory until the idle timer notes one.
    std::optional<qint64> idleSince() const { return idleSince_; }
    void setIdleSince(qint64 monotonicMs) { idleSince_ = monotonicMs; }
    void clearIdleSince() { idleSince_.reset(); }

    LiveSettings& live() { return live_; }
    const LiveSettings& live() const { return live_; }

Q_SIGNALS:
    // Anything the action state depends on changed.
    void changed();
    void levelChanged(const QString& level);
    void lightChanged(ombrel::FileLight light);
    void processedFileAdded(const QString& path);
    void monitorStateChanged(ombrel::MonitorState state);

private:
    void notify() { Q_EMIT changed(); }

    RunGuard guard_;
    QString currentFolder_;
    QString currentFile_;
    QStringList selected_;
    QString level_ = QStringLiteral("High");
    QString currentExt_;
    bool currentIsProtected_ = false;
    bool restoreEnabled_ = false;
    QString fileDate_; // "mmddyyyy"
    QString keyFilePath_;
    qint32 keyFileLength_ = 0;
    QString outputPath_;
    QString saveAsFolder_;
    QString saveAsFilter_;
    bool viewCopyKept_ = false;
    bool entryActionsHeld_ = false;
    bool afterRunHold_ = false;
    bool closeWindowsEnabled_ = true;
    bool recordsCommandUnderway_ = false;
    FileLight light_ = FileLight::Cleared;
    MonitorState monitorState_ = MonitorState::Idle;
    bool disguiseActive_ = false;
    std::optional<qint64> idleSince_;
    LiveSettings live_;
};

} // namespace ombrel
