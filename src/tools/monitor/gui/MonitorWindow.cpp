/*
 * Builds the Folder Monitor window: a wide upper label, a framed status line, a progress bar from
 * 0 to 100 without text, and the Hide and Abort buttons at the right. Clicks are only passed on as
 * signals, and closing emits closed after the base handling, so the owner decides what a close
 * means. reset puts back the texts the window starts with.
 */
#include "tools/monitor/gui/MonitorWindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "mainwindow/controls/FormButton.h"

namespace ombrel {
namespace {

// The texts a fresh or reset window shows.
const QString kFreshUpperLabel = QStringLiteral("  Monitoring: ");
const QString kFreshStatus = QStringLiteral("  Ready");

} // namespace

MonitorWindow::MonitorWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmMonitor"));
    setWindowTitle(QStringLiteral("Folder Monitor"));

    upper_ = new QLabel(this);
    upper_->setObjectName(QStringLiteral("lblMonitoring"));
    upper_->setMinimumWidth(420);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lblStatus"));
    status_->setFrameShape(QFrame::StyledPanel);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("prgMonitor"));
    progress_->setRange(0, 100);
    progress_->setTextVisible(false);
    // The hide button is created without text; reset gives it its text through
    // setMainWindowHidden.
    hide_ = formButton("cmdHide", QString(), this);
    abort_ = formButton("cmdAbort", QStringLiteral("Abort"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(hide_);
    buttons->addWidget(abort_);
    auto* column = new QVBoxLayout(this);
    column->addWidget(upper_);
    column->addWidget(status_);
    column->addWidget(progress_);
    column->addLayout(buttons);

    connect(hide_, &QPushButton::clicked, this, &MonitorWindow::hideClicked);
    connect(abort_, &QPushButton::clicked, this, &MonitorWindow::abortClicked);
    // Fills the labels and the hide button's text, which were left empty above.
    reset();
}

void MonitorWindow::reset() {
    upper_->setText(kFreshUpperLabel);
    status_->setText(kFreshStatus);
    progress_->setValue(0);
    setMainWindowHidden(false);
}

void MonitorWindow::setUpperLabel(const QString& text) {
    upper_->setText(text);
}

QString MonitorWindow::upperLabel() const {
    return upper_->text();
}

void MonitorWindow::setStatus(const QString& text) {
    status_->setText(text);
}

void MonitorWindow::setProgress(int percent) {
    // Values outside 0..100 are clamped, e.g. 130 shows as 100 and -5 as 0.
    progress_->setValue(qBound(0, percent, 100));
}

void MonitorWindow::setMainWindowHidden(bool hidden) {
    mainHidden_ = hidden;
    // The text names the action that a click would take, so it is the opposite of the current
    // state.
    hide_->setText(hidden ? QStringLiteral("S&how A") : QStringLiteral("&Hide A"));
}

void MonitorWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    Q_EMIT closed();
}

} // namespace ombrel
