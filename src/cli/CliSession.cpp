#include "cli/CliSession.h"

namespace ombrel::cli {

CliSession::CliSession() : folders(ProgramFolders::fromEnvironment()) {}

} // namespace ombrel::cli
