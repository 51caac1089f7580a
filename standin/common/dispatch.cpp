#include "common/dispatch.h"

#include <map>
#include <mutex>
#include <new>

#include "common/call_counts.h"
#include "common/journal.h"
#include "common/text.h"
#include "windows/equals_ignoring_case.h"
#include "windows/scoped_bstr.h"

namespace standin {
namespace {

std::atomic<long> g_module_count{0};
std::atomic<void (*)()> g_last_release_handler{nullptr};

int NextInstanceNumber(std::wstring_view class_name) {
    static std::mutex mutex;
    static std::map<std::wstring, int, std::less<>> numbers;
    const std::lock_guard lock(mutex);
    return ++numbers[std::wstring(class_name)];
}

// Follows VT_VARIANT|VT_BYREF to the variant that holds the value.
VARIANT& Dereference(VARIANT& value) {
    VARIANT* current = &value;
    while (current->vt == (VT_VARIANT | VT_BYREF) && current->pvarVal != nullptr) {
        current = current->pvarVal;
    }
    return *current;
}

bool FlagsFit(MemberKind kind, WORD flags) {
    const bool puts = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    const bool reads = (flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)) != 0;
    if (puts) {
        return kind == MemberKind::kReadWrite && (flags & DISPATCH_PROPERTYPUT) != 0 && !reads;
    }
    return reads;
}

}  // namespace

void ModuleLifetime::Add() {
    ++g_module_count;
}

void ModuleLifetime::Release() {
    if (--g_module_count == 0) {
        if (const auto handler = g_last_release_handler.load()) {
            handler();
        }
    }
}

long ModuleLifetime::Count() {
    return g_module_count.load();
}

void ModuleLifetime::SetLastReleaseHandler(void (*handler)()) {
    g_last_release_handler = handler;
}

Call::Call(const DISPPARAMS& params, WORD flags) : flags_(flags) {
    for (UINT i = params.cArgs; i > 0; --i) {
        arguments_.push_back(&params.rgvarg[i - 1]);
        descriptions_.push_back(DescribeValue(params.rgvarg[i - 1]));
    }
}

void Call::ExpectCount(size_t minimum, size_t maximum) const {
    if (arguments_.size() < minimum || arguments_.size() > maximum) {
        throw DispatchError::Direct(DISP_E_BADPARAMCOUNT);
    }
}

bool Call::IsMissing(size_t index) const {
    if (index >= arguments_.size()) {
        return true;
    }
    const VARIANT& value = Dereference(*arguments_[index]);
    return value.vt == VT_ERROR && value.scode == DISP_E_PARAMNOTFOUND;
}

VARIANT* Call::Argument(size_t index) const {
    if (index >= arguments_.size()) {
        throw DispatchError::Direct(DISP_E_BADPARAMCOUNT);
    }
    return arguments_[index];
}

std::wstring Call::Text(size_t index) const {
    VARIANT& value = Dereference(*Argument(index));
    ScopedVariant text;
    if (FAILED(::VariantChangeTypeEx(text.Receive(), &value, LOCALE_INVARIANT, 0, VT_BSTR))) {
        throw DispatchError::Direct(DISP_E_TYPEMISMATCH, ArgumentError(index));
    }
    return std::wstring(text.Get().bstrVal, ::SysStringLen(text.Get().bstrVal));
}

LONG Call::Integer(size_t index) const {
    VARIANT& value = Dereference(*Argument(index));
    ScopedVariant number;
    if (FAILED(::VariantChangeTypeEx(number.Receive(), &value, LOCALE_INVARIANT, 0, VT_I4))) {
        throw DispatchError::Direct(DISP_E_TYPEMISMATCH, ArgumentError(index));
    }
    return number.Get().lVal;
}

void Call::SetReferencedInteger(size_t index, LONG number) const {
    VARIANT* argument = Argument(index);
    if (argument->vt == (VT_I4 | VT_BYREF) && argument->plVal != nullptr) {
        *argument->plVal = number;
    } else if (argument->vt == (VT_VARIANT | VT_BYREF) && argument->pvarVal != nullptr) {
        ReplaceVariant(*argument->pvarVal, Int32Variant(number));
    }
}

void Call::SetArgumentNote(size_t index, std::wstring note) {
    if (index < descriptions_.size()) {
        descriptions_[index] = DescribeType(arguments_[index]->vt) + L":" + note;
    }
}

std::wstring Call::JournalArguments() const {
    std::wstring text;
    for (const std::wstring& description : descriptions_) {
        text += text.empty() ? L"" : L", ";
        text += description;
    }
    return text;
}

ServedObject::ServedObject(std::wstring server, std::wstring_view class_name, std::wstring source)
    : server_(std::move(server)),
      name_(std::wstring(class_name) + L"#" + std::to_wstring(NextInstanceNumber(class_name))),
      source_(std::move(source)) {
    ModuleLifetime::Add();
    Journal(L"created");
}

ServedObject::~ServedObject() {
    Journal(L"released");
    ModuleLifetime::Release();
}

