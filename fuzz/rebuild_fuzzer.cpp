// The rebuild reader on any pair of pieces: the checks, the marker search and the copy.
#include <QFile>

#include "fuzz/FuzzSupport.h"
#include "tools/splitter/FileSplitter.h"

using namespace ombrel;
using namespace ombrel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Choices choices(data, size);
    // The first two bytes say how much of the rest is the CHL piece; the remainder is SRC.
    const std::size_t chlSize =
        std::min<std::size_t>((choices.next() << 8) | choices.next(), choices.restSize());
    PieceNames pieces{scratch().path(QStringLiteral("pieces"))};
    scratch().write(QStringLiteral("pieces.chl"), choices.rest(), chlSize);
    scratch().write(QStringLiteral("pieces.src"), choices.rest() + chlSize, choices.restSize() - chlSize);
    const QString target = scratch().path(QStringLiteral("rebuilt.dat"));
    QFile::remove(target);

    QuietSink sink;
    FileSplitter splitter(sink, neverReplace());
    RebuildPlan plan;
    if (splitter.prepareRebuild(pieces, plan).done()) {
        const SplitResult rebuilt = splitter.rebuild(plan, target);
        if (rebuilt.done() && QFile(target).size() != plan.chlSize - 21 + plan.srcSize) {
            __builtin_trap(); // a rebuilt file of another size than its pieces make
        }
    }
    return 0;
}
