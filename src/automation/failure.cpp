/*
 * Builds the Failure values of the language runtime and turns any exception caught at an edge of
 * the program into a Failure. A Failure keeps a UTF-8 copy of its description, which what()
 * returns.
 */
#include "automation/failure.h"

#include <new>
#include <stdexcept>
#include <utility>

namespace rss {

Failure::Failure(std::uint32_t number, Text description)
    : number_(number), description_(std::move(description)), what_(ToUtf8(description_)) {}

namespace runtime_error {
Failure OutOfMemory() {
    return {kOutOfMemory, u"Out of memory"};
}
Failure TypeMismatch() {
    return {kTypeMismatch, u"Type mismatch"};
}
Failure InternalError() {
    return {kInternalError, u"Internal error"};
}
Failure ObjectNotSet() {
    return {kObjectNotSet, u"Object variable or With block variable not set"};
}
Failure ObjectRequired() {
    return {kObjectRequired, u"Object required"};
}
Failure CannotCreateObject() {
    return {kCannotCreateObject, u"ActiveX component can't create object"};
}
}  // namespace runtime_error

Failure FailureFromException(const std::exception_ptr& error) {
    try {
        // The exception is rethrown so that the catch clauses can tell its type.
        std::rethrow_exception(error);
    } catch (const Failure& failure) {
        return failure;
    } catch (const std::bad_alloc&) {
        return runtime_error::OutOfMemory();
    } catch (const std::length_error&) {
        // length_error is reported as out of memory, like bad_alloc.
        return runtime_error::OutOfMemory();
    } catch (...) {
        return runtime_error::InternalError();
    }
}

}  // namespace rss
