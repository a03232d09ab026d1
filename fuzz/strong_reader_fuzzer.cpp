// Feeds arbitrary bytes to the strong reader as a whole file, and to the parser of the contents
// record that the first chunk carries. The first input byte chooses which: odd for the record.
//
// The corpus in corpus/strong_reader_fuzzer holds files protected with the password "fuzz" at the
// lowest cost the limits below let through (1 pass over 64 KiB), each after a 0 byte, so the
// fuzzer starts from files that open and learns the header, the chunks and their ends.
#include <cstddef>
#include <cstdint>

#include <QBuffer>
#include <QByteArray>

#include "engine/Progress.h"
#include "engine/strong/ContentsRecord.h"
#include "engine/strong/StrongKeys.h"
#include "engine/strong/StrongReader.h"

namespace {

using namespace ombrel;
using namespace ombrel::strong;

// Takes what the reader proves and looks at every byte of it, so a sanitizer sees any
// byte handed over that was never written.
class TouchingSink : public DecodedSink {
public:
    bool start(const Contents& contents, std::uint64_t dataSize) override {
        sum_ += static_cast<std::uint64_t>(contents.name.size() + contents.extension.size()) + dataSize;
        return true;
    }
    bool write(const std::uint8_t* data, std::size_t size) override {
        for (std::size_t i = 0; i < size; ++i) {
            sum_ += data[i];
        }
        return true;
    }

private:
    std::uint64_t sum_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool recordOnly = (data[0] & 1) != 0;
    ++data;
    --size;
    if (recordOnly) {
        (void)parseContents(data, size);
        return 0;
    }
    static const LockedBytes secret = secretInput(QStringLiteral("fuzz"), nullptr);
    // Far below the program's limits: a header may ask for no more than the corpus files do,
    // so every input stays quick.
    const KdfLimits limits{2, 64};
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    SilentProgress silent;
    ProgressTracker tracker(silent, [] { return 0.0; });
    TouchingSink sink;
    (void)readStrongFile(in, static_cast<qint64>(size), secret, limits, sink, tracker);
    return 0;
}
