#pragma once

#include "engine/strong/LockedBytes.h"
#include "platform/Result.h"

namespace ombrel {

struct KeyRequest;
class ProgressTracker;

namespace strong {

// Whether the secret seals a new file or opens a stored one.
enum class SecretUse { Seal, Open };

// The secret of a strong file, by the one rule the window and the command line share: the
// password as typed, in UTF-8, and in key-file mode the digest of the key file's first
// key-length bytes before it; with a key file the password may be empty. The security level
// takes no part. Sealing refuses fewer than kShortestKeyFileKey key-file bytes, as the classic
// format does; opening does not, so that a file sealed before that rule still opens with what
// sealed it.
Result<LockedBytes> strongSecret(const KeyRequest& key, SecretUse use, ProgressTracker& tracker);

} // namespace strong
} // namespace ombrel
