#pragma once

#include <QString>

namespace ombrel::bench {

// Writes `bytes` of pseudo-random content to path and flushes it to disk, so that later
// timings do not pay for its write-back. False with a message on stderr when it fails.
bool writeTestFile(const QString& path, qint64 bytes);

// Reads a file once from start to end so that every timed run finds it in the page cache.
bool warmUp(const QString& path);

// Touches `bytes` of fresh memory and gives it back. On virtual machines the first write to a
// guest page costs far more than a later one, and the host takes freed pages back after a
// while; priming before each timed run lets every run, cat's and the engine's alike, write
// its output into pages that are already backed.
void primeMemory(qint64 bytes);

// The peak resident set of this process so far (VmHWM), in bytes; 0 when unknown.
qint64 ownPeakRss();

// Bytes free on the file system that holds path.
qint64 freeBytes(const QString& path);

} // namespace ombrel::bench
