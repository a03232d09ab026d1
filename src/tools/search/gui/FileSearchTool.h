#pragma once

#include <memory>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "tools/search/BackgroundWalk.h"

namespace ombrel {

class FindFilesWindow;
struct CommandContext;

// The file search, opened from the find box with its text. Scan clears the last results and
// walks the chosen drive, or every drive, on a thread of its own, so a folder that hangs (a
// dead network mount) never holds up the window; Stop ends the walk at once and keeps what
// it found.
class FileSearchTool : public QObject {
    Q_OBJECT
public:
    explicit FileSearchTool(CommandContext& context);
    ~FileSearchTool() override;

    void open(const QString& text);
    // Tests stand in a folder that hangs, or one on another volume; it runs on the walk's thread.
    void setDeviceIdProbe(DeviceIdProbe probe) { deviceIdProbe_ = std::move(probe); }

private:
    void scan();
    void stop();
    void clear();
    void exitWindow();
    void showSelected();
    void windowClosed();

    void startNextDrive();
    void found(const QStringList& matches, const QString& folder);
    void walkEnded(WalkState state, const QString& error);
    void walkFinished();
    void walkFailed(const QString& error);
    void endWalk();

    CommandContext& ctx_;
    QPointer<FindFilesWindow> window_;
    std::unique_ptr<BackgroundWalk> walk_;
    QStringList drivesLeft_;
    QString searchText_;
    MatchMode mode_ = MatchMode::NameContains;
    DeviceIdProbe deviceIdProbe_;
};

} // namespace ombrel
