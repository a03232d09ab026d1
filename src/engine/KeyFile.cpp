#include "engine/KeyFile.h"

#include <QFile>

#include "engine/Progress.h"

namespace ombrel {
namespace {

// Reads a key file line by line through one wiped buffer, so that no copy of the key is
// left behind in memory.
class KeyLineReader {
public:
    explicit KeyLineReader(QFile& file) : file_(file), buffer_(kChunk) {}

    // Reads the next line without its end (CR LF, CR or LF), keeping at most maxKept of its
    // characters: the rest of a long line is not needed and is not read. False at the end.
    bool readLine(QByteArray& line, qint64 maxKept) {
        line.clear();
        bool any = false;
        char c = 0;
        while (static_cast<qint64>(line.size()) < maxKept && next(c)) {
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
            line.append(c);
        }
        return any;
    }

private:
    static constexpr std::size_t kChunk = 64 * 1024;

    bool fill() {
        if (position_ < filled_) {
            return true;
        }
        const qint64 got = file_.read(reinterpret_cast<char*>(buffer_.data()), kChunk);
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
// advance the count without adding text, so such a file usually fails it.
bool readTextKey(const QString& path, qint64 keyLength, SecureBytes& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return false;
    }
    KeyLineReader reader(file);
    QByteArray text;
    QByteArray line;
    text.reserve(keyLength);
    line.reserve(keyLength);
    qint64 i = 1;
    bool ok = true;
    while (i <= keyLength) {
        // Past the key length the line only ends the loop, so its tail need not be read.
        if (!reader.readLine(line, keyLength - text.size())) {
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

} // namespace

KeyFileLoad loadKeyFile(const QString& path, qint64 keyLength, ProgressTracker& tracker) {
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

} // namespace ombrel
