/*
 * Builds the descriptor form: seven input fields in a form layout, Browse beside New Filename, and
 * Save, Close and Reset in a right-aligned row below. Buttons and list choices are re-emitted as
 * the window's own signals, and DescriptorTool decides what they do. Text edits clear the " -
 * Saved" caption and report activity. An event filter on the window and every child turns pointer
 * moves into activity and capitalises Disk Label and Description when they lose focus. fields()
 * collects the current text of all seven fields for saving.
 */
#include "tools/records/gui/DescriptorWindow.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "mainwindow/browser/PanelTitle.h"
#include "mainwindow/controls/FormButton.h"

namespace ombrel {
namespace {

const QString kCaption = QStringLiteral("Ombrel - Content Description");
const QString kSaved = QStringLiteral(" - Saved");

QLineEdit* textBox(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// Editable so any text can be typed; NoInsert keeps typed text out of the item list, so pressing
// Enter never adds items.
QComboBox* list(const char* name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

} // namespace

DescriptorWindow::DescriptorWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmDescriptor"));
    setWindowTitle(kCaption);
    setProperty(kDimsPanelTitles, true);

    newFilename_ = textBox("txtNewFilename", this);
    newFilename_->setMinimumWidth(320);
    fileType_ = list("cboFileType", this);
    dataType_ = list("cboDataType", this);
    dataType_->addItems(dataTypeItems());
    // Index -1 starts Data Type with no item chosen, so an untouched field saves as empty text.
    dataType_->setCurrentIndex(-1);
    originalName_ = textBox("txtOriginalName", this);
    description_ = new QPlainTextEdit(this);
    description_->setObjectName(QStringLiteral("txtDescription"));
    description_->setTabChangesFocus(true);
    // Four text lines plus 12 pixels of margin; with a line spacing of 16 that gives 76 pixels.
    description_->setFixedHeight(description_->fontMetrics().lineSpacing() * 4 + 12);
    diskLabel_ = textBox("txtDiskLabel", this);
    keyFile_ = textBox("txtKeyFile", this);

    auto* browse = formButton("cmdBrowse", QStringLiteral("Browse"), this);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(newFilename_, 1);
    fileRow->addWidget(browse);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("New Filename"), fileRow);
    form->addRow(QStringLiteral("File Type"), fileType_);
    form->addRow(QStringLiteral("Data Type"), dataType_);
    form->addRow(QStringLiteral("Original Name"), originalName_);
    form->addRow(QStringLiteral("Description"), description_);
    form->addRow(QStringLiteral("Disk Label"), diskLabel_);
    form->addRow(QStringLiteral("Key File"), keyFile_);

