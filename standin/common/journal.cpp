/*
 * Writes the optional call journal and formats the values that go into it. Each line reads the
 * registry setting again and reopens the file, so no state is kept between lines. The Describe
 * functions turn VARIANTs and invoke flags into short, stable text. QuoteText escapes line breaks
 * and control characters, so a quoted text cannot split a journal line.
 */
#include "common/journal.h"

#include <cwchar>

#include "common/files.h"
#include "common/registry.h"
#include "common/text.h"
#include "common/variants.h"

namespace standin {

std::optional<std::wstring> JournalPath() {
    auto path = ReadRegistryText(HKEY_CURRENT_USER, kStandInKey, kJournalValue);
    // An empty value turns the journal off, just as a missing one does.
    if (path && path->empty()) {
        return std::nullopt;
    }
    return path;
}

void WriteJournalLine(std::wstring_view line) {
    if (const auto path = JournalPath()) {
        // A failed append is ignored, so writing the journal cannot make the caller fail.
        AppendToFile(*path, ToUtf8(line) + "\n");
    }
}

std::wstring QuoteText(std::wstring_view text) {
    std::wstring quoted = L"\"";
    for (const wchar_t c : text) {
        switch (c) {
            case L'\\':
                quoted += L"\\\\";
                break;
            case L'"':
                quoted += L"\\\"";
                break;
            case L'\r':
                quoted += L"\\r";
                break;
            case L'\n':
                quoted += L"\\n";
                break;
            case L'\t':
                quoted += L"\\t";
                break;
            default:
                // Remaining control characters become two hex digits: character 1 gives \x01 and
                // 127 gives \x7F. Anything from 0x20 up, non-ASCII included, is kept as it is.
                if (c < 0x20 || c == 0x7F) {
                    wchar_t escape[8];
                    std::swprintf(escape, std::size(escape), L"\\x%02X", static_cast<unsigned>(c));
                    quoted += escape;
                } else {
                    quoted.push_back(c);
                }
        }
    }
    quoted.push_back(L'"');
    return quoted;
}

std::wstring DescribeType(VARTYPE type) {
    static constexpr struct {
        VARTYPE type;
        const wchar_t* name;
    } kNames[] = {{VT_EMPTY, L"EMPTY"},     {VT_NULL, L"NULL"},
                  {VT_I2, L"I2"},           {VT_I4, L"I4"},
                  {VT_R4, L"R4"},           {VT_R8, L"R8"},
                  {VT_CY, L"CY"},           {VT_DATE, L"DATE"},
                  {VT_BSTR, L"BSTR"},       {VT_DISPATCH, L"DISPATCH"},
                  {VT_ERROR, L"ERROR"},     {VT_BOOL, L"BOOL"},
                  {VT_VARIANT, L"VARIANT"}, {VT_UNKNOWN, L"UNKNOWN"},
                  {VT_DECIMAL, L"DECIMAL"}, {VT_I1, L"I1"},
                  {VT_UI1, L"UI1"},         {VT_UI2, L"UI2"},
                  {VT_UI4, L"UI4"},         {VT_I8, L"I8"},
                  {VT_UI8, L"UI8"},         {VT_INT, L"INT"},
                  {VT_UINT, L"UINT"}};
    // Flag bits are removed before the table lookup and added back as suffixes, so
    // VT_BSTR|VT_ARRAY|VT_BYREF reads "BSTR[]&". A base type missing from the table shows its
    // number, as "VT36" for 36.
    const VARTYPE base = type & VT_TYPEMASK;
    std::wstring name = L"VT" + std::to_wstring(base);
    for (const auto& entry : kNames) {
        if (entry.type == base) {
            name = entry.name;
        }
    }
    if ((type & VT_ARRAY) != 0) {
        name += L"[]";
    }
    if ((type & VT_BYREF) != 0) {
        name += L"&";
    }
    return name;
}

std::wstring DescribeValue(const VARIANT& value) {
    const std::wstring type = DescribeType(value.vt);
    // Array contents are not walked; only the type is shown.
    if ((value.vt & VT_ARRAY) != 0) {
        return type;
    }
    // A VARIANT reference is described through its target, so a reference to a BSTR variant reads
    // VARIANT&:BSTR:"x".
    if (value.vt == (VT_VARIANT | VT_BYREF)) {
        return value.pvarVal == nullptr ? type + L":null" : type + L":" + DescribeValue(*value.pvarVal);
    }
    const bool by_reference = (value.vt & VT_BYREF) != 0;
    // A null reference pointer is reported instead of being followed.
    if (by_reference && value.byref == nullptr) {
        return type + L":null";
    }
    switch (value.vt & VT_TYPEMASK) {
        case VT_EMPTY:
        case VT_NULL:
            return type;
        case VT_BSTR: {
            // SysStringLen gives the length, so embedded null characters are kept, and a null BSTR
            // shows as an empty quoted text.
            const BSTR text = by_reference ? *value.pbstrVal : value.bstrVal;
            return type + L":" +
                   QuoteText(std::wstring_view(text == nullptr ? L"" : text, ::SysStringLen(text)));
        }
        case VT_DISPATCH:
        case VT_UNKNOWN: {
            const IUnknown* object = by_reference ? *value.ppunkVal : value.punkVal;
            // Objects are not queried. The text records only whether one is present.
            return object == nullptr ? type + L":null" : type;
        }
        case VT_ERROR:
            return type + L":" +
                   HexNumber(static_cast<std::uint32_t>(by_reference ? *value.pscode : value.scode));
        case VT_BOOL: {
            const VARIANT_BOOL flag = by_reference ? *value.pboolVal : value.boolVal;
            return type + (flag != VARIANT_FALSE ? L":true" : L":false");
        }
        default: {
            // The conversion only reads its source; the copy is shallow and owns nothing.
            VARIANT source = value;
            ScopedVariant text;
            // LOCALE_INVARIANT keeps the text independent of the user's settings, so 1.5 is
            // written with a dot. A value that does not convert shows its type alone.
            if (FAILED(::VariantChangeTypeEx(text.Receive(), &source, LOCALE_INVARIANT, 0, VT_BSTR))) {
                return type;
            }
            return type + L":" + std::wstring(text.Get().bstrVal, ::SysStringLen(text.Get().bstrVal));
        }
    }
}

std::wstring DescribeInvokeFlags(WORD flags) {
    static constexpr struct {
        WORD flag;
        const wchar_t* name;
    } kNames[] = {{DISPATCH_METHOD, L"method"},
                  {DISPATCH_PROPERTYGET, L"get"},
                  {DISPATCH_PROPERTYPUT, L"put"},
                  {DISPATCH_PROPERTYPUTREF, L"putref"}};
    std::wstring text;
    for (const auto& entry : kNames) {
        // Each set bit adds its name in table order, so flags 3 give "method|get". Bits outside
        // the four are ignored, and 0 gives "none".
        if ((flags & entry.flag) != 0) {
            text += text.empty() ? L"" : L"|";
            text += entry.name;
        }
    }
    return text.empty() ? L"none" : text;
}

}  // namespace standin
