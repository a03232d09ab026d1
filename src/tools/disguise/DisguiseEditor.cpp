/*
 * Holds the widget-free rules behind the disguise editor: choosing the unlock word, deciding
 * whether the idle method disguises, reacting to each text change, reading the disguise text file
 * and building the File menu's message texts.
 */
#include "tools/disguise/DisguiseEditor.h"

#include <QFile>
#include <QTextStream>

namespace ombrel {

QString unlockWordFrom(const QString& setting) {
    const QString word = setting.trimmed();
    return word.isEmpty() ? QStringLiteral("kelp") : word;
}

bool disguisesAsEditor(const QString& method) {
    return method == QLatin1String("Note");
}

DisguiseEditor::DisguiseEditor(QString unlockWord) : word_(std::move(unlockWord)) {}

// While loading_ is set, changes come from setText and are reported as ignored, so the caller does
// nothing. Otherwise the edit actions turn on only when the box holds text and Cut is not on
// already.
DisguiseEditor::Reaction DisguiseEditor::textChanged(const QString& text, bool cutOn) {
    Reaction r;
    if (loading_) {
        r.ignored = true;
        return r;
    }
    r.editActionsOn = !(text.isEmpty() || cutOn);
    // Only a box holding no more than the word itself can hold the word alone.
    if (text.size() <= qMax<qsizetype>(word_.size(), 4)) {
        if (!text.isEmpty()) {
            changed_ = true;
        }
        r.caretToEnd = true;
        r.unlock = text.compare(word_, Qt::CaseInsensitive) == 0;
    }
    return r;
}

DisguiseText readDisguiseText(const QString& path) {
    DisguiseText read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return read;
    }
    QTextStream in(&file);
    QString line;
    // readLineInto gives each line without its end, and CR LF is appended. A last line that lacked
    // an end therefore reads as if it had one.
    while (in.readLineInto(&line)) {
        read.text += line + QStringLiteral("\r\n");
    }
    // Both the stream and the file must report no error; a file that fails to open has already
    // returned with complete false.
    read.complete = in.status() == QTextStream::Ok && file.error() == QFileDevice::NoError;
    return read;
}

QString saveQuestionText(const QString& programFolder) {
    return QStringLiteral("The text in ") + programFolder + QStringLiteral("/hbox.txt file has changed\n\n") +
           QStringLiteral("Do you want to save the changes?");
}

QString lockedFileText(const QString& programFolder) {
    return programFolder + QStringLiteral("/hbox.txt is locked and can not be changed");
}

} // namespace ombrel
