/*
 * Builds the preview as a frameless tool window whose holder widget carries two picture canvases,
 * and lays them out from an already decoded ThumbnailPicture. showPicture only sets sizes and
 * images, while showSmall and showLarge choose the visible canvas. Clicks go out as signals for
 * the owner to act on.
 */
#include "viewers/ThumbnailWindow.h"

#include <QMouseEvent>

#include "viewers/PictureCanvas.h"

namespace ombrel {

ThumbnailWindow::ThumbnailWindow(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), holder_(new QWidget(this)),
      small_(new PictureCanvas(holder_)), large_(new PictureCanvas(holder_)) {
    setObjectName(QStringLiteral("frmThumbnail"));
    holder_->setObjectName(QStringLiteral("picThumbHolder"));
    small_->setObjectName(QStringLiteral("imgSmall"));
    large_->setObjectName(QStringLiteral("imgLarge"));
    setAutoFillBackground(true);
    holder_->installEventFilter(this);
    connect(small_, &PictureCanvas::released, this, &ThumbnailWindow::smallReleased);
    connect(large_, &PictureCanvas::released, this, [this] { Q_EMIT largeReleased(); });
}

void ThumbnailWindow::showPicture(const ThumbnailPicture& picture) {
    resize(picture.window);
    // The holder is centred by splitting the spare space evenly: a 120x80 window with a 100x60
    // holder gives a border of 10,10.
    const QSize border = (picture.window - picture.holder) / 2;
    holder_->setGeometry(QRect(QPoint(border.width(), border.height()), picture.holder));
    small_->setImage(picture.small);
    small_->setGeometry(QRect(QPoint(0, 0), picture.smallImage));
    large_->setImage(picture.largePart);
    large_->setGeometry(QRect(picture.largeAt, picture.largePart.size()));
}

void ThumbnailWindow::showSmall() {
    large_->hide();
    small_->show();
}

void ThumbnailWindow::showLarge() {
    small_->hide();
    large_->show();
}

bool ThumbnailWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only a release delivered to the holder widget itself is taken here and consumed; the
    // canvases report their own releases through their released signals.
    if (watched == holder_ && event->type() == QEvent::MouseButtonRelease) {
        Q_EMIT holderReleased();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ombrel
