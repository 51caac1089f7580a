#include "automation/failure.h"

#include <utility>

namespace rss {

Failure::Failure(std::uint32_t number, Text description)
    : number_(number), description_(std::move(description)), what_(ToUtf8(description_)) {}

namespace runtime_error {
Failure TypeMismatch() {
    return {kTypeMismatch, u"Type mismatch"};
}
Failure ObjectNotSet() {
    return {kObjectNotSet, u"Object variable or With block variable not set"};
}
Failure ObjectRequired() {
    return {kObjectRequired, u"Object required"};
}
}  // namespace runtime_error

}  // namespace rss
