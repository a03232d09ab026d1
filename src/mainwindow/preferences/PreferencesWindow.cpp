/*
 * Builds the Preferences form as a top-level window with four tab pages: start folder, data
 * security switches, file naming and program security. Values go in and come out as one
 * PreferenceValues, through setValues and values; the form does no checking of its own. Button
 * clicks, switch clicks and list choices are only re-emitted as the window's signals for a
 * controller to act on. Closing deletes the window, and closeEvent announces this first through
 * closing.
 */
#include "mainwindow/preferences/PreferencesWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "mainwindow/browser/PanelTitle.h"

namespace ombrel {
namespace {

// Names the widget and hands it back with its own type, so a control can be created, named and
// stored in one expression.
template <typename T> T* named(T* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QComboBox* editableList(const char* name, const QStringList& items, QWidget* parent) {
    auto* box = named(new QComboBox(parent), name);
    box->setEditable(true);
    // NoInsert keeps typed text in the edit field without adding it to the list, so currentText
    // returns what was typed even when the list lacks it.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    return box;
}

QComboBox* fixedList(const char* name, const QStringList& items, QWidget* parent) {
    auto* box = named(new QComboBox(parent), name);
    box->addItems(items);
    return box;
}

// One tab's page, its controls at the top.
QWidget* page(const char* name, QTabWidget* tabs, const QString& caption) {
    // The page is parented to the tab widget, and addTab makes it the page shown under that
    // caption.
    auto* frame = named(new QWidget(tabs), name);
    tabs->addTab(frame, caption);
    return frame;
}

void setListText(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    // findText gives -1 when the text is not an item, which clears the selection. setEditText then
    // shows the text in an editable list, while a fixed list keeps no selection and its
    // currentText is empty.
    box->setCurrentIndex(index);
    box->setEditText(text);
}

} // namespace

PreferencesWindow::PreferencesWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmPreferences"));
    setWindowTitle(QStringLiteral("Ombrel - Preferences"));
    // With WA_DeleteOnClose, every close (by Update, Cancel or the close box) destroys the window,
    // so each opening builds a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty(kDimsPanelTitles, true);

    tabs_ = named(new QTabWidget(this), "TabStrip1");

    QWidget* folderPage = page("fraFolder", tabs_, QStringLiteral("Start in Folder"));
    folder_ = named(new QLineEdit(folderPage), "txtFolder");
    folder_->setMinimumWidth(300);
    auto* browse = named(new QPushButton(QStringLiteral("Browse"), folderPage), "cmdBrowse");
    browse->setAutoDefault(false);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folder_, 1);
    folderRow->addWidget(browse);
    auto* folderColumn = new QVBoxLayout(folderPage);
    folderColumn->addWidget(new QLabel(QStringLiteral("The folder the browser shows at start:"), folderPage));
    folderColumn->addLayout(folderRow);
    folderColumn->addStretch();

    QWidget* dataPage = page("fraData", tabs_, QStringLiteral("Data Security"));
    historyClean_ = named(new QCheckBox(QStringLiteral("Clean History (Recent Files) on exit"), dataPage),
                          "chkHistoryClean");
    cleanPaths_ = named(new QCheckBox(QStringLiteral("Clean Favorite Folders (Paths) on exit"), dataPage),
                        "chkCleanPaths");
    autoShow_ = named(new QCheckBox(QStringLiteral("Auto Show on start"), dataPage), "chkAutoShow");
    auto* dataColumn = new QVBoxLayout(dataPage);
    // Each Data Security box re-emits clicked as switchClicked, as do the strong-protection box
    // and the two option buttons. clicked comes only from the user, never from setChecked in
    // setValues.
    for (QCheckBox* box : {historyClean_, cleanPaths_, autoShow_}) {
        dataColumn->addWidget(box);
        connect(box, &QCheckBox::clicked, this, &PreferencesWindow::switchClicked);
    }
    dataColumn->addStretch();

