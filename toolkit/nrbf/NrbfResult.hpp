#pragma once
// Outcome of a codec operation: a value, or an error message and no value at all.
// The codec reports every fault this way and throws nothing to its caller.
#include <optional>
#include <string>
#include <utility>

namespace toolkit {

template <class T>
class NrbfResult {
public:
    static NrbfResult success(T value) {
        NrbfResult r;
        r.value_.emplace(std::move(value));
        return r;
    }
    static NrbfResult failure(std::string error) {
        NrbfResult r;
        r.error_ = error.empty() ? std::string("unknown error") : std::move(error);
        return r;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    // Check ok() first: on a failure these throw std::bad_optional_access.
    const T& value() const& { return value_.value(); }
    T& value() & { return value_.value(); }
    T&& value() && { return std::move(value_.value()); }

    // Empty on success.
    const std::string& error() const { return error_; }

private:
    NrbfResult() = default;
    std::optional<T> value_;
    std::string error_;
};

}  // namespace toolkit
