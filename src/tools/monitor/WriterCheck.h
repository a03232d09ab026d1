#pragma once

namespace ombrel {

// Whether some process still holds a file open for writing: a copy or a download going on.
enum class Writers { None, Writing, CannotTell };

// Asks through a read lease on descriptor (open for reading), which the kernel refuses while
// anyone has the file open for writing. A lease is granted only to the file's owner (or with the
// right to lease any file) and only on file systems that keep leases; elsewhere the answer is
// CannotTell, never None.
Writers writersOf(int descriptor);

} // namespace ombrel
