#pragma once

#include <windows.h>

#include <oaidl.h>
#include <wrl/client.h>

#include <memory>

#include "automation/object.h"
#include "windows/dispid_table.h"

namespace rss::win {

// An automation object reached through IDispatch by member name alone: every call invokes the member
// by the DISPID that GetIDsOfNames gives for its name, looked up once per object for as long as the
// program holds that object. Failures come back as rss::Failure; a by-reference argument is written
// back only when the call succeeded.
class DispatchObject final : public Object {
public:
    // `dispatch` must not be null.
    explicit DispatchObject(Microsoft::WRL::ComPtr<IDispatch> dispatch);

    IDispatch* dispatch() const { return dispatch_.Get(); }

    Value Invoke(TextView member, Invocation invocation, std::span<Argument> arguments) override;

private:
    DISPID IdOf(TextView member);

    Microsoft::WRL::ComPtr<IDispatch> dispatch_;
    std::shared_ptr<DispIdTable> ids_;
};

// A result of Invoke as a Value: empty, Boolean, 16- or 32-bit integer, text or object; any other
// type becomes text. Raises Failure when it cannot be converted.
Value ValueFromVariant(const VARIANT& variant);

}  // namespace rss::win
