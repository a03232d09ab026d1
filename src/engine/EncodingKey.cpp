/*
 * Builds the XOR key of one operation in one of three ways, chosen by the request: from the share
 * text's character codes, from a password combined with the file date, or from a key file's bytes
 * mixed with a text that the level picks. The password and key-file paths both end in mixIntoKey,
 * which reports progress and can be stopped. A stop releases the key bytes and returns an
 * "Aborted" error instead of a partly mixed key.
 */
#include "engine/EncodingKey.h"

#include <algorithm>

#include <QDateTime>
#include <QFileInfo>

#include "engine/KeyFile.h"
#include "engine/PercentSteps.h"
#include "engine/SecurityLevel.h"
#include "engine/SizeText.h"
#include "files/FileTimes.h"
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
            // The ranges are 1-based, hence i - 1. The mix wraps, so a 3-byte mix puts its first
            // byte on key bytes 1, 4, 7 and so on. Callers refuse an empty mix because the modulo
            // needs a nonzero length.
            for (qint64 i = from; i <= to; ++i) {
                key[static_cast<std::size_t>(i - 1)] ^=
                    static_cast<std::uint8_t>(mix.at((i - 1) % mixLength));
            }
        },
        Estimate::Skip);
}

KeyResult shareFormatKey(const KeyRequest& request) {
    EncodingKey key;
    const QByteArray text = toCharacterCodes(request.shareKeyText);
    // At least three bytes are needed, since the extension tail always XORs with the first three
    // key bytes.
    if (text.size() < 3) {
        return Error{QStringLiteral("The share-format key text is too short.")};
    }
    key.bytes = SecureBytes(static_cast<std::size_t>(text.size()));
    std::copy(text.begin(), text.end(), key.bytes.data());
    key.keyLength = 0; // every byte is transformed with the first key byte
    return key;
}

KeyResult passwordKey(const KeyRequest& request, const QString& fileDate, ProgressTracker& tracker) {
    EncodingKey key;
    if (request.password.isEmpty()) {
        return Error{QStringLiteral("Please enter a password")};
    }
    // Characters without a code would all count as '?', leaving a key that only depends on
    // the password's length.
    if (!hasCharacterCodes(request.password)) {
        return Error{QStringLiteral("The password holds characters that cannot be used in a key; "
                                    "use letters, digits and signs of Western European languages.")};
    }
    QString password = request.password;
    // HighPlus reads the password backwards, "abc" as "cba"; no other step of this path depends on
    // the level.
    if (request.level == SecurityLevel::HighPlus) {
        std::reverse(password.begin(), password.end());
    }
    QByteArray p = toCharacterCodes(password);
    wipe(password);
    const QByteArray date = toCharacterCodes(fileDate);
    // Short passwords are mixed into the date; long ones take the date as their mix.
    const bool shortPassword = p.size() <= 8;
    const QByteArray& base = shortPassword ? date : p;
    const QByteArray& mix = shortPassword ? p : date;
    // Example: with a 5-character password, the key is the 8 date characters, each XORed with the
    // password in a cycle, so bytes 6-8 take its first three. A 12-character password keeps all 12
    // and takes the date as its mix.
    const qint64 length = shortPassword ? 8 : p.size();
    // A date shorter than 8 characters cannot fill a short password's key, and an empty date
    // cannot mix a long one.
    if (base.size() < length || mix.isEmpty()) {
        wipe(p);
        return Error{QStringLiteral("The file date could not be read.")};
    }
    tracker.log(QStringLiteral("Encoding Key"));
    key.bytes = SecureBytes(static_cast<std::size_t>(length));
    std::copy_n(base.begin(), length, key.bytes.data());
    key.keyLength = length;
    const bool finished = mixIntoKey(key.bytes, mix, tracker);
    wipe(p);
    if (!finished) {
        key.bytes.release();
        return Error{QStringLiteral("Aborted")};
    }
    return key;
}

QByteArray keyFileMix(const KeyRequest& request, const QString& fileDate) {
    if (request.level == SecurityLevel::High) {
        return toCharacterCodes(fileDate);
    }
    if (request.level == SecurityLevel::Uigh) {
        return toCharacterCodes(machineIdentity());
    }
    if (request.level == SecurityLevel::Vigh) {
        const QDateTime modified = modificationTimeOf(request.keyFilePath);
        // An unreadable modification time leaves the mix empty, which keyFileKey refuses.
        return modified.isValid() ? toCharacterCodes(generalDateTimeText(modified)) : QByteArray();
    }
    // Other levels have no key-file mix and are refused in the same way.
    return {};
}

KeyResult keyFileKey(const KeyRequest& request, const QString& fileDate, qint64 bufferSize,
                     ProgressTracker& tracker) {
    EncodingKey key;
    // The key is never longer than the data it covers: a 4096-byte request over 1000 bytes of data
    // gives a 1000-byte key.
    const qint64 length = std::min(request.keyFileLength, bufferSize);
    if (length < kShortestKeyFileKey) {
        return Error{keyLengthTooShortText()};
    }
    KeyFileLoad loaded = loadKeyFile(request.keyFilePath, length, tracker);
    if (!loaded.ok()) {
        return Error{loaded.error()};
    }
    const QByteArray mix = keyFileMix(request, fileDate);
    if (mix.isEmpty()) {
        return Error{QStringLiteral("The key file level %1 has nothing to mix into the key.")
                         .arg(levelText(request.level))};
    }
    tracker.log(QStringLiteral("Encoding Key"));
    key.bytes = std::move(loaded.value().bytes);
    key.keyLength = length;
    if (!mixIntoKey(key.bytes, mix, tracker)) {
        key.bytes.release();
        return Error{QStringLiteral("Aborted")};
    }
    return key;
}

} // namespace

KeyResult buildEncodingKey(const KeyRequest& request, const QString& fileDate, qint64 bufferSize,
                           ProgressTracker& tracker) {
    tracker.show(0);
    // Share format is checked first and wins over key-file mode; progress is set to 0 before any
    // branch.
    if (request.shareFormat) {
        return shareFormatKey(request);
    }
    if (request.keyFileMode) {
        return keyFileKey(request, fileDate, bufferSize, tracker);
    }
    return passwordKey(request, fileDate, tracker);
}

} // namespace ombrel
