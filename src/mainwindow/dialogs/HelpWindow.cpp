/*
 * Shows a local page in a top-level text browser, with a find bar that stays hidden until the Find
 * shortcut opens it. Enter in the find field moves to the next match, and typing restarts the
 * search from the top. findNext wraps round to the top once before it reports Not found. showPage
 * refuses a file it cannot read and returns false, so the caller can react.
 */
#include "mainwindow/dialogs/HelpWindow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace ombrel {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Ombrel - Help"));
    page_ = new QTextBrowser(this);
    page_->setObjectName(QStringLiteral("txtHelpPage"));
    // Links outside the page open in the desktop's handler; links within it stay in this view.
    page_->setOpenExternalLinks(true);

    findBar_ = new QWidget(this);
    findText_ = new QLineEdit(findBar_);
    findText_->setObjectName(QStringLiteral("txtHelpFind"));
    findText_->setPlaceholderText(QStringLiteral("Find in this page"));
    findStatus_ = new QLabel(findBar_);
    findStatus_->setObjectName(QStringLiteral("lblHelpFind"));
    auto* close = new QToolButton(findBar_);
    close->setText(QStringLiteral("x"));
    close->setAutoRaise(true);
    auto* row = new QHBoxLayout(findBar_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(findText_, 1);
    row->addWidget(findStatus_);
    row->addWidget(close);
    // Hidden until the Find shortcut opens it; the x button hides it again.
    findBar_->hide();

    auto* column = new QVBoxLayout(this);
    column->addWidget(page_, 1);
    column->addWidget(findBar_);
    resize(720, 600);

    // QKeySequence::Find is the platform's standard find key.
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, &HelpWindow::showFindBar);
    connect(findText_, &QLineEdit::returnPressed, this, &HelpWindow::findNext);
    // textEdited fires only for the user's typing, not for setText, so only real edits restart the
    // search.
    connect(findText_, &QLineEdit::textEdited, this, [this] {
        // Each new text searches from the top of the page.
        page_->moveCursor(QTextCursor::Start);
        findNext();
    });
    connect(close, &QToolButton::clicked, findBar_, &QWidget::hide);
}

bool HelpWindow::showPage(const QString& path) {
    // Checked before setSource, so for an unreadable file the call returns false and the page
    // shown stays as it was.
    if (!QFileInfo(path).isReadable()) {
        return false;
    }
    page_->setSource(QUrl::fromLocalFile(path));
    return true;
}

void HelpWindow::showFindBar() {
    findBar_->show();
    findText_->setFocus();
    findText_->selectAll();
}

void HelpWindow::findNext() {
    const QString text = findText_->text();
    if (text.isEmpty()) {
        findStatus_->clear();
        return;
    }
    // find searches forward from the current cursor and selects the match, so repeated calls step
    // through the page.
    if (page_->find(text)) {
        findStatus_->clear();
        return;
    }
    // Past the last one: start again at the top.
    page_->moveCursor(QTextCursor::Start);
    // A second miss, this time from the top, means the text is nowhere in the page.
    findStatus_->setText(page_->find(text) ? QString() : QStringLiteral("Not found"));
}

} // namespace ombrel
