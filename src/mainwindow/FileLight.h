#pragma once

namespace ombrel {

// What the last file was, as the status light shows it.
enum class FileLight { Cleared, Done, Protected, Plain };

} // namespace ombrel
