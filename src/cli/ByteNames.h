#pragma once

#include <QString>

namespace ombrel::cli {

// A program argument as a path the rest of the program can use. A file name is any sequence
// of bytes, while paths here are text: a name that is not valid text would come back as
// other bytes and name no file. Such an argument, when it names an existing file or folder,
// becomes a symbolic link to it, in a folder of this run's own, whose name is the closest
// text; opening the link opens the file itself. Other arguments are decoded as they are.
// Only for commands that write nothing beside their inputs: the link's folder goes at exit.
QString argumentPath(const char* argument);

} // namespace ombrel::cli
