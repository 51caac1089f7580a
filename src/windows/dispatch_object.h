#pragma once

#include <windows.h>

#include <oaidl.h>
#include <wrl/client.h>

#include "automation/object.h"

namespace rss::win {

// An automation object reached through IDispatch by member name alone: every call looks the name
// up with GetIDsOfNames and then invokes it. Failures come back as rss::Failure; a by-reference
// argument is written back only when the call succeeded.
class DispatchObject final : public Object {
public:
    // `dispatch` must not be null.
    explicit DispatchObject(Microsoft::WRL::ComPtr<IDispatch> dispatch);

    IDispatch* dispatch() const { return dispatch_.Get(); }

    Value Invoke(TextView member, Invocation invocation, std::span<Argument> arguments) override;

private:
    Microsoft::WRL::ComPtr<IDispatch> dispatch_;
};

// A result of Invoke as a Value: empty, Boolean, 16- or 32-bit integer, text or object; any other
// type becomes text. Raises Failure when it cannot be converted.
Value ValueFromVariant(const VARIANT& variant);

}  // namespace rss::win
