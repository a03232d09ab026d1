#pragma once

#include <QImage>
#include <QWidget>

#include "viewers/ThumbnailDecode.h"

namespace ombrel {

class PictureCanvas;

// The small preview window: a picture holder with a small image (the picture stretched to
// the preview's size) and a large image (the picture at its own size, centred). It reports
// the clicks; Thumbnails decides what they do.
class ThumbnailWindow : public QWidget {
    Q_OBJECT
public:
    explicit ThumbnailWindow(QWidget* owner);

    // Sizes in pixels: the window, the holder inside it and the small image in the holder. Of
    // the large image only the part the holder shows is given, and where it stands there.
    void showPicture(const ThumbnailPicture& picture);
    void showSmall();
    void showLarge();
    PictureCanvas* smallImage() const { return small_; }
    PictureCanvas* largeImage() const { return large_; }
    QWidget* holder() const { return holder_; }

Q_SIGNALS:
    void smallReleased(Qt::MouseButton button);
    void largeReleased();
    void holderReleased();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* holder_;
    PictureCanvas* small_;
    PictureCanvas* large_;
};

} // namespace ombrel
