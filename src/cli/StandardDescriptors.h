#pragma once

namespace ombrel::cli {

struct StandardDescriptors {
    bool opened = true;       // false when /dev/null could not be put in a closed one's place
    bool inWasClosed = false; // standard input was closed
};

// Puts /dev/null in the place of any of descriptors 0, 1 and 2 that is closed. Called first
// thing: otherwise the next file or descriptor the program opens takes that number, and
// reading "standard input" or writing the status log goes to it.
StandardDescriptors openStandardDescriptors();

} // namespace ombrel::cli
