/*
 * Runs late-bound calls against an IDispatch. Args keeps each argument as a VARIANT view in call
 * order, while its deques own the texts and referenced VARIANTs that those views point at. Invoke
 * resolves the member name, passes the views in reverse order, and collects the HRESULT, the
 * returned value and any exception number and description into an Outcome. The accessors of
 * Outcome return fixed sentinels when the value has another type.
 */
#include "tests/dispatch_client.h"

namespace standin::test {

// Appending to a deque leaves earlier elements in place, so every BSTR handed out here stays owned
// until Args is destroyed.
BSTR Args::Keep(std::wstring_view text) {
    texts_.emplace_back(text);
    return texts_.back().Get();
}

Args& Args::Text(std::wstring_view text) {
    VARIANT value{};
    value.vt = VT_BSTR;
    value.bstrVal = Keep(text);
    values_.push_back(value);
    return *this;
}

// The VARIANT stores the slot's own address, which stays valid for the same reason as in Keep.
Args& Args::TextRef(std::wstring_view text) {
    reference_slots_.emplace_back(text);
    VARIANT value{};
    value.vt = VT_BSTR | VT_BYREF;
    value.pbstrVal = reference_slots_.back().InOut();
    values_.push_back(value);
    return *this;
}

Args& Args::VariantRef(std::wstring_view text) {
    VARIANT inner{};
    inner.vt = VT_BSTR;
    inner.bstrVal = Keep(text);
    referenced_.push_back(inner);
    VARIANT value{};
    value.vt = VT_VARIANT | VT_BYREF;
    value.pvarVal = &referenced_.back();
    values_.push_back(value);
    return *this;
}

Args& Args::Int32(LONG number) {
    VARIANT value{};
    value.vt = VT_I4;
    value.lVal = number;
    values_.push_back(value);
    return *this;
}

Args& Args::Int16(SHORT number) {
    VARIANT value{};
    value.vt = VT_I2;
    value.iVal = number;
    values_.push_back(value);
    return *this;
}

// index counts arguments in call order and must name a TextRef argument, because pbstrVal is read
// whatever the type; a null BSTR reads as empty.
std::wstring Args::ReferencedText(size_t index) const {
    const BSTR text = *values_.at(index).pbstrVal;
    return std::wstring(text == nullptr ? L"" : text, ::SysStringLen(text));
}

// IDispatch::Invoke takes the last argument first, so Text(a).Int32(1) arrives as {1, a}.
std::vector<VARIANTARG> Args::Reversed() const {
    return std::vector<VARIANTARG>(values_.rbegin(), values_.rend());
}

std::wstring Outcome::Text() const {
    if (value.Get().vt != VT_BSTR) {
        return L"<not a text>";
    }
    return std::wstring(value.Get().bstrVal, ::SysStringLen(value.Get().bstrVal));
}

LONG Outcome::Int32() const {
    return value.Get().vt == VT_I4 ? value.Get().lVal : -999;
}

ComPtr<IDispatch> Outcome::Object() const {
    return value.Get().vt == VT_DISPATCH ? ComPtr<IDispatch>(value.Get().pdispVal) : nullptr;
}

Outcome Invoke(IDispatch* object, std::wstring_view name, WORD flags, const Args& args) {
    Outcome outcome;
    std::wstring member(name);
    // GetIDsOfNames needs a writable, null-terminated name, which a string_view need not be, so
    // the name is copied first.
    LPOLESTR names[] = {member.data()};
    DISPID id = DISPID_UNKNOWN;
    outcome.result = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(outcome.result)) {
        return outcome;
    }
    std::vector<VARIANTARG> arguments = args.Reversed();
    DISPID put_id = DISPID_PROPERTYPUT;
    DISPPARAMS params{arguments.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
    // A property put must name its value argument as DISPID_PROPERTYPUT; put_id is declared
    // outside this block so the pointer still holds during the call.
    if ((flags & DISPATCH_PROPERTYPUT) != 0) {
        params.rgdispidNamedArgs = &put_id;
        params.cNamedArgs = 1;
    }
    EXCEPINFO exception{};
    UINT argument_error = 0;
    outcome.result = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                                    outcome.value.Receive(), &exception, &argument_error);
    if (outcome.result == DISP_E_EXCEPTION && exception.pfnDeferredFillIn != nullptr) {
        exception.pfnDeferredFillIn(&exception);
    }
    // The three texts are owned here whether or not they are read.
    rss::win::ScopedBstr source;
    rss::win::ScopedBstr description;
    rss::win::ScopedBstr help_file;
    source.Reset(exception.bstrSource);
    description.Reset(exception.bstrDescription);
    help_file.Reset(exception.bstrHelpFile);
    if (outcome.result == DISP_E_EXCEPTION) {
        // EXCEPINFO sets either scode or wCode; with scode 0 and wCode 1000, the number is 1000.
        outcome.number = exception.scode != 0 ? exception.scode : static_cast<HRESULT>(exception.wCode);
        outcome.description =
            std::wstring(description.Get() == nullptr ? L"" : description.Get(), description.Length());
    }
    return outcome;
}

Outcome Invoke(IDispatch* object, std::wstring_view name, WORD flags) {
    return Invoke(object, name, flags, Args());
}

}  // namespace standin::test
