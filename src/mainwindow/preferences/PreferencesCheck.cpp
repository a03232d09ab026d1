/*
 * Checks the Preferences form's values before they are written. It returns the first refusal
 * message, naming the field, or nothing when every check passes.
 */
#include "mainwindow/preferences/PreferencesCheck.h"

#include "engine/ExtensionTail.h"
#include "platform/CharacterCodes.h"
#include "settings/KnownTypes.h"
#include "settings/LiveSettings.h"

namespace ombrel {
namespace {

bool isWholeNumber(const QString& text, qint64 largest) {
    const QString t = text.trimmed();
    // Empty text is refused. Allowing at most ten digits keeps toLongLong within qint64, so the
    // range test cannot overflow.
    if (t.isEmpty() || t.size() > 10) {
        return false;
    }
    for (const QChar c : t) {
        // isDigit also accepts digits of other scripts; the second test keeps only 0 to 9, so a
        // sign or an inner space also fails.
        if (!c.isDigit() || c.unicode() > u'9') {
            return false;
        }
    }
    // Example: a Chars value of 32768 is above 32767 and is refused.
    return t.toLongLong() <= largest;
}

QString notACount(const char* field, qint64 largest) {
    return QStringLiteral("\"") + QLatin1String(field) +
           QStringLiteral("\" must be a whole number from 0 to ") + QString::number(largest);
}

// Every file of a type the system, the file-type list or an earlier protect knows would show
// as protected, and be taken for one by the Standard Process. The offered extensions stay allowed.
bool isOtherFilesType(const QString& extension, const ProgramFolders& folders) {
    // An extension that the form's list offers passes without asking isKnownFileType.
    return !defaultExtensionItems().contains(extension, Qt::CaseInsensitive) &&
           isKnownFileType(extension, folders);
}

} // namespace

// Checks run in a fixed order and stop at the first failure: the three counts, then the extension,
// then the two name parts.
std::optional<QString> preferencesRefusal(const PreferenceValues& v, const ProgramFolders& folders) {
    constexpr qint64 kShortLimit = 32767;
    constexpr qint64 kCountLimit = 2147483647;
    if (!isWholeNumber(v.chars, kShortLimit)) {
        return notACount("Chars", kShortLimit);
    }
    if (!isWholeNumber(v.fileSerial, kCountLimit)) {
        return notACount("File Serial", kCountLimit);
    }
    if (!isWholeNumber(v.disguiseTime, kShortLimit)) {
        return notACount("Disguise after", kShortLimit);
    }
    const QString& ext = v.defaultExt;
    if (!hasCharacterCodes(ext) || !isValidExtension(ext) || !restoredExtensionFor(ext) ||
        !isSafeNamePart(ext)) {
        return QStringLiteral("\"Default Extension\" cannot be \"") + ext +
               QStringLiteral("\": a protected file could not keep it. Use letters and digits.");
    }
    if (isOtherFilesType(ext, folders)) {
        return QStringLiteral("\"Default Extension\" cannot be \"") + ext +
               QStringLiteral(
                   "\": files of that type would show as protected. Choose another, such as \"zor\".");
    }
    if (!isSafeNamePart(v.fileName)) {
        return QStringLiteral("\"File Name\" cannot hold \"/\" or \"..\": it would name a file outside Data");
    }
    if (!isSafeNamePart(v.separator)) {
        return QStringLiteral(
            "\"Separate with\" cannot hold \"/\" or \"..\": it would name a file outside Data");
    }
    return std::nullopt;
}

} // namespace ombrel
