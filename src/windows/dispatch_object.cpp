/*
 * Bridges the program's Value and Argument types to IDispatch calls. Invoke resolves the member
 * name to a DISPID through the object's shared DispIdTable. It converts each argument into a
 * VARIANT, with by-reference ones pointing into ByRefSlots, and calls IDispatch::Invoke. On
 * success it copies by-reference results back and turns the returned VARIANT into a Value with
 * ValueFromVariant. Objects returned by a call become new DispatchObject instances, which share
 * the DISPID table of any other reference to the same COM object.
 */
#include "windows/dispatch_object.h"

#include <oleauto.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "windows/com_failure.h"
#include "windows/scoped_bstr.h"
#include "windows/scoped_excep_info.h"
#include "windows/scoped_variant.h"
#include "windows/wide_text.h"

namespace rss::win {

namespace {

using Microsoft::WRL::ComPtr;

// Builds an input VARIANT for a by-value argument; a kEmpty value leaves the default-constructed
// variant untouched, and a Boolean is true for any nonzero Int32 reading.
ScopedVariant VariantFromValue(const Value& value) {
    ScopedVariant variant;
    switch (value.kind()) {
        case Value::Kind::kEmpty:
            break;
        case Value::Kind::kBoolean:
            variant.SetBool(value.ToInt32() != 0);
            break;
        case Value::Kind::kInt16:
            variant.SetInt16(static_cast<std::int16_t>(value.ToInt32()));
            break;
        case Value::Kind::kInt32:
            variant.SetInt32(value.ToInt32());
            break;
        case Value::Kind::kText:
            variant.SetText(value.ToText());
            break;
        case Value::Kind::kObject: {
            const std::shared_ptr<Object> object = value.ToObject();
            // A null object is passed on as a null IDispatch rather than refused.
            if (!object) {
                variant.SetDispatch(nullptr);
                break;
            }
            // Only objects that live behind IDispatch can be handed to another automation object.
            const auto* dispatch_object = dynamic_cast<const DispatchObject*>(object.get());
            if (dispatch_object == nullptr) {
                // Any other Object implementation has no IDispatch to offer, so the call is
                // refused with the standard type-mismatch code before anything is invoked.
                throw FailureFromHresult(DISP_E_TYPEMISMATCH);
            }
            variant.SetDispatch(dispatch_object->dispatch());
            break;
        }
    }
    return variant;
}

// What a by-reference argument points at during the call. Each slot stays where it is while the
// call runs, so the pointers in the argument array stay valid.
struct ByRefSlots {
    // Both vectors are sized once up front and never resized, because ByRefVariant hands out
    // pointers into them; index i of each belongs to argument i.
    explicit ByRefSlots(std::size_t count) : texts(count), numbers(count, 0) {}
    std::vector<ScopedBstr> texts;
    std::vector<LONG> numbers;
};

// Only text and 32-bit integers can be passed by reference; the value is copied into the
// argument's own slot and the variant points at that slot, so the callee can replace it.
ScopedVariant ByRefVariant(const Argument& argument, std::size_t index, ByRefSlots& slots) {
    ScopedVariant variant;
    switch (argument.value().kind()) {
        case Value::Kind::kText:
            slots.texts[index] = ScopedBstr(argument.value().ToText());
            variant.SetByRef(slots.texts[index].InOut());
            break;
        case Value::Kind::kInt32:
            slots.numbers[index] = argument.value().ToInt32();
            variant.SetByRef(&slots.numbers[index]);
            break;
        default:
            throw FailureFromHresult(DISP_E_TYPEMISMATCH);
    }
    return variant;
}

// Copies each by-reference slot back into its Argument; the kind of the original value picks which
// slot vector to read, matching the choice ByRefVariant made.
void WriteBack(std::span<Argument> arguments, const ByRefSlots& slots) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        Argument& argument = arguments[i];
        if (!argument.by_reference()) {
            continue;
        }
        if (argument.value().kind() == Value::Kind::kInt32) {
            argument.WriteBack(Value(static_cast<std::int32_t>(slots.numbers[i])));
        } else {
            argument.WriteBack(Value(slots.texts[i].ToText()));
        }
    }
}

}  // namespace

// The table is keyed by the object's IUnknown, so two DispatchObjects wrapping different interface
// pointers of one COM object still share cached DISPIDs.
DispatchObject::DispatchObject(ComPtr<IDispatch> dispatch) : dispatch_(std::move(dispatch)) {
    ComPtr<IUnknown> identity;
    // Asking a proxy for its IUnknown is answered in this process.
    dispatch_->QueryInterface(IID_PPV_ARGS(&identity));
    ids_ = DispIdTable::For(identity.Get());
}

