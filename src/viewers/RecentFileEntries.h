#pragma once

#include <QObject>
#include <QString>

namespace ombrel {

class HistoryMenus;
class PictureViewer;
struct CommandContext;

// A click on an entry of File > Recent Files: the file becomes the current file, a picture
// is shown when Auto Show is on, and the user may add it to the Batch.
class RecentFileEntries : public QObject {
    Q_OBJECT
public:
    RecentFileEntries(CommandContext& context, HistoryMenus& history, PictureViewer& viewer);

    void open(const QString& path);

private:
    CommandContext& ctx_;
    PictureViewer& viewer_;
};

} // namespace ombrel
