#include "engine/KeyFile.h"

#include <algorithm>
#include <new>

#include <QFile>

#include "engine/Progress.h"

namespace ombrel {
namespace {

// Reads a key file line by line through one wiped buffer, so that no copy of the key is
// left behind in memory.
class KeyLineReader {
public:
    // A small file needs no more buffer than its own size.
    explicit KeyLineReader(QFile& file)
        : file_(file), buffer_(static_cast<std::size_t>(std::clamp<qint64>(file.size(), 1, kChunk))) {}

    // Reads the next line without its end (CR LF, CR or LF), keeping at most maxKept of its
    // characters in into (only counting them when into is null): the rest of a long line is
    // not needed and is not read. False at the end.
    bool readLine(std::uint8_t* into, qint64 maxKept, qint64& kept) {
        kept = 0;
        bool any = false;
        char c = 0;
        while (kept < maxKept && next(c)) {
            any = true;
            if (c == '\n') {
                return true;
            }
            if (c == '\r') {
                char following = 0;
                if (peek(following) && following == '\n') {
                    next(following);
                }
                return true;
            }
            if (into != nullptr) {
                into[kept] = static_cast<std::uint8_t>(c);
            }
            ++kept;
        }
        return any;
    }

private:
    static constexpr qint64 kChunk = 64 * 1024;

    bool fill() {
        if (position_ < filled_) {
            return true;
        }
        const qint64 got =
            file_.read(reinterpret_cast<char*>(buffer_.data()), static_cast<qint64>(buffer_.size()));
        filled_ = got > 0 ? static_cast<std::size_t>(got) : 0;
        position_ = 0;
        return filled_ > 0;
    }
    bool next(char& c) {
        if (!fill()) {
            return false;
        }
        c = static_cast<char>(buffer_[position_++]);
        return true;
    }
    bool peek(char& c) {
        if (!fill()) {
            return false;
        }
        c = static_cast<char>(buffer_[position_]);
        return true;
    }

    QFile& file_;
    SecureBytes buffer_;
    std::size_t filled_ = 0;
    std::size_t position_ = 0;
};

// The text test: lines are joined until their text reaches the key length. Empty lines
// advance the count without adding text, so such a file usually fails it. With into null the
// text is only counted, so the test itself needs no memory for the key; otherwise it is
// written to into. Returns the length of the joined text.
qint64 joinTextLines(QFile& file, qint64 keyLength, std::uint8_t* into) {
    KeyLineReader reader(file);
    qint64 textSize = 0;
    qint64 i = 1;
    while (i <= keyLength) {
        // Past the key length the line only ends the loop, so its tail need not be read.
        qint64 kept = 0;
        if (!reader.readLine(into != nullptr ? into + textSize : nullptr, keyLength - textSize, kept)) {
            return -1;
        }
        const qint64 joined = kept + textSize;
        if (joined > i) {
            i = joined;
        }
        textSize = joined;
        ++i;
    }
    return textSize;
}

bool readTextKey(const QString& path, qint64 keyLength, SecureBytes& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ||
        joinTextLines(file, keyLength, nullptr) < keyLength) {
        return false;
    }
    key = SecureBytes(static_cast<std::size_t>(keyLength));
    if (!file.seek(0) || joinTextLines(file, keyLength, key.data()) < keyLength) {
        key.release(); // the file changed between the two readings
        return false;
    }
    return true;
}

bool readBinaryKey(const QString& path, qint64 keyLength, SecureBytes& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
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

KeyFileLoad loadKeyFileBytes(const QString& path, qint64 keyLength, ProgressTracker& tracker) {
    KeyFileBytes result;
    tracker.log(QStringLiteral("Loading Key File"));
    tracker.log(QStringLiteral("Testing Key"));
    if (readTextKey(path, keyLength, result.bytes)) {
        result.usedText = true;
        tracker.log(QStringLiteral("Text Key test passed"));
        tracker.log(QStringLiteral("Loading Key"));
        return result;
    }
    if (!readBinaryKey(path, keyLength, result.bytes)) {
        return Error{QStringLiteral("The key file %1 cannot be read.").arg(path)};
    }
    tracker.log(QStringLiteral("Binary Key test passed"));
    tracker.log(QStringLiteral("Loading Key"));
    tracker.log(QStringLiteral("Using Binary Key"));
    return result;
}

} // namespace

QString keyLengthTooShortText() {
    return QStringLiteral("The key length must be at least %1 bytes.").arg(kShortestKeyFileKey);
}

KeyFileLoad loadKeyFile(const QString& path, qint64 keyLength, ProgressTracker& tracker) {
    try {
        return loadKeyFileBytes(path, keyLength, tracker);
    } catch (const std::bad_alloc&) {
        return Error{
            QStringLiteral("Not enough memory for a key of %1 bytes from %2.").arg(keyLength).arg(path)};
    }
}

} // namespace ombrel
