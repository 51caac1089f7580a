#pragma once

#include <cstdint>
#include <exception>
#include <string>

#include "automation/text.h"

namespace rss {

// The one error of the host, the database and the platform: a number, compared as a whole 32-bit
// value, and the description exactly as it came back.
class Failure : public std::exception {
public:
    Failure(std::uint32_t number, Text description);

    std::uint32_t number() const { return number_; }
    const Text& description() const { return description_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    std::uint32_t number_;
    Text description_;
    std::string what_;
};

// Failures that the language runtime itself raises, with its numbers and texts.
namespace runtime_error {
inline constexpr std::uint32_t kOutOfMemory = 7;
inline constexpr std::uint32_t kTypeMismatch = 13;
inline constexpr std::uint32_t kInternalError = 51;
inline constexpr std::uint32_t kObjectNotSet = 91;
inline constexpr std::uint32_t kObjectRequired = 424;
inline constexpr std::uint32_t kCannotCreateObject = 429;
Failure OutOfMemory();
Failure TypeMismatch();
Failure InternalError();
Failure ObjectNotSet();
Failure ObjectRequired();
Failure CannotCreateObject();
}  // namespace runtime_error

// The failure that a caught exception stands for where it reaches an edge of the program: a Failure keeps its
// number and description; std::bad_alloc, and std::length_error (a text or buffer longer than memory can
// ever hold), are runtime error 7; any other exception is runtime error 51, the language runtime's
// internal error.
Failure FailureFromException(const std::exception_ptr& error);

}  // namespace rss
