/*
 * Builds the Z Split window from a grid of file facts, a status label and a row of four buttons,
 * and turns each button click into a signal of the window. setBusy and closeEvent share busy_, so
 * while a run is in progress the controls are disabled and the window refuses to close.
 */
#include "tools/splitter/gui/SplitWindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "mainwindow/controls/FormButton.h"

namespace ombrel {
namespace {

// Value labels can be selected with the mouse so that the length and date can be copied; the
// object name lets them be found by name.
QLabel* valueLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

SplitWindow::SplitWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmSplit"));
    setWindowTitle(QStringLiteral("Z Split"));
    // Closing deletes the window and its children instead of only hiding it.
    setAttribute(Qt::WA_DeleteOnClose);

    fileName_ = new QLineEdit(this);
    fileName_->setObjectName(QStringLiteral("txtFilename"));
    fileName_->setMinimumWidth(360);
    length_ = valueLabel("lblLength", this);
    created_ = valueLabel("lblCreated", this);
    status_ = new QLabel(QStringLiteral("Select Open to load a file"), this);
    status_->setObjectName(QStringLiteral("lblStatus"));
    status_->setFrameShape(QFrame::StyledPanel);

    auto* facts = new QGridLayout;
    facts->addWidget(new QLabel(QStringLiteral("Filename"), this), 0, 0);
    facts->addWidget(fileName_, 0, 1);
    facts->addWidget(new QLabel(QStringLiteral("File lenght"), this), 1, 0);
    facts->addWidget(length_, 1, 1);
    facts->addWidget(new QLabel(QStringLiteral("Created"), this), 2, 0);
    facts->addWidget(created_, 2, 1);
    facts->setColumnStretch(1, 1);

    open_ = formButton("cmdOpen", QStringLiteral("Open"), this);
    reset_ = formButton("cmdReset", QStringLiteral("Reset"), this);
    do_ = formButton("cmdDo", QStringLiteral("Do"), this);
    close_ = formButton("cmdClose", QStringLiteral("Close"), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {open_, reset_, do_, close_}) {
        buttons->addWidget(b);
    }

    // Giving the column this as parent installs it as the window's layout, and the grid and the
    // button row nest inside it.
    auto* column = new QVBoxLayout(this);
    column->addLayout(facts);
    column->addWidget(status_);
    column->addLayout(buttons);

    connect(open_, &QPushButton::clicked, this, &SplitWindow::openClicked);
    connect(reset_, &QPushButton::clicked, this, &SplitWindow::resetClicked);
    connect(do_, &QPushButton::clicked, this, &SplitWindow::doClicked);
    connect(close_, &QPushButton::clicked, this, &SplitWindow::closeClicked);
}

QString SplitWindow::fileName() const {
    return fileName_->text();
}

void SplitWindow::setFileName(const QString& path) {
    fileName_->setText(path);
}

void SplitWindow::showFacts(const QString& length, const QString& created) {
    length_->setText(length);
    created_->setText(created);
}

void SplitWindow::clearFacts() {
    showFacts(QString(), QString());
}

void SplitWindow::setStatus(const QString& text) {
    status_->setText(text);
}

void SplitWindow::setBusy(bool busy) {
    busy_ = busy;
    // The file name field is disabled as well, so the chosen path cannot be edited during a run.
    for (QWidget* w :
         {static_cast<QWidget*>(fileName_), static_cast<QWidget*>(open_), static_cast<QWidget*>(reset_),
          static_cast<QWidget*>(do_), static_cast<QWidget*>(close_)}) {
        w->setEnabled(!busy);
    }
}

void SplitWindow::closeEvent(QCloseEvent* event) {
    // The pieces are being written: the window stays until they are done or aborted.
    if (busy_) {
        event->ignore();
        return;
    }
    // When not busy, the base class accepts the close, and WA_DeleteOnClose then deletes the
    // window.
    QWidget::closeEvent(event);
}

} // namespace ombrel
