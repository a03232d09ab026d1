#pragma once

#include <memory>

#include <QFileSystemWatcher>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace ombrel {

class DropBox;
class MonitorWindow;
struct CommandContext;
struct DroppedFile;

// Tools > Folder Monitoring: a watched folder as a drop box. Every plain file put into it is
// protected into Data with the window's password and level and then removed, while the main
// window is locked and the disguise waits. Abort asks the file at hand to stop without writing
// and checks the menu entry; the next idle tick then runs the command again, which closes the
// monitor and unlocks the window.
class FolderMonitorTool : public QObject {
    Q_OBJECT
public:
    static constexpr int kTickMs = 200;

    explicit FolderMonitorTool(CommandContext& context);
    ~FolderMonitorTool() override;

    // With the entry checked: finishes a stopped monitor. Otherwise asks for a folder and
    // starts watching it.
    void command();
    // One tick of the monitor: works through every file that is ready in the folder.
    void tick();
    bool ticking() const { return timer_.isActive(); }
    // The program is ending: closing the monitor gives nothing back any more.
    void programEnding() { programEnding_ = true; }

private:
    enum class Next { File, Stop };

    void start(const QString& folder);
    QString chooseFolder();
    Next protectFile(const DroppedFile& file, qsizetype filesInFolder);
    void abort();
    void toggleMainWindow();
    void windowClosed();
    void finishClose();
    // The stop was seen: the monitor's timer stays off and the idle timer takes over.
    void stopTicking();
    void putDisguiseTimeBack();

    CommandContext& ctx_;
    QPointer<MonitorWindow> window_;
    QTimer timer_;
    QFileSystemWatcher watcher_{this};
    std::unique_ptr<DropBox> box_; // set from the start of a run to its close
    int savedDisguiseTime_ = 0;
    bool working_ = false;
    bool closeAfterTick_ = false;
    bool programEnding_ = false;
};

} // namespace ombrel
