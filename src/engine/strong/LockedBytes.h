#pragma once

#include <cstddef>
#include <cstdint>

namespace ombrel::strong {

// Memory for keys and the secret they come from: locked out of swap, fenced by guard pages
// and wiped when released (libsodium's secure allocation).
class LockedBytes {
public:
    LockedBytes() = default;
    explicit LockedBytes(std::size_t size);
    ~LockedBytes();
    LockedBytes(LockedBytes&& other) noexcept;
    LockedBytes& operator=(LockedBytes&& other) noexcept;
    LockedBytes(const LockedBytes&) = delete;
    LockedBytes& operator=(const LockedBytes&) = delete;

    // False when the allocation failed.
    bool valid() const { return data_ != nullptr; }
    std::uint8_t* data() { return data_; }
    const std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    void release();

    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

// Starts libsodium once; false when it cannot run on this machine.
bool sodiumReady();

} // namespace ombrel::strong
