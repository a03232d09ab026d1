/*
 * A multi-selection list whose selection changes only on mouse presses. A right press is swallowed
 * and the right release asks for the menu at the global pointer position. A left release is
 * reported after the base class has toggled the entry, mouse moves are reported, and the Select
 * All key is passed up unused.
 */
#include "mainwindow/browser/BatchList.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace ombrel {

BatchList::BatchList(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("lstBatch"));
    setSelectionMode(QAbstractItemView::MultiSelection);
    // With tracking on, moves arrive without a button held, so pointerMoved fires while merely
    // hovering.
    setMouseTracking(true);
}

// Rows are read top to bottom, which is not the order the entries were picked in.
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
    if (event->button() == Qt::RightButton) {
        // Accepting without the base handler keeps a right press from toggling or moving the
        // current entry.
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
    // The base handler has run first, so the entry's toggle is complete when entryReleased is
    // emitted. A release over empty space reports nothing.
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

QItemSelectionModel::SelectionFlags BatchList::selectionCommand(const QModelIndex& index,
                                                                const QEvent* event) const {
    // A null event (a change the code makes itself) and every non-press event, including mouse
    // moves during a drag, leave the selection untouched. In MultiSelection mode a press then
    // toggles the entry.
    if (event == nullptr || event->type() != QEvent::MouseButtonPress) {
        return QItemSelectionModel::NoUpdate;
    }
    return QListWidget::selectionCommand(index, event);
}

void BatchList::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::SelectAll)) {
        event->ignore(); // Select All has its own command, which keeps the files in step
        return;
    }
    QListWidget::keyPressEvent(event);
}

} // namespace ombrel
