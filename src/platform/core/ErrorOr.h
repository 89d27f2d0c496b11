#pragma once
// ErrorOr<T>: a value, or the Error that kept it from being made. The one way a fallible call reports to a
// caller that handles the failure (files, codecs, the message format, stores, settings). It is
// [[nodiscard]]: a dropped result is a compiler error, not a silent loss.
//
//   ErrorOr<Image> Load(const Path& path) {
//       auto bytes = CG_TRY(ReadFile(path));    // an error returns from Load as it is
//       if (bytes.empty()) {
//           return Error("the file is empty");
//       }
//       return Decode(bytes);
//   }
//
// Inside the frame (a component's update, a button's handler, a routine), nobody above can handle an error:
// log one line that says what failed and why, and return early (LogIfError). Never catch an exception or drop
// an ErrorOr without that line. Exceptions stay for programming faults, which end the process in tests.

#include "platform/core/Log.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace Platform {

class Object;

namespace Detail {
// A value asked of a failed result, or an error of a successful one: a programming fault. Logs and aborts.
[[noreturn]] void ErrorOrMisuse(const char* what, const std::string* error);
} // namespace Detail

// Why something failed, in a sentence a log line can carry ("the message ends inside a value (at byte 12)").
class Error {
public:
    explicit Error(std::string message) : _message(std::move(message)) {}

    const std::string& Message() const { return _message; }
    // The same error with what the caller was doing in front: "reading prefs-Skill.txt: <message>".
    Error Within(std::string_view doing) const { return Error(std::string(doing) + ": " + _message); }
    bool operator==(const Error&) const = default;

private:
    std::string _message;
};

template <class T> class [[nodiscard]] ErrorOr {
    static_assert(!std::is_reference_v<T> && !std::is_same_v<std::remove_cv_t<T>, Error>);

public:
    using ValueType = T;

    ErrorOr(Error error) : _v(std::in_place_index<1>, std::move(error)) {} // NOLINT(google-explicit-constructor)
    template <class U = T>
    requires(std::is_constructible_v<T, U&&> && !std::is_same_v<std::remove_cvref_t<U>, Error> &&
             !std::is_same_v<std::remove_cvref_t<U>, ErrorOr>) ErrorOr(U&& value) // NOLINT(google-explicit-constructor)
        : _v(std::in_place_index<0>, std::forward<U>(value)) {}

    bool IsError() const { return _v.index() == 1; }
    explicit operator bool() const { return !IsError(); }

    // The value; asking a failed result for it is a programming fault.
    T& Value() & { return *std::get_if<0>(&Checked()); }
    const T& Value() const& { return *std::get_if<0>(&Checked()); }
    T ReleaseValue() && { return std::move(*std::get_if<0>(&Checked())); }
    T ValueOr(T fallback) && { return IsError() ? std::move(fallback) : std::move(*std::get_if<0>(&_v)); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    T& operator*() & { return Value(); }
    const T& operator*() const& { return Value(); }

    // The error; asking a successful result for it is a programming fault.
    const Error& GetError() const {
        if (!IsError()) {
            Detail::ErrorOrMisuse("the error of a successful result", nullptr);
        }
        return *std::get_if<1>(&_v);
    }
    Error ReleaseError() && { return std::move(const_cast<Error&>(GetError())); }

private:
    std::variant<T, Error>& Checked() {
        if (IsError()) {
            Detail::ErrorOrMisuse("the value of a failed result", &std::get_if<1>(&_v)->Message());
        }
        return _v;
    }
    const std::variant<T, Error>& Checked() const { return const_cast<ErrorOr*>(this)->Checked(); }

    std::variant<T, Error> _v;
};

// Success with nothing to give, or the error.
template <> class [[nodiscard]] ErrorOr<void> {
public:
    using ValueType = void;

    ErrorOr() = default;
    ErrorOr(Error error) : _error(std::move(error)) {} // NOLINT(google-explicit-constructor)

    bool IsError() const { return _error.has_value(); }
    explicit operator bool() const { return !IsError(); }
    void ReleaseValue() && {
        if (IsError()) {
            Detail::ErrorOrMisuse("the value of a failed result", &_error->Message());
        }
    }
    const Error& GetError() const {
        if (!IsError()) {
            Detail::ErrorOrMisuse("the error of a successful result", nullptr);
        }
        return *_error;
    }
    Error ReleaseError() && { return std::move(const_cast<Error&>(GetError())); }

private:
    std::optional<Error> _error;
};

// Inside the frame: when `result` failed, logs "<doing>: <why>" as a warning and gives true, so that the
// caller returns early:   if (LogIfError(picture, "loading the page picture")) { return; }
template <class T> bool LogIfError(const ErrorOr<T>& result, std::string_view doing, const Object* context = nullptr) {
    if (!result.IsError()) {
        return false;
    }
    Log::Warning(result.GetError().Within(doing).Message(), context);
    return true;
}

} // namespace Platform

// CG_TRY(expression): the value of an ErrorOr expression; on an error, returns that error from the enclosing
// function, which returns an ErrorOr of any type. (A statement expression, which both of our compilers take.)
#define CG_TRY(expression)                                                                                             \
    ({                                                                                                                 \
        auto cgTryResult_ = (expression);                                                                              \
        if (cgTryResult_.IsError()) {                                                                                  \
            return std::move(cgTryResult_).ReleaseError();                                                             \
        }                                                                                                              \
        std::move(cgTryResult_).ReleaseValue();                                                                        \
    })
