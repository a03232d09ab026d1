#include "engine/KeyFile.h"

#include <QFile>

#include "engine/Progress.h"

namespace ombrel {
namespace {

// Reads one line without its end (CR LF, CR or LF). False at the end of the file.
bool readLine(QFile& file, QByteArray& line) {
    line.clear();
    char c = 0;
    bool any = false;
    while (file.getChar(&c)) {
        any = true;
        if (c == '\n') {
            return true;
        }
        if (c == '\r') {
            char next = 0;
            if (file.peek(&next, 1) == 1 && next == '\n') {
                file.getChar(&next);
            }
            return true;
        }
        line.append(c);
    }
    return any;
}

// The text test: lines are joined until their text reaches the key length. Empty lines
// advance the count without adding text, so such a file usually fails it.
bool readTextKey(const QString& path, qint64 keyLength, SecureBytes& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    QByteArray text;
    QByteArray line;
    qint64 i = 1;
    bool ok = true;
    while (i <= keyLength) {
        if (!readLine(file, line)) {
            ok = false;
            break;
        }
        const qint64 joined = line.size() + text.size();
        if (joined > i) {
            i = joined;
        }
        text.append(line);
        ++i;
    }
    wipe(line);
    if (ok && text.size() >= keyLength) {
        key = SecureBytes(static_cast<std::size_t>(keyLength));
        std::copy_n(text.constData(), keyLength, key.data());
    } else {
        ok = false;
    }
    wipe(text);
    return ok;
}

bool readBinaryKey(const QString& path, qint64 keyLength, SecureBytes& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    key = SecureBytes(static_cast<std::size_t>(keyLength));
    qint64 filled = 0;
    while (filled < keyLength) {
        const qint64 got = file.read(reinterpret_cast<char*>(key.data()) + filled, keyLength - filled);
        if (got < 0) {
            key.release();
            return false;
        }
        if (got == 0) {
            break; // the rest of the key stays 0
        }
        filled += got;
    }
    return true;
}

} // namespace

KeyFileLoad loadKeyFile(const QString& path, qint64 keyLength, ProgressTracker& tracker) {
    KeyFileLoad result;
    tracker.log(QStringLiteral("Loading Key File"));
    tracker.log(QStringLiteral("Testing Key"));
    if (readTextKey(path, keyLength, result.bytes)) {
        result.usedText = true;
        tracker.log(QStringLiteral("Text Key test passed"));
        tracker.log(QStringLiteral("Loading Key"));
        return result;
    }
    if (!readBinaryKey(path, keyLength, result.bytes)) {
        result.error = QStringLiteral("The key file %1 cannot be read.").arg(path);
        return result;
    }
    tracker.log(QStringLiteral("Binary Key test passed"));
    tracker.log(QStringLiteral("Loading Key"));
    tracker.log(QStringLiteral("Using Binary Key"));
    return result;
}

} // namespace ombrel
