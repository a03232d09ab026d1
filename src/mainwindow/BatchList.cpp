/*
 * Adapts the Batch list's mouse handling: left clicks toggle entries through multi-selection, and
 * the right button only asks for a context menu. A left release is reported after the base class
 * has toggled the entry, and pointer movement is reported before the base class handles it.
 */
#include "mainwindow/BatchList.h"

#include <QMouseEvent>

namespace ombrel {

BatchList::BatchList(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("lstBatch"));
    // In MultiSelection a plain click toggles one entry without clearing the others.
    setSelectionMode(QAbstractItemView::MultiSelection);
    setMouseTracking(true);
}

QStringList BatchList::selectedNamesTopDown() const {
    QStringList names;
    for (int row = 0; row < count(); ++row) {
        if (item(row)->isSelected()) {
            names << item(row)->text();
        }
    }
    return names;
}

void BatchList::mousePressEvent(QMouseEvent* event) {
    // The right press is accepted and not passed on, so it never changes the selection or the
    // current item.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QListWidget::mousePressEvent(event);
}

void BatchList::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->accept();
        Q_EMIT menuRequested(event->globalPosition().toPoint());
        return;
    }
    QListWidget::mouseReleaseEvent(event);
    // The base class runs first, so a receiver of entryReleased sees the entry's new selected
    // state; a release outside every entry emits nothing.
    if (event->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid()) {
            Q_EMIT entryReleased(index.row());
        }
    }
}

void BatchList::mouseMoveEvent(QMouseEvent* event) {
    Q_EMIT pointerMoved();
    QListWidget::mouseMoveEvent(event);
}

} // namespace ombrel
