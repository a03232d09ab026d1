// The readers of the program folder's text files: the configuration file, the path and
// recent-file histories (and the known types, read the same way) and the counter.
#include "fuzz/FuzzSupport.h"
#include "settings/CounterFile.h"
#include "settings/LiveSettings.h"
#include "settings/PathHistory.h"
#include "settings/RecentFiles.h"
#include "settings/TextItems.h"

using namespace ombrel;
using namespace ombrel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = scratch().write(QStringLiteral("input.cfg"), data, size);
    readTextItems(path);
    const ConfigDefaults config = readConfigDefaults(path);
    (void)isSafeNamePart(config.defFnm);
    PathHistory paths;
    paths.load(path);
    RecentFiles recent;
    recent.load(path);
    {
        const CounterLock counter(path);
        if (counter.stored() < 0) {
            __builtin_trap(); // a counter never reads as negative
        }
    }
    return 0;
}
