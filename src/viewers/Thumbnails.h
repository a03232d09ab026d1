#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

namespace ombrel {

class ThumbnailDecoder;
class ThumbnailWindow;
struct CommandContext;
struct ThumbnailPicture;

// The thumbnail preview beside the side panel while "Show Thumbnails" is on, and its follow
// mode: "" (placed beside the panel), "move" (follows the pointer over the main window) or
// "stop" (stays where "move" left it).
class Thumbnails : public QObject {
    Q_OBJECT
public:
    explicit Thumbnails(CommandContext& context);

    // Shows a reduced copy of a picture file once it has been decoded, away from the window's
    // thread; a file that is no picture changes nothing.
    void showThumbnail(const QString& path);
    void hide();

    // Made on first use and only hidden afterwards; nullptr until then.
    ThumbnailWindow* window() const { return window_; }
    const QString& followMode() const { return followMode_; }
    // The window's left and top in twips, "left,top", noted when "move" turns to "stop".
    const QString& rememberedPosition() const { return remembered_; }

Q_SIGNALS:
    // The preview asked for last has been dealt with: shown, or left as it was.
    void previewDone(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ThumbnailWindow* ensureWindow();
    void decoded(const QString& path, const ThumbnailPicture& picture);
    void smallReleased(Qt::MouseButton button);
    void stepFollowMode();
    QPoint placeBesidePanel(const QSize& window) const;
    QPoint rememberedPoint() const;

    CommandContext& ctx_;
    ThumbnailDecoder* decoder_;
    ThumbnailWindow* window_ = nullptr;
    QString followMode_;
    QString remembered_;
};

} // namespace ombrel
