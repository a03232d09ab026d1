/*
 * Ties the background decoder to the preview window: a requested path goes to the decoder, and its
 * result, back on the window's thread, is shown only while the thumbnails action is checked. The
 * window is made on the first picture and afterwards only hidden. Each left click on the small
 * image moves the follow mode from empty or stop to move, or from move to stop.
 */
#include "viewers/Thumbnails.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMouseEvent>

#include "mainwindow/ChildWindowArea.h"
#include "mainwindow/CommandContext.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/controls/Twips.h"
#include "viewers/PictureCanvas.h"
#include "viewers/ThumbnailDecoder.h"
#include "viewers/ThumbnailWindow.h"

namespace ombrel {
namespace {

const QString kMove = QStringLiteral("move");
const QString kStop = QStringLiteral("stop");
// Space between the side panel and the preview, and between the preview and the bottom.
constexpr int kPanelGapTwips = 600;
constexpr int kBottomGapTwips = 1400;

} // namespace

Thumbnails::Thumbnails(CommandContext& context)
    : QObject(context.owner), ctx_(context), decoder_(new ThumbnailDecoder(this)) {
    setObjectName(QStringLiteral("thumbnails"));
    connect(decoder_, &ThumbnailDecoder::decoded, this, &Thumbnails::decoded);
    connect(context.actions.thumbnails, &QAction::toggled, this, [this](bool on) {
        // Turning the action off hides the preview at once; turning it on shows nothing until the
        // next request.
        if (!on) {
            hide();
        }
    });
}

ThumbnailWindow* Thumbnails::ensureWindow() {
    if (window_ == nullptr) {
        window_ = new ThumbnailWindow(ctx_.owner);
        connect(window_, &ThumbnailWindow::smallReleased, this, &Thumbnails::smallReleased);
        connect(window_, &ThumbnailWindow::largeReleased, this, [this] {
            window_->largeImage()->hide();
            window_->hide();
        });
        connect(window_, &ThumbnailWindow::holderReleased, window_, &ThumbnailWindow::showSmall);
    }
    return window_;
}

void Thumbnails::hide() {
    if (window_ != nullptr) {
        window_->hide();
    }
}

void Thumbnails::showThumbnail(const QString& path) {
    const QWidget* owner = ctx_.owner;
    decoder_->request(path, {double(owner->logicalDpiX()), owner->logicalDpiY()});
}

void Thumbnails::decoded(const QString& path, const ThumbnailPicture& picture) {
    // Switched off meanwhile: nothing to show.
    if (picture.isPicture && ctx_.actions.thumbnails->isChecked()) {
        ThumbnailWindow* window = ensureWindow();
        // Hidden first, so a picture that failed to decode leaves no older preview showing, while
        // a result that is no picture never reaches here.
        window->hide();
        if (picture.ok()) {
            window->showPicture(picture);
            // With no follow mode the preview goes beside the panel; in move or stop it goes to
            // the noted corner, or stays put if none was noted yet.
            window->move(followMode_.isEmpty() ? placeBesidePanel(window->size()) : rememberedPoint());
            window->showSmall();
            window->show();
        }
    }
    // Sent for every result that arrives, whether it was shown or not.
    Q_EMIT previewDone(path);
}

QPoint Thumbnails::placeBesidePanel(const QSize& window) const {
    // The side panel stands on the left here, so the preview goes to its right, over the
    // picture area, with its bottom a little above the main window's bottom.
    const QWidget* owner = ctx_.owner;
    const QRect area = ctx_.childWindows.rectOnScreen();
    const QPoint inside = owner->mapToGlobal(QPoint(0, 0));
    // Left is the picture area's left plus the panel gap; top puts the window's bottom the bottom
    // gap above the owner's bottom on screen.
    return {area.left() + twipsToPixels(kPanelGapTwips, owner),
            inside.y() + owner->height() - window.height() - twipsToPixels(kBottomGapTwips, owner)};
}

QPoint Thumbnails::rememberedPoint() const {
    const qsizetype comma = remembered_.indexOf(QLatin1Char(','));
    if (comma < 0) {
        return window_->pos(); // nothing noted yet: the preview stays where it is
    }
    // remembered_ is "left,top" in twips; a part that is no number turns into 0 through toInt.
    return {twipsToPixels(remembered_.left(comma).toInt(), ctx_.owner),
            twipsToPixels(remembered_.mid(comma + 1).toInt(), ctx_.owner)};
}

void Thumbnails::smallReleased(Qt::MouseButton button) {
    if (button == Qt::LeftButton) {
        stepFollowMode();
    } else if (button == Qt::RightButton) {
        window_->showLarge();
    }
}

void Thumbnails::stepFollowMode() {
    if (followMode_ == kMove) {
        followMode_ = kStop;
        // Noted in twips and turned back into pixels by rememberedPoint when the next preview is
        // placed.
        remembered_ = QString::number(pixelsToTwips(window_->x(), ctx_.owner)) + QLatin1Char(',') +
                      QString::number(pixelsToTwips(window_->y(), ctx_.owner));
        qApp->removeEventFilter(this);
    } else {
        followMode_ = kMove;
        // Installed on the whole application so that moves over any child of the main window reach
        // eventFilter; stop removes it again.
        qApp->installEventFilter(this);
    }
}

bool Thumbnails::eventFilter(QObject* watched, QEvent* event) {
    // While following, the preview's corner goes wherever the pointer moves over the window.
    if (event->type() == QEvent::MouseMove && followMode_ == kMove && window_ != nullptr &&
        ctx_.actions.thumbnails->isChecked()) {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        // Only widgets inside the main window count, so moving over the preview itself or another
        // window does not drag it.
        if (widget != nullptr && widget->window() == ctx_.owner) {
            window_->move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ombrel
