/*
 * Builds the toolbar in a fixed order and records every entry in slots_, whether it is a keyed
 * button, separator or placeholder, so that 1-based positions and keys map back to widgets and
 * actions. A keyed button takes its action's icon, or a style picture if the action has none, and
 * its object name is its key. A press of the button sends buttonClicked. Its enabled state follows
 * the action, overruled by the positions in held_ that setHeldOff sets. The Recorder button also
 * gets a drop-down with the automatic and manual choices.
 */
#include "mainwindow/controls/MainToolbar.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

#include "mainwindow/MainActions.h"
#include "mainwindow/controls/Twips.h"

namespace ombrel {

MainToolbar::MainToolbar(MainActions& a, QWidget* passwordSlot, QWidget* levelSlot, QWidget* parent)
    : QToolBar(QStringLiteral("Toolbar"), parent) {
    setObjectName(QStringLiteral("Toolbar1"));
    setMovable(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);

    // Each add call appends exactly one slot, so the trailing numbers count positions: 21 in all,
    // matching kButtonCount.
    addSpacer();                        // 1
    // Placeholder widths are in twips and are turned into pixels for the widget's own screen.
    addPlaceholder(passwordSlot, 5000); // 2
    addPlaceholder(levelSlot, 1640);    // 3
    addKeyed(QStringLiteral("protect"), a.standardProcess);
    addKeyed(QStringLiteral("spliter"), a.split);
    addKeyed(QStringLiteral("Disguise"), a.disguise);
    addSpacer(); // 7
    addKeyed(QStringLiteral("AutoShow"), a.autoShow);
    addKeyed(QStringLiteral("view"), a.view);
    addKeyed(QStringLiteral("outbox"), a.container);
    addSpacer(); // 11
    addKeyed(QStringLiteral("mycomp"), a.myComputer);
    addKeyed(QStringLiteral("batch"), a.batchWindow);
    addSpacer(); // 14
    addKeyed(QStringLiteral("Delete"), a.deleteFiles);
    addSpacer(); // 16
    addKeyed(QStringLiteral("Clockit"), a.clockIt);
    addKeyed(QStringLiteral("ShowLog"), a.infoBox);
    addKeyed(QStringLiteral("Recorder"), a.recorder);
    addKeyed(QStringLiteral("Abort"), a.abort);
    addSpacer(); // 21

    // widgetFor finds the Recorder button by key. MenuButtonPopup keeps a click on the button
    // running its action, while the arrow opens the drop-down.
    auto* recorderButton = qobject_cast<QToolButton*>(widgetFor(QStringLiteral("Recorder")));
    auto* dropDown = new QMenu(recorderButton);
    dropDown->setObjectName(QStringLiteral("RecorderDropDown"));
    dropDown->addAction(a.recorderAutomatic);
    dropDown->addAction(a.recorderManual);
    recorderButton->setMenu(dropDown);
    recorderButton->setPopupMode(QToolButton::MenuButtonPopup);
}

namespace {

// One picture per keyed button, from the style so that it fits the desktop theme.
QStyle::StandardPixmap pictureFor(const QString& key) {
    static const QHash<QString, QStyle::StandardPixmap> pictures{
        {QStringLiteral("protect"), QStyle::SP_DialogApplyButton},
        {QStringLiteral("spliter"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("Disguise"), QStyle::SP_TitleBarMinButton},
        {QStringLiteral("AutoShow"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("view"), QStyle::SP_FileDialogInfoView},
        {QStringLiteral("outbox"), QStyle::SP_TitleBarNormalButton},
        {QStringLiteral("mycomp"), QStyle::SP_ComputerIcon},
        {QStringLiteral("batch"), QStyle::SP_FileDialogListView},
        {QStringLiteral("Delete"), QStyle::SP_TrashIcon},
        {QStringLiteral("Clockit"), QStyle::SP_BrowserReload},
        {QStringLiteral("ShowLog"), QStyle::SP_MessageBoxInformation},
        {QStringLiteral("Recorder"), QStyle::SP_FileDialogNewFolder},
        {QStringLiteral("Abort"), QStyle::SP_BrowserStop},
    };
    // A key missing from the table falls back to a generic file picture.
    return pictures.value(key, QStyle::SP_FileIcon);
}

} // namespace

void MainToolbar::addKeyed(const QString& key, QAction* action) {
    // An icon the action already carries is kept; only an action without one gets the style
    // picture.
    if (action->icon().isNull()) {
        action->setIcon(style()->standardIcon(pictureFor(key)));
    }
    addAction(action);
    // widgetForAction returns the tool button QToolBar just made for this action, and naming it
    // after the key lets widgetFor and tests find it.
    auto* button = qobject_cast<QToolButton*>(widgetForAction(action));
    button->setObjectName(key);
    // Only a press of the button itself counts, and its sound comes before the command runs;
    // the same action triggered from a menu is no toolbar click.
    connect(button, &QToolButton::pressed, this, [this, key] { Q_EMIT buttonClicked(key); });
    // A button follows its action's state, except while it is held off.
    const int index = static_cast<int>(slots_.size()) + 1;
    // The lambda reads held_ on every change, so it respects a later setHeldOff without being
    // connected again.
    connect(action, &QAction::changed, button, [this, button, action, index] {
        button->setEnabled(action->isEnabled() && !held_.contains(index));
    });
    // The append comes after index was taken from the old size, so index is this slot's own
    // 1-based position: the first keyed button, protect, gets 4.
    slots_.append({key, action});
}

void MainToolbar::addSpacer() {
    // Separators and placeholders get an empty key, so keyOf and setHeldOff skip them, but they
    // still take up a position.
    slots_.append({QString(), addSeparator()});
}

void MainToolbar::addPlaceholder(QWidget* widget, int widthTwips) {
    widget->setFixedWidth(twipsToPixels(widthTwips, widget));
    slots_.append({QString(), addWidget(widget)});
}

QWidget* MainToolbar::widgetAt(int index) const {
    QAction* action = actionAt(index);
    return action != nullptr ? widgetForAction(action) : nullptr;
}

QWidget* MainToolbar::widgetFor(const QString& key) const {
    for (const Slot& slot : slots_) {
        if (slot.key == key) {
            return widgetForAction(slot.action);
        }
    }
    return nullptr;
}

QAction* MainToolbar::actionAt(int index) const {
    // A position outside 1 to size gives nullptr rather than an out-of-range access; keyAt gives
    // an empty string in the same case.
    return index >= 1 && index <= slots_.size() ? slots_.at(index - 1).action : nullptr;
}

QString MainToolbar::keyAt(int index) const {
    return index >= 1 && index <= slots_.size() ? slots_.at(index - 1).key : QString();
}

QString MainToolbar::keyOf(const QAction* action) const {
    for (const Slot& slot : slots_) {
        // An empty key never matches, so a separator or placeholder action is never reported as a
        // keyed button.
        if (slot.action == action && !slot.key.isEmpty()) {
            return slot.key;
        }
    }
    return {};
}

void MainToolbar::setHeldOff(const QList<int>& indexes) {
    // Replaces the whole list. After setHeldOff({4}) and then setHeldOff({}), protect is enabled
    // again if its action is.
    held_ = indexes;
    for (int index = 1; index <= slots_.size(); ++index) {
        const Slot& slot = slots_.at(index - 1);
        if (slot.key.isEmpty()) {
            continue;
        }
        // Applies the same rule as the changed handler to every keyed button right away, because
        // changing held_ alone emits no action change.
        if (QWidget* button = widgetForAction(slot.action)) {
            button->setEnabled(slot.action->isEnabled() && !held_.contains(index));
        }
    }
}

} // namespace ombrel
