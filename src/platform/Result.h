#pragma once

#include <optional>
#include <utility>

#include <QString>

namespace ombrel {

// What went wrong, in words the user can read.
struct Error {
    QString text;
};

// The outcome of a fallible function: a value or the reason there is none. Engine operations
// with several kinds of outcome (done, aborted, invalid file, ...) use OperationResult instead.
template <typename T> class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Error error) : error_(std::move(error.text)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    T& value() & { return *value_; }
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }

    // Empty when ok().
    const QString& error() const { return error_; }

private:
    std::optional<T> value_;
    QString error_;
};

// A Result without a value: success, or the reason for the failure.
template <> class Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error.text)), failed_(true) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    // Empty when ok().
    const QString& error() const { return error_; }

private:
    QString error_;
    bool failed_ = false;
};

using Status = Result<void>;

} // namespace ombrel