    auto* save = formButton("cmdSave", QStringLiteral("Save"), this);
    auto* close = formButton("cmdClose", QStringLiteral("Close"), this);
    auto* reset = formButton("cmdReset", QStringLiteral("Reset"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {save, close, reset}) {
        buttons->addWidget(b);
    }
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addLayout(buttons);

    // New Filename first, then down the form, then the buttons.
    setTabOrder(newFilename_, browse);
    setTabOrder(browse, fileType_);
    setTabOrder(fileType_, dataType_);
    setTabOrder(dataType_, originalName_);
    setTabOrder(originalName_, description_);
    setTabOrder(description_, diskLabel_);
    setTabOrder(diskLabel_, keyFile_);
    setTabOrder(keyFile_, save);

    connect(browse, &QPushButton::clicked, this, &DescriptorWindow::browseClicked);
    connect(save, &QPushButton::clicked, this, &DescriptorWindow::saveClicked);
    connect(close, &QPushButton::clicked, this, &DescriptorWindow::closeClicked);
    connect(reset, &QPushButton::clicked, this, &DescriptorWindow::resetClicked);
    // QComboBox::activated fires only on a user choice, so the setCurrentIndex calls in
    // setFileTypes and reset never emit listItemChosen.
    connect(fileType_, &QComboBox::activated, this, [this] { Q_EMIT listItemChosen(true); });
    connect(dataType_, &QComboBox::activated, this, [this] { Q_EMIT listItemChosen(false); });
    for (QComboBox* box : {fileType_, dataType_}) {
        // Typing in a list only reports activity; unlike the text boxes, it does not clear the " -
        // Saved" caption.
        connect(box, &QComboBox::editTextChanged, this, &DescriptorWindow::activity);
    }
    for (QLineEdit* edit : {newFilename_, originalName_, diskLabel_, keyFile_}) {
        connect(edit, &QLineEdit::textChanged, this, &DescriptorWindow::textChanged);
    }
    connect(description_, &QPlainTextEdit::textChanged, this, &DescriptorWindow::textChanged);

    // Leaving these two boxes gives their text a capital first letter; the pointer moving
    // anywhere over the form counts as the user being there.
    diskLabel_->installEventFilter(this);
    description_->installEventFilter(this);
    setMouseTracking(true);
    installEventFilter(this);
    // Runs after every widget exists, so all children, including the editable lists' inner line
    // edits, get tracking and the filter; a widget added later would get neither.
    const QList<QWidget*> parts = findChildren<QWidget*>();
    for (QWidget* part : parts) {
        part->setMouseTracking(true);
        part->installEventFilter(this);
    }
}

DescriptorFields DescriptorWindow::fields() const {
    // For an editable list, currentText is the edit text, so a type typed by hand is saved exactly
    // as typed.
    return {newFilename_->text(),  fileType_->currentText(),    dataType_->currentText(),
            originalName_->text(), description_->toPlainText(), diskLabel_->text(),
            keyFile_->text()};
}

void DescriptorWindow::setNewFilename(const QString& path) {
    newFilename_->setText(path);
}

void DescriptorWindow::setOriginalName(const QString& name) {
    originalName_->setText(name);
}

QString DescriptorWindow::fileType() const {
    return fileType_->currentText();
}

QString DescriptorWindow::originalName() const {
    return originalName_->text();
}

void DescriptorWindow::setFileTypes(const QStringList& types) {
    fileType_->clear();
    fileType_->addItems(types);
    // Clearing first makes a second call replace the items rather than add to them; index -1
    // leaves no type preselected.
    fileType_->setCurrentIndex(-1);
}

void DescriptorWindow::reset() {
    for (QLineEdit* edit : {newFilename_, originalName_, diskLabel_, keyFile_}) {
        edit->clear();
    }
    description_->clear();
    fileType_->setCurrentIndex(-1);
    // The edit text is emptied explicitly as well, so typed text that matches no item does not
    // survive a reset.
    fileType_->setEditText(QString());
    dataType_->setCurrentIndex(-1);
    dataType_->setEditText(QString());
}

void DescriptorWindow::markSaved() {
    setWindowTitle(kCaption + kSaved);
}

void DescriptorWindow::selectNewFilename() {
    newFilename_->setFocus();
    newFilename_->selectAll();
}

void DescriptorWindow::textChanged() {
    // Any edit in a text box or Description restores the plain caption, which ends the Saved mark
    // until the next save.
    setWindowTitle(kCaption);
    Q_EMIT activity();
}

bool DescriptorWindow::eventFilter(QObject* watched, QEvent* event) {
    // Pointer moves reach this filter only because mouse tracking was switched on; without
    // tracking, moves arrive only while a button is held.
    if (event->type() == QEvent::MouseMove) {
        Q_EMIT activity();
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == diskLabel_) {
            if (const QString capital = withCapitalFirst(diskLabel_->text()); capital != diskLabel_->text()) {
                diskLabel_->setText(capital);
            }
        } else if (watched == description_) {
            const QString text = description_->toPlainText();
            // setPlainText resets the text and fires textChanged, which clears the Saved mark, so
            // it runs only when capitalising actually changes something.
            if (const QString capital = withCapitalFirst(text); capital != text) {
                description_->setPlainText(capital);
            }
        }
    }
    // Events are never consumed, so the boxes still handle their own focus-out and pointer moves.
    return QWidget::eventFilter(watched, event);
}

} // namespace ombrel
