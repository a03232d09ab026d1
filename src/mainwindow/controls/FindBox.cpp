/*
 * Wraps a given line edit and push button into one find control: the button is enabled only while
 * the box holds text, and a click or Enter sends findRequested with the box's text. Past search
 * texts live in a string-list model that feeds the box's completer, so each addEntry becomes a
 * completion at once.
 */
#include "mainwindow/controls/FindBox.h"

#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>

namespace ombrel {

FindBox::FindBox(QLineEdit& box, QPushButton& button, QObject* parent)
    : QObject(parent), box_(box), button_(button), entries_(new QStringListModel(this)) {
    setObjectName(QStringLiteral("findBox"));
    auto* completer = new QCompleter(entries_, this);
    completer->setCaseSensitivity(Qt::CaseSensitive);
    box_.setCompleter(completer);
    // Set once here because textChanged fires only on later edits, not for text the box already
    // holds.
    button_.setEnabled(!box_.text().isEmpty());
    connect(&box_, &QLineEdit::textChanged, this,
            [this](const QString& text) { button_.setEnabled(!text.isEmpty()); });
    connect(&button_, &QPushButton::clicked, this, [this] { Q_EMIT findRequested(box_.text()); });
    connect(&box_, &QLineEdit::returnPressed, this, [this] {
        // The button's state is the test, so Enter on an empty box sends nothing.
        if (button_.isEnabled()) {
            Q_EMIT findRequested(box_.text());
        }
    });
}

QString FindBox::text() const {
    return box_.text();
}

QStringList FindBox::entries() const {
    return entries_->stringList();
}

void FindBox::addEntry(const QString& text) {
    QStringList list = entries_->stringList();
    if (text.isEmpty() || list.contains(text)) {
        return;
    }
    list << text;
    entries_->setStringList(list);
}

void FindBox::selectAll() {
    box_.selectAll();
}

} // namespace ombrel
