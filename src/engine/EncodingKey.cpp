#include "engine/EncodingKey.h"

#include <algorithm>

#include <QDateTime>
#include <QFileInfo>

#include "engine/KeyFile.h"
#include "engine/PercentSteps.h"
#include "engine/SecurityLevel.h"
#include "engine/SizeText.h"
#include "platform/CharacterCodes.h"
#include "platform/MachineIdentity.h"

namespace ombrel {
namespace {

// key[i] ^= mix[j], j cycling over the mixing text, with progress from 0 to 100.
bool mixIntoKey(SecureBytes& key, const QByteArray& mix, ProgressTracker& tracker) {
    const qint64 length = static_cast<qint64>(key.size());
    const auto mixLength = static_cast<qint64>(mix.size());
    return forEachPercentStep(
        1, length, 100, length, tracker,
        [&](qint64 from, qint64 to) {
            for (qint64 i = from; i <= to; ++i) {
                key[static_cast<std::size_t>(i - 1)] ^=
                    static_cast<std::uint8_t>(mix.at((i - 1) % mixLength));
            }
        },
        Estimate::Skip);
}

KeyResult shareFormatKey(const KeyRequest& request) {
    KeyResult result;
    const QByteArray text = toCharacterCodes(request.shareKeyText);
    if (text.size() < 3) {
        result.error = QStringLiteral("The share-format key text is too short.");
        return result;
    }
    result.key.bytes = SecureBytes(static_cast<std::size_t>(text.size()));
    std::copy(text.begin(), text.end(), result.key.bytes.data());
    result.key.keyLength = 0; // every byte is transformed with the first key byte
    return result;
}

KeyResult passwordKey(const KeyRequest& request, const QString& fileDate, ProgressTracker& tracker) {
    KeyResult result;
    if (request.password.isEmpty()) {
        result.error = QStringLiteral("Please enter a password");
        return result;
    }
    // Characters without a code would all count as '?', leaving a key that only depends on
    // the password's length.
    if (!hasCharacterCodes(request.password)) {
        result.error = QStringLiteral("The password holds characters that cannot be used in a key; "
                                      "use letters, digits and signs of Western European languages.");
        return result;
    }
    QString password = request.password;
    if (request.level == Level::HighPlus) {
        std::reverse(password.begin(), password.end());
    }
    QByteArray p = toCharacterCodes(password);
    wipe(password);
    const QByteArray date = toCharacterCodes(fileDate);
    // Short passwords are mixed into the date; long ones take the date as their mix.
    const bool shortPassword = p.size() <= 8;
    const QByteArray& base = shortPassword ? date : p;
    const QByteArray& mix = shortPassword ? p : date;
    const qint64 length = shortPassword ? 8 : p.size();
    if (base.size() < length || mix.isEmpty()) {
        wipe(p);
        result.error = QStringLiteral("The file date could not be read.");
        return result;
    }
    tracker.log(QStringLiteral("Encoding Key"));
    result.key.bytes = SecureBytes(static_cast<std::size_t>(length));
    std::copy_n(base.begin(), length, result.key.bytes.data());
    result.key.keyLength = length;
    const bool finished = mixIntoKey(result.key.bytes, mix, tracker);
    wipe(p);
    if (!finished) {
        result.key.bytes.release();
        result.error = QStringLiteral("Aborted");
    }
    return result;
}

QByteArray keyFileMix(const KeyRequest& request, const QString& fileDate) {
    if (request.level == Level::High) {
        return toCharacterCodes(fileDate);
    }
    if (request.level == Level::Uigh) {
        return toCharacterCodes(machineIdentity());
    }
    if (request.level == Level::Vigh) {
        const QFileInfo info(request.keyFilePath);
        return info.exists() ? toCharacterCodes(generalDateTimeText(info.lastModified())) : QByteArray();
    }
    return {};
}

KeyResult keyFileKey(const KeyRequest& request, const QString& fileDate, qint64 bufferSize,
                     ProgressTracker& tracker) {
    KeyResult result;
    const qint64 length = std::min(request.keyFileLength, bufferSize);
    if (length < 3) {
        result.error = QStringLiteral("The key length must be at least 3 bytes.");
        return result;
    }
    KeyFileLoad loaded = loadKeyFile(request.keyFilePath, length, tracker);
    if (!loaded.ok()) {
        result.error = loaded.error;
        return result;
    }
    const QByteArray mix = keyFileMix(request, fileDate);
    if (mix.isEmpty()) {
        result.error =
            QStringLiteral("The key file level %1 has nothing to mix into the key.").arg(request.level);
        return result;
    }
    tracker.log(QStringLiteral("Encoding Key"));
    result.key.bytes = std::move(loaded.bytes);
    result.key.keyLength = length;
    if (!mixIntoKey(result.key.bytes, mix, tracker)) {
        result.key.bytes.release();
        result.error = QStringLiteral("Aborted");
    }
    return result;
}

} // namespace

QString defaultShareKeyText() {
    return QStringLiteral(
        "Aimfjs mdpam ruqlil jtnd lrwq phwv deq vfdr it only to people you trust. Every copy of "
        "the viewer opens such files with one key.");
}

KeyResult buildEncodingKey(const KeyRequest& request, const QString& fileDate, qint64 bufferSize,
                           ProgressTracker& tracker) {
    tracker.show(0);
    if (request.shareFormat) {
        return shareFormatKey(request);
    }
    if (request.keyFileMode) {
        return keyFileKey(request, fileDate, bufferSize, tracker);
    }
    return passwordKey(request, fileDate, tracker);
}

} // namespace ombrel