void ServedObject::Journal(std::wstring_view text) const {
    WriteJournalLine(server_ + L" " + name_ + L" " + std::wstring(text));
}

ScopedVariant ServedObject::ObjectResult(Call& call, ServedObject& object) {
    call.SetResultNote(L"DISPATCH:" + object.JournalName());
    return ObjectVariant(&object);
}

HRESULT ServedObject::QueryInterface(REFIID iid, void** object) noexcept {
    if (object == nullptr) {
        return E_POINTER;
    }
    if (iid == IID_IUnknown || iid == IID_IDispatch || AnswersInterface(iid)) {
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG ServedObject::AddRef() noexcept {
    return ++references_;
}

ULONG ServedObject::Release() noexcept {
    const ULONG left = --references_;
    if (left == 0) {
        delete this;
    }
    return left;
}

HRESULT ServedObject::GetTypeInfoCount(UINT* count) noexcept {
    if (count == nullptr) {
        return E_POINTER;
    }
    *count = 0;
    return S_OK;
}

HRESULT ServedObject::GetTypeInfo(UINT /*index*/, LCID /*locale*/, ITypeInfo** info) noexcept {
    if (info != nullptr) {
        *info = nullptr;
    }
    return DISP_E_BADINDEX;
}

HRESULT ServedObject::GetIDsOfNames(REFIID iid,
                                    LPOLESTR* names,
                                    UINT count,
                                    LCID /*locale*/,
                                    DISPID* ids) noexcept try {
    CountNameLookup();
    if (iid != IID_NULL) {
        return DISP_E_UNKNOWNINTERFACE;
    }
    if (names == nullptr || ids == nullptr || count == 0) {
        return E_INVALIDARG;
    }
    for (UINT i = 0; i < count; ++i) {
        ids[i] = DISPID_UNKNOWN;
    }
    // Only the member's own name is known: named arguments are not supported.
    for (const MemberInfo& member : Members()) {
        if (rss::win::EqualsIgnoringCase(member.name, names[0])) {
            ids[0] = member.id;
            return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
        }
    }
    Journal(L"GetIDsOfNames " + QuoteText(names[0]) + L" -> failed " + HexNumber(DISP_E_UNKNOWNNAME));
    return DISP_E_UNKNOWNNAME;
} catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
} catch (...) {
    return E_FAIL;
}

const MemberInfo* ServedObject::FindMember(DISPID id) const {
    for (const MemberInfo& member : Members()) {
        if (member.id == id) {
            return &member;
        }
    }
    return nullptr;
}

HRESULT ServedObject::Invoke(DISPID id,
                             REFIID iid,
                             LCID /*locale*/,
                             WORD flags,
                             DISPPARAMS* params,
                             VARIANT* result,
                             EXCEPINFO* exception,
                             UINT* argument_error) noexcept try {
    CountInvoke();
    const DISPPARAMS no_arguments{};
    Call call(params == nullptr ? no_arguments : *params, flags);
    const MemberInfo* member = FindMember(id);
    const std::wstring head = (member == nullptr ? L"#" + std::to_wstring(id) : std::wstring(member->name)) +
                              L" " + DescribeInvokeFlags(flags) + L"(";
    try {
        if (iid != IID_NULL) {
            throw DispatchError::Direct(DISP_E_UNKNOWNINTERFACE);
        }
        if (member == nullptr || !FlagsFit(member->kind, flags)) {
            throw DispatchError::Direct(DISP_E_MEMBERNOTFOUND);
        }
        const bool is_put = (flags & DISPATCH_PROPERTYPUT) != 0;
        const UINT named = params == nullptr ? 0 : params->cNamedArgs;
        if (is_put ? named != 1 || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT : named != 0) {
            throw DispatchError::Direct(is_put ? DISP_E_PARAMNOTFOUND : DISP_E_NONAMEDARGS);
        }
        ScopedVariant value = Run(id, call);
        const std::wstring outcome = !call.ResultNote().empty()   ? call.ResultNote()
                                     : value.Get().vt == VT_EMPTY ? L"ok"
                                                                  : DescribeValue(value.Get());
        Journal(head + call.JournalArguments() + L") -> " + outcome);
        if (result != nullptr) {
            *result = value.Release();
        }
        return S_OK;
    } catch (const DispatchError& error) {
        Journal(head + call.JournalArguments() + L") -> failed " +
                HexNumber(static_cast<std::uint32_t>(error.Number())) + L" " +
                QuoteText(error.Description()));
        if (error.IsDirect()) {
            if (argument_error != nullptr) {
                *argument_error = error.ArgumentError();
            }
            return error.Number();
        }
        if (exception != nullptr) {
            *exception = EXCEPINFO{};
            exception->scode = error.Number();
            exception->bstrSource = rss::win::ScopedBstr(source_).Release();
            exception->bstrDescription = rss::win::ScopedBstr(error.Description()).Release();
        }
        return DISP_E_EXCEPTION;
    }
} catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
} catch (...) {
    return E_FAIL;
}

}  // namespace standin