    QWidget* filePage = page("fraFile", tabs_, QStringLiteral("File Security"));
    // The extension list is editable, so a value outside the offered items can be typed.
    defaultExt_ = editableList("cboDefaultExt", defaultExtensionItems(), filePage);
    fileName_ = named(new QLineEdit(filePage), "txtFileName");
    fileSerial_ = named(new QLineEdit(filePage), "txtFileSerial");
    preserveName_ = named(new QCheckBox(QStringLiteral("Preserve Filename"), filePage), "chkPreserveName");
    chars_ = named(new QLineEdit(filePage), "txtChars");
    chars_->setMaximumWidth(60);
    separator_ = named(new QLineEdit(filePage), "txtSeparator");
    separator_->setMaximumWidth(60);
    strongProtection_ = named(
        new QCheckBox(QStringLiteral("Strong protection (new files in the authenticated format)"), filePage),
        "chkStrongProtection");
    connect(strongProtection_, &QCheckBox::clicked, this, &PreferencesWindow::switchClicked);
    auto* fileForm = new QFormLayout;
    fileForm->addRow(QStringLiteral("Default Extension"), defaultExt_);
    fileForm->addRow(QStringLiteral("File Name"), fileName_);
    fileForm->addRow(QStringLiteral("File Serial"), fileSerial_);
    // The group box frames the Preserve Filename switch together with the Chars and Separate with
    // fields on one row.
    auto* preserve = new QGroupBox(filePage);
    auto* preserveRow = new QHBoxLayout(preserve);
    preserveRow->addWidget(preserveName_);
    preserveRow->addSpacing(12);
    preserveRow->addWidget(new QLabel(QStringLiteral("Chars"), preserve));
    preserveRow->addWidget(chars_);
    preserveRow->addWidget(new QLabel(QStringLiteral("Separate with "), preserve));
    preserveRow->addWidget(separator_);
    preserveRow->addStretch();
    auto* fileColumn = new QVBoxLayout(filePage);
    fileColumn->addLayout(fileForm);
    fileColumn->addWidget(preserve);
    fileColumn->addWidget(strongProtection_);
    fileColumn->addStretch();

    QWidget* programPage = page("fraProgram", tabs_, QStringLiteral("Program Security"));
    // Default Security is a fixed list, so only its items can be chosen.
    defaultSecurity_ = fixedList("cboDefaultSecurity", defaultSecurityItems(), programPage);
    disguiseTime_ = named(new QLineEdit(programPage), "txtDisguiseTime");
    disguiseTime_->setMaximumWidth(80);
    // Both option buttons have programPage as parent, so Qt's auto-exclusive radio buttons treat
    // them as one group: checking one unchecks the other.
    notepad_ = named(new QRadioButton(QStringLiteral("Notepad"), programPage), "optNotepad");
    exitProgram_ = named(new QRadioButton(QStringLiteral("Exit Program"), programPage), "optExit");
    auto* disguiseRow = new QHBoxLayout;
    disguiseRow->addWidget(new QLabel(QStringLiteral("Disguise after"), programPage));
    disguiseRow->addWidget(disguiseTime_);
    disguiseRow->addWidget(new QLabel(QStringLiteral("sec. Idle"), programPage));
    disguiseRow->addStretch();
    auto* methodRow = new QHBoxLayout;
    methodRow->addWidget(notepad_);
    methodRow->addWidget(exitProgram_);
    methodRow->addStretch();
    auto* programForm = new QFormLayout;
    programForm->addRow(QStringLiteral("Default Security"), defaultSecurity_);
    auto* programColumn = new QVBoxLayout(programPage);
    programColumn->addLayout(programForm);
    programColumn->addLayout(disguiseRow);
    programColumn->addLayout(methodRow);
    programColumn->addStretch();
    for (QRadioButton* option : {notepad_, exitProgram_}) {
        connect(option, &QRadioButton::clicked, this, &PreferencesWindow::switchClicked);
    }

