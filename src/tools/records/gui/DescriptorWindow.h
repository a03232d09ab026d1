#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include "tools/records/DescriptorEntry.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ombrel {

// The content descriptor's form: seven fields that describe one protected file and the
// buttons Browse, Save, Close and Reset. It reports what the user did; DescriptorTool acts.
class DescriptorWindow : public QWidget {
    Q_OBJECT
public:
    explicit DescriptorWindow(QWidget* parent);

    DescriptorFields fields() const;
    void setNewFilename(const QString& path);
    void setOriginalName(const QString& name);
    QString fileType() const;
    QString originalName() const;
    void setFileTypes(const QStringList& types);
    // Empties the five text boxes and the texts of both lists.
    void reset();
    // " - Saved" after the caption until the next change.
    void markSaved();
    // Ready for the next file: the focus in New Filename, its text selected.
    void selectNewFilename();

Q_SIGNALS:
    void browseClicked();
    void saveClicked();
    void closeClicked();
    void resetClicked();
    // An item was chosen from File Type (fileType true) or Data Type.
    void listItemChosen(bool fileType);
    // Typing, moving the pointer, changing a field: the user is there.
    void activity();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void textChanged();

    QLineEdit* newFilename_;
    QComboBox* fileType_;
    QComboBox* dataType_;
    QLineEdit* originalName_;
    QPlainTextEdit* description_;
    QLineEdit* diskLabel_;
    QLineEdit* keyFile_;
};

} // namespace ombrel
