#pragma once

#include <oaidl.h>
#include <windows.h>
#include <wrl/client.h>

#include <atomic>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/variants.h"

namespace standin {

using Microsoft::WRL::ComPtr;

// A member's failure. Raised as DISP_E_EXCEPTION with EXCEPINFO (scode and description), unless it is
// a dispatch-level error (DISP_E_BADPARAMCOUNT, DISP_E_TYPEMISMATCH, ...), which Invoke returns as is.
class DispatchError {
public:
    DispatchError(HRESULT number, std::wstring description)
        : number_(number), description_(std::move(description)) {}
    static DispatchError Direct(HRESULT code, UINT argument_error = 0) {
        DispatchError error(code, {});
        error.direct_ = true;
        error.argument_error_ = argument_error;
        return error;
    }

    HRESULT Number() const { return number_; }
    const std::wstring& Description() const { return description_; }
    bool IsDirect() const { return direct_; }
    UINT ArgumentError() const { return argument_error_; }

private:
    HRESULT number_;
    std::wstring description_;
    bool direct_ = false;
    UINT argument_error_ = 0;
};

// The empty command text is refused before it reaches a database, as ADO refuses it (the ODBC driver
// manager would answer with a complaint about the buffer length).
inline constexpr HRESULT kErrNoCommandText = static_cast<HRESULT>(0x80040E0C);
inline constexpr wchar_t kNoCommandText[] = L"Command text was not set for the command object.";

// What the object or DLL's lifetime hangs on: live objects plus IClassFactory::LockServer locks.
// The handler runs on the thread that drops the count to 0.
class ModuleLifetime {
public:
    static void Add();
    static void Release();
    static long Count();
    static void SetLastReleaseHandler(void (*handler)());
};

// One call's arguments, in the order the caller wrote them (the reverse of rgvarg); a property put's
// value comes last. Readers accept a value or a reference (VT_BYREF, VT_VARIANT|VT_BYREF).
class Call {
public:
    Call(const DISPPARAMS& params, WORD flags);

    size_t Count() const { return arguments_.size(); }
    WORD Flags() const { return flags_; }
    // Throws DISP_E_BADPARAMCOUNT unless minimum <= Count() <= maximum.
    void ExpectCount(size_t minimum, size_t maximum) const;
    // An optional argument left out: beyond Count(), or VT_ERROR with DISP_E_PARAMNOTFOUND.
    bool IsMissing(size_t index) const;
    // Throw DISP_E_TYPEMISMATCH when the argument does not convert.
    std::wstring Text(size_t index) const;
    LONG Integer(size_t index) const;
    // Writes through a by-reference integer argument (VT_I4|VT_BYREF or VT_VARIANT|VT_BYREF); others are
    // left.
    void SetReferencedInteger(size_t index, LONG number) const;

    // What the journal shows for an argument or the result instead of its value (passwords).
    void SetArgumentNote(size_t index, std::wstring note);
    void SetResultNote(std::wstring note) { result_note_ = std::move(note); }

    std::wstring JournalArguments() const;
    const std::wstring& ResultNote() const { return result_note_; }

private:
    VARIANT* Argument(size_t index) const;
    UINT ArgumentError(size_t index) const { return static_cast<UINT>(arguments_.size() - 1 - index); }

    std::vector<VARIANT*> arguments_;
    std::vector<std::wstring> descriptions_;
    std::wstring result_note_;
    WORD flags_;
};

enum class MemberKind { kMethod, kReadOnly, kReadWrite };

struct MemberInfo {
    std::wstring_view name;
    DISPID id;
    MemberKind kind;
};

// An IDispatch-only automation object that a stand-in serves, without type information: names are
// found case-insensitively in Members(), each Invoke is checked against the member's kind, run, and
// written to the journal. (The program's rss::win::DispatchObject is the other end: a client's proxy.)
class ServedObject : public IDispatch {
public:
    ServedObject(const ServedObject&) = delete;
    ServedObject& operator=(const ServedObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) noexcept override;
    ULONG STDMETHODCALLTYPE AddRef() noexcept override;
    ULONG STDMETHODCALLTYPE Release() noexcept override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) noexcept override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) noexcept override;
    HRESULT STDMETHODCALLTYPE
    GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) noexcept override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id,
                                     REFIID iid,
                                     LCID locale,
                                     WORD flags,
                                     DISPPARAMS* params,
                                     VARIANT* result,
                                     EXCEPINFO* exception,
                                     UINT* argument_error) noexcept override;

    // "<Class>#<n>", numbered per class in this process from 1.
    const std::wstring& JournalName() const { return name_; }

protected:
    // `server` starts every journal line ("host", "ado"); `source` goes into EXCEPINFO.
    ServedObject(std::wstring server, std::wstring_view class_name, std::wstring source);
    virtual ~ServedObject();

    virtual std::span<const MemberInfo> Members() const = 0;
    // Runs a member; throws DispatchError. The result is VT_EMPTY for "no result".
    virtual ScopedVariant Run(DISPID id, Call& call) = 0;
    // Interfaces answered besides IUnknown and IDispatch, on the same vtable.
    virtual bool AnswersInterface(REFIID /*iid*/) const { return false; }

    void Journal(std::wstring_view text) const;
    // An object result, shown in the journal by its name.
    static ScopedVariant ObjectResult(Call& call, ServedObject& object);

private:
    const MemberInfo* FindMember(DISPID id) const;

    // Starts at 0: the first owner is the ComPtr that MakeObject hands out.
    std::atomic<ULONG> references_{0};
    std::wstring server_;
    std::wstring name_;
    std::wstring source_;
};

// Makes a new object, owned by the pointer returned. (Not ComPtr::Attach: mingw-w64's adds a reference,
// Microsoft's does not.)
template <class T, class... Args>
ComPtr<T> MakeObject(Args&&... args) {
    return ComPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace standin
