#pragma once

#include <QString>

namespace ombrel {

class Ui;

// May a file be written to target? Yes when nothing is there. When a file is there and
// confirmReplace is set, the user is asked "A file named ... already exists." and a Yes
// allows replacing it; otherwise the existing file stays and the answer is no.
// The existing file is never deleted here: the writer replaces it once the new one is whole.
bool mayWriteTarget(Ui& ui, const QString& target, bool confirmReplace);

} // namespace ombrel
