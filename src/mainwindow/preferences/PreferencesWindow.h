#pragma once

#include <QWidget>

#include "settings/Preferences.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace ombrel {

// The Preferences form: four tabs of controls and the Update and Cancel buttons. It reports
// what the user did; PreferencesCommand reads and writes the settings.
class PreferencesWindow : public QWidget {
    Q_OBJECT
public:
    explicit PreferencesWindow(QWidget* parent);

    PreferenceValues values() const;
    void setValues(const PreferenceValues& values);
    QString folder() const;
    void setFolder(const QString& folder);
    void setCleanPaths(bool clean);
    // The folder field's whole text selected, ready to be typed over.
    void selectFolderText();

Q_SIGNALS:
    void browseClicked();
    void updateClicked();
    void cancelClicked();
    // A check box of Data Security or an option button was clicked.
    void switchClicked();
    // An item was chosen in one of the two drop-down lists.
    void listChosen();
    // The window is closing, by Update, Cancel or its close box.
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void preserveNameClicked(bool ticked);
    void disguiseTimeEdited(const QString& text);

    QTabWidget* tabs_;
    QLineEdit* folder_;
    QCheckBox* historyClean_;
    QCheckBox* cleanPaths_;
    QCheckBox* autoShow_;
    QCheckBox* strongProtection_;
    QComboBox* defaultExt_;
    QLineEdit* fileName_;
    QLineEdit* fileSerial_;
    QCheckBox* preserveName_;
    QLineEdit* chars_;
    QLineEdit* separator_;
    QComboBox* defaultSecurity_;
    QLineEdit* disguiseTime_;
    QRadioButton* notepad_;
    QRadioButton* exitProgram_;
};

} // namespace ombrel
