#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ombrel {

// File systems that hold no user files (kernel views, device nodes, run-time state). A tmpfs
// counts among them beneath /run, /dev, /sys and /proc; elsewhere (/tmp) it holds files.
bool isPseudoFileSystem(const QByteArray& type, const QString& mountPoint);

// The mounted volumes a search may walk, root "/" first, then by mount point: ready, not a
// pseudo file system, each device once (a bind mount repeats its device).
QStringList searchVolumes();

} // namespace ombrel