    auto* update = named(new QPushButton(QStringLiteral("Update"), this), "cmdUpdate");
    auto* cancel = named(new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel");
    update->setAutoDefault(false);
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(update);
    buttons->addWidget(cancel);
    auto* column = new QVBoxLayout(this);
    column->addWidget(tabs_);
    column->addLayout(buttons);

    connect(browse, &QPushButton::clicked, this, &PreferencesWindow::browseClicked);
    connect(update, &QPushButton::clicked, this, &PreferencesWindow::updateClicked);
    connect(cancel, &QPushButton::clicked, this, &PreferencesWindow::cancelClicked);
    // User clicks on Preserve Filename grey out or restore the File Name field.
    connect(preserveName_, &QCheckBox::clicked, this, &PreferencesWindow::preserveNameClicked);
    // textChanged fires both for typed text and for setText, so values loaded by setValues pass
    // through the same handler.
    connect(disguiseTime_, &QLineEdit::textChanged, this, &PreferencesWindow::disguiseTimeEdited);
    for (QComboBox* box : {defaultExt_, defaultSecurity_}) {
        // activated fires only on the user's choice, not when setListText changes the index.
        connect(box, &QComboBox::activated, this, &PreferencesWindow::listChosen);
    }

    // Filling in default values gives every control a defined state before any real values arrive,
    // including a checked option button and the File Name field's greyness.
    setValues(PreferenceValues{});
}

PreferenceValues PreferencesWindow::values() const {
    PreferenceValues v;
    v.startupFolder = folder_->text();
    v.historyClean = historyClean_->isChecked();
    v.cleanPaths = cleanPaths_->isChecked();
    v.autoShow = autoShow_->isChecked();
    v.defaultExt = defaultExt_->currentText();
    v.fileName = fileName_->text();
    v.fileSerial = fileSerial_->text();
    v.preserveName = preserveName_->isChecked();
    v.chars = chars_->text();
    v.separator = separator_->text();
    v.defaultSecurity = defaultSecurity_->currentText();
    v.disguiseTime = disguiseTime_->text();
    // Only Notepad is read back; Exit Program is always its opposite.
    v.notepad = notepad_->isChecked();
    v.strongProtection = strongProtection_->isChecked();
    return v;
}

void PreferencesWindow::setValues(const PreferenceValues& v) {
    folder_->setText(v.startupFolder);
    historyClean_->setChecked(v.historyClean);
    cleanPaths_->setChecked(v.cleanPaths);
    autoShow_->setChecked(v.autoShow);
    setListText(defaultExt_, v.defaultExt);
    fileName_->setText(v.fileName);
    fileSerial_->setText(v.fileSerial);
    preserveName_->setChecked(v.preserveName);
    // setChecked does not emit clicked, so the File Name field's state is set here by hand to
    // match.
    preserveNameClicked(v.preserveName);
    chars_->setText(v.chars);
    separator_->setText(v.separator);
    setListText(defaultSecurity_, v.defaultSecurity);
    disguiseTime_->setText(v.disguiseTime);
    notepad_->setChecked(v.notepad);
    // Both buttons are set, so exactly one is checked whatever was checked before.
    exitProgram_->setChecked(!v.notepad);
    strongProtection_->setChecked(v.strongProtection);
}

QString PreferencesWindow::folder() const {
    return folder_->text();
}

void PreferencesWindow::setFolder(const QString& folder) {
    folder_->setText(folder);
}

void PreferencesWindow::setCleanPaths(bool clean) {
    cleanPaths_->setChecked(clean);
}

void PreferencesWindow::selectFolderText() {
    // Focus comes first, so the selection is visible and typing replaces it.
    folder_->setFocus();
    folder_->selectAll();
}

void PreferencesWindow::preserveNameClicked(bool ticked) {
    // A kept name replaces the file name, so the field rests greyed like a button face.
    fileName_->setEnabled(!ticked);
    QPalette palette = fileName_->palette();
    // A ticked box paints the field's background in the palette's button color; an unticked one
    // restores white.
    palette.setColor(QPalette::Base, ticked ? palette.color(QPalette::Button) : QColor(Qt::white));
    fileName_->setPalette(palette);
}

void PreferencesWindow::disguiseTimeEdited(const QString& text) {
    // When leadingNumber reports a value below zero, the field becomes 0; that setText raises
    // textChanged again, this time with 0.
    if (leadingNumber(text) < 0) {
        disguiseTime_->setText(QStringLiteral("0"));
    }
}

void PreferencesWindow::closeEvent(QCloseEvent* event) {
    // closing goes out before the close is accepted, so listeners hear of every way the window
    // closes while it still exists.
    Q_EMIT closing();
    event->accept();
}

} // namespace ombrel
