#pragma once

#include <functional>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "viewers/PictureDecode.h"

namespace ombrel {

class HistoryMenus;
class PictureWindow;
struct CommandContext;

// The program's picture windows: shows a picture file free-standing or in the child-window
// area ("Show in Container"), brings an open one to the front instead of opening it twice,
// and keeps the "Screens" menu listing them.
class PictureViewer : public QObject {
    Q_OBJECT
public:
    static inline const QString kContainerSuffix = QStringLiteral(" - Ombrel");

    PictureViewer(CommandContext& context, HistoryMenus& history);

    // Shows a file: a picture in a window of its own; for anything else the user may hand it
    // to the registered application. True when a picture window shows it.
    bool showPictureFile(const QString& path);
    // Shows a file already known to be a picture under the given title (a path).
    bool showPictureAs(const QString& path, const QString& title);
    // Shows a picture held in memory under the given title (a path).
    bool showPictureBytes(const QByteArray& bytes, const QString& title);

    QList<PictureWindow*> windows() const;
    // The title of the picture window activated last; empty once it has closed.
    const QString& activeTitle() const { return activeTitle_; }
    // Closes the free-standing windows (the child windows close with the area's others).
    void closeFreeWindows();
    void forgetActiveTitle() { activeTitle_.clear(); }

private:
    bool show(const QString& title, const std::function<DecodedPicture()>& decode);
    PictureWindow* findTitled(const QString& title) const;
    void bringToFront(PictureWindow* window);
    void open(const QImage& image, const QString& title);
    void rebuildScreensMenu();
    void windowGone(const QObject* gone, const QString& title);

    CommandContext& ctx_;
    HistoryMenus& history_;
    QList<QPointer<QObject>> windows_; // the open picture windows
    QString activeTitle_;
    bool ownerGone_ = false;
};

} // namespace ombrel
