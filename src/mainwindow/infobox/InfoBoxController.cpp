/*
 * Keeps the status log's InfoBox in a child window of the main area and ties it to the rest of the
 * program. The constructor feeds log lines from WindowProgress into the box. It wires the box's
 * buttons to Save, Close and the settings action, and ties each option action's check state to an
 * indicator. placeAtStart sizes and places the window from the stored twips position and shows it,
 * and positionText turns the current place back into that text. Until setEnded is called, the
 * window's close box only hides it, so the log survives.
 */
#include "mainwindow/infobox/InfoBoxController.h"

#include <QAction>
#include <QEvent>
#include <QMdiSubWindow>

#include "mainwindow/ChildWindowArea.h"
#include "mainwindow/CommandContext.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/Session.h"
#include "mainwindow/WindowProgress.h"
#include "mainwindow/controls/Twips.h"
#include "mainwindow/infobox/InfoBox.h"
#include "mainwindow/infobox/InfoBoxPosition.h"
#include "platform/Sounds.h"
#include "platform/Ui.h"
#include "settings/ProgramFolders.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "settings/TextItems.h"

namespace ombrel {

InfoBoxController::InfoBoxController(CommandContext& context)
    : QObject(context.owner), ctx_(context), box_(new InfoBox) {
    setObjectName(QStringLiteral("infoBoxController"));
    window_ = context.childWindows.add(box_, true);
    window_->setObjectName(QStringLiteral("infoBoxWindow"));
    // The filter sends the child window's close events to eventFilter, where they become a hide.
    window_->installEventFilter(this);
    // Stays hidden until placeAtStart or the infoBox action shows it.
    window_->hide();

    connect(&context.progress, &WindowProgress::lineLogged, box_, &InfoBox::appendLine);
    connect(box_, &InfoBox::saveRequested, this, &InfoBoxController::saveLog);
    connect(box_, &InfoBox::closeRequested, this, &InfoBoxController::close);
    // The settings button fires the menu's own action, so whatever answers that action's triggered
    // signal runs just as it does from the menu.
    connect(box_, &InfoBox::settingsRequested, context.actions.settings, &QAction::trigger);
    connect(box_, &InfoBox::indicatorClicked, this, [this] {
        ctx_.platform.ui.information(
            QString(), QStringLiteral("This is an informative screen. Settings can not be changed here"));
    });
    MainActions& a = context.actions;
    connect(a.clearInfoBox, &QAction::triggered, box_, &InfoBox::clear);
    // The menu entry toggles: a hidden window is shown and a shown one is hidden.
    connect(a.infoBox, &QAction::triggered, this, [this] { setShown(window_->isHidden()); });
    bindIndicators();
}

void InfoBoxController::bindIndicators() {
    MainActions& a = ctx_.actions;
    const std::pair<QAction*, Indicator> bindings[] = {
        {a.autoShow, Indicator::AutoShow},
        {a.container, Indicator::Container},
        {a.confirmDelete, Indicator::ConfirmDelete},
        {a.rememberPaths, Indicator::RememberPaths},
        {a.alertWhenFinished, Indicator::AlertWhenFinished},
        {a.clockIt, Indicator::ClockIt},
        {a.keyFile, Indicator::KeyFile},
        {a.recorderAutomatic, Indicator::Recorder},
        {a.restore, Indicator::Restore},
        {a.strongProtection, Indicator::StrongProtection},
    };
    for (const auto& [action, indicator] : bindings) {
        // Copies the current check state first, because toggled only reports later changes.
        box_->setIndicator(indicator, action->isChecked());
        // With box_ as context object, the connection goes away when the box is destroyed.
        connect(action, &QAction::toggled, box_,
                [box = box_, which = indicator](bool on) { box->setIndicator(which, on); });
    }
    // Set while a folder is monitored; the menu entry's check mark means a stopped monitor.
    connect(&ctx_.session, &Session::monitorStateChanged, box_, [box = box_](MonitorState state) {
        box->setIndicator(Indicator::FolderMonitor, state != MonitorState::Idle);
    });
}

void InfoBoxController::placeAtStart() {
    const InfoBoxPosition at = parseInfoBoxPosition(ctx_.store.value(Setting::InfoBoxPos));
    // The box's own least size, plus the child window's frame and title: all of its buttons show.
    const QSize least(twipsToPixels(InfoBox::kMinWidthTwips, ctx_.owner),
                      twipsToPixels(InfoBox::kMinHeightTwips, ctx_.owner));
    // expandedTo keeps the larger of each dimension: a least size of 400 by 300 and a hint of 420
    // by 280 give 420 by 300.
    window_->resize(least.expandedTo(window_->minimumSizeHint()));
    // A stored text without a comma reads as 0,0, which puts the window at the area's top left
    // corner.
    window_->move(twipsToPixels(at.left, ctx_.owner), twipsToPixels(at.top, ctx_.owner));
    setShown(true);
}

QString InfoBoxController::positionText() const {
    const QPoint at = window_->pos();
    // The y coordinate goes first, because the text is top then left.
    return infoBoxPositionText({pixelsToTwips(at.y(), ctx_.owner), pixelsToTwips(at.x(), ctx_.owner)});
}

bool InfoBoxController::holdsFocus(const QWidget* focused) const {
    return focused != nullptr && box_->isAncestorOf(focused);
}

void InfoBoxController::setShown(bool shown) {
    if (shown) {
        window_->show();
        window_->raise();
    } else {
        window_->hide();
    }
    // setChecked emits toggled, not triggered, so the toggle handler wired to triggered does not
    // run again.
    ctx_.actions.infoBox->setChecked(shown);
}

void InfoBoxController::close() {
    setShown(false);
    // Only closing by the box's button or close box plays the sound; hiding from the menu does
    // not.
    ctx_.platform.sounds.play(Sound::Button);
}

void InfoBoxController::saveLog() {
    IdlePause pause(ctx_.idle);
    const QString file = ctx_.platform.ui.saveFile(QStringLiteral("Save Status File"), ctx_.folders.root(),
                                                   QStringLiteral("Text files (*.txt);;All files (*)"));
    // An empty name means no file was chosen, and nothing is written.
    if (file.isEmpty()) {
        return;
    }
    // The whole log, whose lines end in CR LF already, and one more line end.
    if (!writeTextLines(file, {box_->text()})) {
        // If writing fails, the method stops with the log untouched and no prompt.
        return;
    }
    if (ctx_.platform.ui.question(QString(), QStringLiteral("Log Saved. Click Yes to clear log screen"),
                                  Buttons::YesNo) == Answer::Yes) {
        box_->clear();
    } else {
        ctx_.log(QStringLiteral("Log Saved"));
    }
    ctx_.platform.sounds.play(Sound::Delete);
}

bool InfoBoxController::eventFilter(QObject* watched, QEvent* event) {
    // Once ended_ is set, close events fall through to the default handling and the window really
    // closes.
    if (watched == window_ && event->type() == QEvent::Close && !ended_) {
        // The info box's close box only hides it; the log stays.
        event->ignore();
        close();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ombrel
