#pragma once

#include <QString>

namespace ombrel::strong {

// What the user reads when a strong file does not prove itself. One text for every failed
// proof: telling them apart would help nobody but an attacker.
inline QString wrongKeyOrChangedText() {
    return QStringLiteral("Wrong password or key file, or the file was changed");
}
inline QString incompleteText() {
    return QStringLiteral("The file is incomplete");
}
inline QString unknownVersionText() {
    return QStringLiteral("The file is in a newer strong format that this version of Ombrel cannot read");
}
inline QString kdfRefusedText() {
    return QStringLiteral("The file asks for more memory or time to derive its key than Ombrel allows "
                          "(at most 1024 MiB and 16 passes)");
}
inline QString noKeysText() {
    return QStringLiteral("The keys for strong protection could not be made: not enough memory");
}
inline QString noSecretText() {
    return QStringLiteral("Strong protection needs a password or a key file");
}
inline QString keyFileTooShortText(const QString& path) {
    return QStringLiteral("The key file %1 holds fewer than 3 bytes.").arg(path);
}

} // namespace ombrel::strong
