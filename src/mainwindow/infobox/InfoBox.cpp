/*
 * Builds the info box as two tabs above a button row. One tab is a read-only status log with a
 * Save/Clear context menu; the other is a page of eleven check boxes that mirror options but undo
 * any user click. The log is kept twice: as CR LF lines in log_ for text(), and as LF lines in the
 * view. appendLine and clear update both and then call logChanged, which scrolls to the end and
 * enables Save only while log_ holds text. Clear is the only button or menu item handled here; all
 * the others just emit a signal for the owner.
 */
#include "mainwindow/infobox/InfoBox.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include "mainwindow/controls/Twips.h"

namespace ombrel {
namespace {

// Two columns, so that every caption fits the box at its smallest.
constexpr int kIndicatorRows = (InfoBox::kIndicatorCount + 1) / 2;

// Captions are in Indicator order: index i labels the box for Indicator value i, so this list and
// the enum must change together.
const char* const kCaptions[InfoBox::kIndicatorCount] = {
    "Auto Show", "Container",      "Confirm Delete", "Remember Paths", "Alert when Finished", "Clock it",
    "Key File",  "Folder Monitor", "Recorder",       "Restore",        "Strong protection"};

QToolButton* toolButton(QWidget* parent, const char* key, const QString& tip,
                        QStyle::StandardPixmap picture) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(key));
    button->setToolTip(tip);
    // Icons come from the parent's style so they match the desktop theme.
    button->setIcon(parent->style()->standardIcon(picture));
    button->setAutoRaise(true);
    return button;
}

} // namespace

InfoBox::InfoBox(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Ombrel - Info Box"));
    // 4740 by 3075 twips is 316 by 205 pixels at 96 dpi.
    setMinimumSize(twipsToPixels(kMinWidthTwips, this), twipsToPixels(kMinHeightTwips, this));

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("TabStrip1"));

    // Created without a parent; addTab below reparents it into the tab widget.
    view_ = new QPlainTextEdit;
    view_->setObjectName(QStringLiteral("txtStatus"));
    view_->setReadOnly(true);
    view_->setFont(QFont(QStringLiteral("Arial")));
    // ActionsContextMenu makes the right-click menu exactly the actions added to the view, here
    // Save and Clear.
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* saveItem = new QAction(QStringLiteral("&Save"), view_);
    saveItem->setObjectName(QStringLiteral("CtrlmnuSave"));
    auto* clearItem = new QAction(QStringLiteral("&Clear"), view_);
    clearItem->setObjectName(QStringLiteral("CtrlmnuClear"));
    view_->addActions({saveItem, clearItem});
    connect(saveItem, &QAction::triggered, this, &InfoBox::saveRequested);
    // Clear is handled here directly, while Save only asks the owner.
    connect(clearItem, &QAction::triggered, this, &InfoBox::clear);
    tabs_->addTab(view_, QStringLiteral("Status"));

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("settingsPage"));
    auto* grid = new QGridLayout(page);
    for (int i = 0; i < kIndicatorCount; ++i) {
        auto* box = new QCheckBox(QLatin1String(kCaptions[i]), page);
        box->setObjectName(QStringLiteral("chkIndicator%1").arg(i));
        // With 11 boxes kIndicatorRows is 6, so box i goes to row i % 6 and column i / 6: boxes 0
        // to 5 fill the first column, 6 to 10 the second.
        grid->addWidget(box, i % kIndicatorRows, i / kIndicatorRows);
        indicators_[i] = box;
        // The page only reports; a click puts the box back and explains why.
        connect(box, &QCheckBox::clicked, this, [this, box](bool checked) {
            // By the time clicked fires, the box has already toggled, so setting the opposite of
            // checked puts back its old state; setChecked emits no clicked, so this does not run
            // again.
            box->setChecked(!checked);
            Q_EMIT indicatorClicked();
        });
    }
    tabs_->addTab(page, QStringLiteral("Settings"));

    auto* settings = toolButton(this, "settingsscrn", QStringLiteral("Open Settings Screen"),
                                QStyle::SP_FileDialogDetailedView);
    save_ = toolButton(this, "save", QStringLiteral("Save Status File"), QStyle::SP_DialogSaveButton);
    auto* close =
        toolButton(this, "close", QStringLiteral("Close this screen"), QStyle::SP_DialogCloseButton);
    connect(settings, &QToolButton::clicked, this, &InfoBox::settingsRequested);
    connect(save_, &QToolButton::clicked, this, &InfoBox::saveRequested);
    connect(close, &QToolButton::clicked, this, &InfoBox::closeRequested);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(settings);
    buttons->addSpacing(8);
    buttons->addWidget(save_);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);

    // Runs once with an empty log, so Save starts disabled.
    logChanged();
}

void InfoBox::appendLine(const QString& line) {
    // log_ ends every line with CR LF, while the view only gets LF; text() returns the CR LF form.
    log_ += line + QStringLiteral("\r\n");
    // A separate cursor on the document appends at the end, wherever the view's own cursor happens
    // to be.
    QTextCursor end(view_->document());
    end.movePosition(QTextCursor::End);
    end.insertText(line + QLatin1Char('\n'));
    logChanged();
}

void InfoBox::clear() {
    log_.clear();
    view_->clear();
    logChanged();
}

void InfoBox::logChanged() {
    // Scrolls to the newest line after every change, clear included.
    view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->maximum());
    save_->setEnabled(!log_.isEmpty());
}

void InfoBox::setIndicator(Indicator which, bool on) {
    // The enum values 0 to 10 index indicators_ directly. Setting a box from code emits no
    // clicked, so the click handler does not undo it.
    indicators_[static_cast<int>(which)]->setChecked(on);
}

bool InfoBox::indicator(Indicator which) const {
    return indicators_[static_cast<int>(which)]->isChecked();
}

} // namespace ombrel
