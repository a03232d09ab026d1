/*
 * Wraps the frame's QMdiArea with commands that close, cascade and tile its child windows. The
 * area keeps its own list of windows, and this class records only which of them were added as
 * permanent. closeOthers() skips those permanent windows. Tiling lays out only the windows that
 * are shown and not minimized.
 */
#include "mainwindow/ChildWindowArea.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace ombrel {

ChildWindowArea::ChildWindowArea(QMdiArea& area, QObject* parent) : QObject(parent), area_(area) {}

QMdiSubWindow* ChildWindowArea::add(QWidget* content, bool permanent) {
    QMdiSubWindow* window = area_.addSubWindow(content);
    if (permanent) {
        // Only the pointer is kept; nothing here removes it when the window is closed.
        permanent_ << window;
    }
    return window;
}

QList<QMdiSubWindow*> ChildWindowArea::windows() const {
    return area_.subWindowList();
}

QRect ChildWindowArea::rectOnScreen() const {
    const QWidget* inside = area_.viewport();
    // The viewport's top-left corner is mapped to global coordinates and given the viewport's
    // size.
    return {inside->mapToGlobal(QPoint(0, 0)), inside->size()};
}

void ChildWindowArea::closeOthers() {
    // The loop walks the list taken before the first close.
    const QList<QMdiSubWindow*> all = area_.subWindowList();
    for (QMdiSubWindow* window : all) {
        if (!permanent_.contains(window)) {
            window->close();
        }
    }
}

void ChildWindowArea::closeTitled(const QString& title) {
    const QList<QMdiSubWindow*> all = area_.subWindowList();
    for (QMdiSubWindow* window : all) {
        // Every window with exactly this title is closed, not just the first one.
        if (window->windowTitle() == title) {
            window->close();
        }
    }
}

void ChildWindowArea::cascade() {
    area_.cascadeSubWindows();
}

void ChildWindowArea::tile(Qt::Orientation orientation) {
    QList<QMdiSubWindow*> shown;
    const QList<QMdiSubWindow*> all = area_.subWindowList();
    for (QMdiSubWindow* window : all) {
        // Hidden and minimized windows keep their place and get no share of the area.
        if (!window->isHidden() && !window->isMinimized()) {
            shown << window;
        }
    }
    if (shown.isEmpty()) {
        return;
    }
    const QRect inside = area_.viewport()->rect();
    const int n = static_cast<int>(shown.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* window = shown.at(i);
        // A maximized window is made normal first, so the geometry set next is its normal one.
        window->showNormal();
        if (orientation == Qt::Horizontal) {
            // Integer division: 1000 pixels over 3 windows gives 333 each at y = 0, 333 and 666,
            // leaving the last pixel row empty.
            const int height = inside.height() / n;
            window->setGeometry(0, i * height, inside.width(), height);
        } else {
            const int width = inside.width() / n;
            window->setGeometry(i * width, 0, width, inside.height());
        }
    }
}

} // namespace ombrel
