// The restore path on any file: recognition, the key, the tail and its extension, the body.
#include <array>

#include "engine/RestoreEngine.h"
#include "engine/SecurityLevel.h"
#include "engine/SourceFile.h"
#include "fuzz/FuzzSupport.h"

using namespace ombrel;
using namespace ombrel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Choices choices(data, size);
    constexpr std::array kLevels{SecurityLevel::Low,      SecurityLevel::Med,  SecurityLevel::High,
                                 SecurityLevel::HighPlus, SecurityLevel::Uigh, SecurityLevel::Vigh};
    const std::uint8_t keyChoice = choices.next();
    const std::uint8_t passwordLength = choices.next() % 24;
    // The file's name decides recognition: a protected extension, the share one, or another.
    constexpr std::array kNames{"input.zor", "input.isf", "input.txt", "input"};
    const QString path = scratch().write(QString::fromLatin1(kNames[(keyChoice >> 4) % kNames.size()]),
                                         choices.rest(), choices.restSize());

    const SourceLoad load = loadCurrentFile(path, QStringLiteral("zor"));
    if (!load.ok()) {
        return 0;
    }
    RestoreRequest request;
    request.source = load.value();
    request.key.level = kLevels[keyChoice % kLevels.size()];
    if (request.key.level == SecurityLevel::Uigh || request.key.level == SecurityLevel::Vigh ||
        (keyChoice & 0x08) != 0) {
        // A key file: the protected file itself, cut to a length the input chose.
        request.key.level = request.key.level == SecurityLevel::Vigh   ? SecurityLevel::Vigh
                            : request.key.level == SecurityLevel::Uigh ? SecurityLevel::Uigh
                                                                       : SecurityLevel::High;
        request.key.keyFileMode = true;
        request.key.keyFilePath = path;
        request.key.keyFileLength = 1 + passwordLength;
    } else if ((keyChoice & 0x04) != 0) {
        request.key.shareFormat = true;
    } else {
        request.key.password = QString(passwordLength, QLatin1Char('p'));
    }
    QuietSink sink;
    FixedClock clock;
    SecureBytes content;
    restoreIntoMemory(request, sink, clock, content);
    return 0;
}