DISPID DispatchObject::IdOf(TextView member) {
    // A cached name skips the round trip to GetIDsOfNames; a failed lookup throws and caches
    // nothing.
    if (const std::optional<DISPID> known = ids_->Find(member)) {
        return *known;
    }
    std::wstring name = ToWide(member);
    LPOLESTR names[] = {name.data()};
    DISPID dispid = DISPID_UNKNOWN;
    ThrowIfFailed(dispatch_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &dispid));
    ids_->Add(member, dispid);
    return dispid;
}

Value DispatchObject::Invoke(TextView member, Invocation invocation, std::span<Argument> arguments) {
    const DISPID dispid = IdOf(member);

    // rgvarg holds the arguments from the last to the first.
    const std::size_t count = arguments.size();
    ByRefSlots slots(count);
    VariantArray variants(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Argument& argument = arguments[i];
        // With three arguments, argument 0 goes to variant slot 2 and argument 2 to slot 0.
        variants.Set(count - 1 - i, argument.by_reference() ? ByRefVariant(argument, i, slots)
                                                            : VariantFromValue(argument.value()));
    }

    // IDispatch requires a property put to name its value argument DISPID_PROPERTYPUT; gets and
    // method calls pass positional arguments only.
    DISPID put_dispid = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{};
    parameters.rgvarg = variants.Data();
    parameters.cArgs = static_cast<UINT>(count);
    // Setting the method and property-get flags together lets the same call reach a member
    // whichever of the two it is.
    WORD flags = DISPATCH_METHOD | DISPATCH_PROPERTYGET;
    if (invocation == Invocation::kPut) {
        flags = DISPATCH_PROPERTYPUT;
        parameters.rgdispidNamedArgs = &put_dispid;
        parameters.cNamedArgs = 1;
    }

    ScopedVariant result;
    ScopedExcepInfo exception;
    UINT argument_error = 0;
    // A put asks for no result, so result stays empty and the call returns an empty Value.
    const HRESULT hr = dispatch_->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters,
                                         invocation == Invocation::kPut ? nullptr : result.Receive(),
                                         exception.Receive(), &argument_error);
    // DISP_E_EXCEPTION means the object filled the EXCEPINFO, which is turned into the Failure
    // instead of the bare HRESULT.
    if (hr == DISP_E_EXCEPTION) {
        throw exception.ToFailure();
    }
    ThrowIfFailed(hr);

    // By-reference arguments are written back only here, after every failure path has already
    // thrown.
    WriteBack(arguments, slots);
    return ValueFromVariant(result.Get());
}

Value ValueFromVariant(const VARIANT& variant) {
    switch (variant.vt) {
        case VT_EMPTY:
        case VT_NULL:
            return Value();
        case VT_BOOL:
            return Value(variant.boolVal != VARIANT_FALSE);
        case VT_I2:
            return Value(static_cast<std::int16_t>(variant.iVal));
        case VT_I4:
            return Value(static_cast<std::int32_t>(variant.lVal));
        case VT_BSTR:
            // A null BSTR stands for empty text; SysStringLen gives 0 for it, so the view is
            // empty.
            return Value(FromWide(std::wstring_view(variant.bstrVal == nullptr ? L"" : variant.bstrVal,
                                                    SysStringLen(variant.bstrVal))));
        case VT_DISPATCH:
            if (variant.pdispVal == nullptr) {
                return Value();
            }
            return Value(std::make_shared<DispatchObject>(ComPtr<IDispatch>(variant.pdispVal)));
        case VT_UNKNOWN: {
            if (variant.punkVal == nullptr) {
                return Value();
            }
            ComPtr<IDispatch> dispatch;
            // An IUnknown is accepted only if it also supports IDispatch; otherwise the
            // QueryInterface failure is thrown.
            ThrowIfFailed(variant.punkVal->QueryInterface(IID_PPV_ARGS(&dispatch)));
            return Value(std::make_shared<DispatchObject>(std::move(dispatch)));
        }
        default:
            break;
    }
    // Any other type, such as a date or a double, is converted to a BSTR by the system and then
    // handled by the VT_BSTR case of the recursive call, so the recursion goes one level at most.
    ScopedVariant text;
    // Some SDKs declare the source without const; it is only read.
    ThrowIfFailed(VariantChangeType(text.Receive(), const_cast<VARIANT*>(&variant), 0, VT_BSTR));
    return ValueFromVariant(text.Get());
}

}  // namespace rss::win
