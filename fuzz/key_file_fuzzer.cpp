// The key-file reader on any file and any key length: the text test, then the binary key.
#include "engine/KeyFile.h"
#include "engine/Progress.h"
#include "fuzz/FuzzSupport.h"

using namespace ombrel;
using namespace ombrel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Choices choices(data, size);
    const qint64 keyLength = 1 + ((choices.next() << 8) | choices.next()) % 4096;
    const QString path = scratch().write(QStringLiteral("input.key"), choices.rest(), choices.restSize());
    QuietSink sink;
    FixedClock clock;
    ProgressTracker tracker(sink, clock);
    const KeyFileLoad load = loadKeyFile(path, keyLength, tracker);
    if (load.ok() && load.value().bytes.size() != static_cast<std::size_t>(keyLength)) {
        __builtin_trap(); // a key of another length than asked for
    }
    return 0;
}
