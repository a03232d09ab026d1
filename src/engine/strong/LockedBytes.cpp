#include "engine/strong/LockedBytes.h"

#include <utility>

#include <sodium.h>

namespace ombrel::strong {

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

LockedBytes::LockedBytes(std::size_t size) {
    if (!sodiumReady()) {
        return;
    }
    // A size of 0 still gets its own guarded allocation, so data() is never null when valid.
    data_ = static_cast<std::uint8_t*>(sodium_malloc(size > 0 ? size : 1));
    size_ = data_ != nullptr ? size : 0;
}

LockedBytes::~LockedBytes() {
    release();
}

LockedBytes::LockedBytes(LockedBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

LockedBytes& LockedBytes::operator=(LockedBytes&& other) noexcept {
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

void LockedBytes::release() {
    if (data_ != nullptr) {
        sodium_free(data_); // wipes before it frees
        data_ = nullptr;
        size_ = 0;
    }
}

} // namespace ombrel::strong
