#pragma once

#include <cstddef>
#include <cstdint>
#include <string.h>
#include <vector>

#include <QByteArray>
#include <QString>

namespace ombrel {

// Overwrites memory so that a secret does not linger after release.
inline void wipeMemory(void* data, std::size_t size) {
    if (data != nullptr && size > 0) {
        explicit_bzero(data, size);
    }
}

inline void wipe(QByteArray& bytes) {
    if (!bytes.isEmpty()) {
        wipeMemory(bytes.data(), static_cast<std::size_t>(bytes.size()));
    }
    bytes.clear();
}

// Overwrites the text when this is its only owner; a text shared with another owner (a
// copy taken from a field) is only let go, since its last owner wipes or frees it.
inline void wipe(QString& text) {
    if (!text.isEmpty() && text.isDetached()) {
        wipeMemory(text.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
    }
    text.clear();
}

// A byte buffer for key material and decoded plaintext: wiped when released.
class SecureBytes {
public:
    SecureBytes() = default;
    explicit SecureBytes(std::size_t size) : bytes_(size, 0) {}
    SecureBytes(const SecureBytes&) = delete;
    SecureBytes& operator=(const SecureBytes&) = delete;
    SecureBytes(SecureBytes&& other) noexcept : bytes_(std::move(other.bytes_)) { other.bytes_.clear(); }
    SecureBytes& operator=(SecureBytes&& other) noexcept {
        if (this != &other) {
            release();
            bytes_ = std::move(other.bytes_);
            other.bytes_.clear();
        }
        return *this;
    }
    ~SecureBytes() { release(); }

    void release() {
        wipeMemory(bytes_.data(), bytes_.size());
        bytes_.clear();
    }
    void resize(std::size_t size) {
        // Growing may move the data: copy into a fresh buffer and wipe the old one.
        std::vector<std::uint8_t> grown(size, 0);
        std::copy_n(bytes_.begin(), std::min(size, bytes_.size()), grown.begin());
        release();
        bytes_ = std::move(grown);
    }

    std::size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }
    std::uint8_t* data() { return bytes_.data(); }
    const std::uint8_t* data() const { return bytes_.data(); }
    std::uint8_t& operator[](std::size_t i) { return bytes_[i]; }
    std::uint8_t operator[](std::size_t i) const { return bytes_[i]; }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace ombrel
