#pragma once

#include <memory>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "tools/search/FolderWalk.h"

namespace ombrel {

class FindFilesWindow;
struct CommandContext;

// The file search, opened from the find box with its text. Scan walks the chosen drive, or
// every drive, in short slices from a timer, so the window and the rest of the program stay
// responsive; Stop ends the walk at once and keeps what it found.
class FileSearchTool : public QObject {
    Q_OBJECT
public:
    // The longest stretch of walking between two looks at the user's input.
    static constexpr qint64 kSliceMs = 25;

    explicit FileSearchTool(CommandContext& context);
    ~FileSearchTool() override;

    void open(const QString& text);
    // Tests walk a step at a time with 0, to act between two given steps.
    void setSliceBudget(qint64 ms) { sliceMs_ = ms; }

private:
    void scan();
    void stop();
    void clear();
    void exitWindow();
    void showSelected();
    void windowClosed();

    void startNextDrive();
    void runSlice();
    void walkFinished();
    void walkFailed(const QString& error);
    void endWalk();

    CommandContext& ctx_;
    QPointer<FindFilesWindow> window_;
    std::unique_ptr<FolderWalk> walk_;
    QStringList drivesLeft_;
    QString searchText_;
    MatchMode mode_ = MatchMode::NameContains;
    QString folderShown_;
    QTimer slices_;
    qint64 sliceMs_ = kSliceMs;
};

} // namespace ombrel
