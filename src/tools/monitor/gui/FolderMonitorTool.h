#pragma once

#include <memory>

#include <QFileSystemWatcher>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace ombrel {

class CheckedSource;
class DropBox;
class MonitorWindow;
struct CommandContext;
struct DropRules;
struct DroppedFile;
enum class Refusal;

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

    QString chooseFolder();
    // The drop box for folder; files already in it stay there unless the user says Yes.
    std::unique_ptr<DropBox> askAboutPresentFiles(const QString& folder);
    void start(const QString& folder, std::unique_ptr<DropBox> box);
    // What the drop box never takes: protected files and the key file in use.
    DropRules rules() const;
    void logRefusal(const DroppedFile& file, Refusal refusal);
    Next protectFile(const DroppedFile& file, const CheckedSource& source, qsizetype filesInFolder);
    // The source goes once its protected file is on the disk, and only if it is still the file read.
    void giveUpSource(const DroppedFile& file, const CheckedSource& source, const QString& output,
                      qint64 outputSize);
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
