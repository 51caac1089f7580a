/*
 * Exercises DispatchObject, the Object that forwards named calls to an IDispatch, against
 * FakeDispatch. FakeDispatch is an automation object built here that records each Invoke and
 * counts its own references and name lookups. Each test registers members on the fake as lambdas
 * over the raw DISPPARAMS, calls through an ObjectRef, and then inspects what arrived and what
 * came back. The fixture's TearDown checks that no call left a reference behind. Further tests
 * cover by-reference write-back, how EXCEPINFO and failing HRESULTs become Failure values, how
 * result variants become Values, and the round trips ExecuteStatements costs.
 */
#include "windows/dispatch_object.h"

#include <gtest/gtest.h>
#include <oleauto.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "automation/failure.h"
#include "case_name.h"
#include "script/execute_statements.h"
#include "windows/com_failure.h"
#include "windows/equals_ignoring_case.h"
#include "windows/scoped_bstr.h"
#include "windows/scoped_variant.h"
#include "windows/wide_text.h"

namespace rss::win {
namespace {

using Microsoft::WRL::ComPtr;

// What one Invoke received, copied out so that a test can look at it after the call.
struct ReceivedCall {
    // The DISPATCH_* flags Invoke was given.
    WORD flags = 0;
    std::vector<VARTYPE> types;  // in rgvarg order: the last argument first
    // The named-argument DISPIDs, in the order the caller listed them.
    std::vector<DISPID> named;
    // Whether the caller passed a VARIANT for the result; the property put test expects none.
    bool result_requested = false;
};

using Member = std::function<HRESULT(DISPPARAMS&, VARIANT*, EXCEPINFO*)>;

// An automation object implemented in the test: members found by name in any letter case, each
// one a function over the raw DISPPARAMS. Counts its references so that leaks show.
class FakeDispatch final : public IDispatch {
public:
    // Not ComPtr::Attach, which adds a reference in mingw-w64 (and not in Microsoft's): the count
    // starts at 0 and the pointer returned is the first owner.
    static ComPtr<FakeDispatch> Create() { return ComPtr<FakeDispatch>(new FakeDispatch()); }

    // Gives members ids 1, 2, 3 in the order they are added, so the same name can get different
    // ids on two fakes. ids_ keeps that order for lookup, and of two names differing only in case,
    // the first one added wins.
    void Add(const std::wstring& name, Member member) {
        const auto dispid = static_cast<DISPID>(members_.size() + 1);
        ids_.emplace_back(name, dispid);
        members_[dispid] = std::move(member);
    }

    const std::vector<ReceivedCall>& calls() const { return calls_; }
    ULONG references() const { return references_; }
    int lookups() const { return lookups_; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
            *object = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        // Deletes itself when the count falls to 0. Each test keeps its own ComPtr, so the count
        // stays above 0 while it is read.
        if (left == 0) {
            delete this;
        }
        return left;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        // Only single-name lookups are supported; a request that also asks for named-argument ids
        // gets E_INVALIDARG.
        if (count != 1) {
            return E_INVALIDARG;
        }
        // Counted before the search, so a lookup of an unknown name counts too.
        ++lookups_;
        const auto found = std::find_if(ids_.begin(), ids_.end(), [&](const auto& entry) {
            return EqualsIgnoringCase(entry.first, names[0]);
        });
        if (found == ids_.end()) {
            // DISPID_UNKNOWN is written for a name that is not found, and DISP_E_UNKNOWNNAME is
            // returned.
            ids[0] = DISPID_UNKNOWN;
            return DISP_E_UNKNOWNNAME;
        }
        ids[0] = found->second;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id,
                                     REFIID,
                                     LCID,
                                     WORD flags,
                                     DISPPARAMS* parameters,
                                     VARIANT* result,
                                     EXCEPINFO* exception,
                                     UINT*) override {
        // The call is recorded before its member is looked for, so an id that matches no member
        // still shows in calls().
        ReceivedCall call;
        call.flags = flags;
        // Copies the types in rgvarg order, which is the reverse of the order the caller wrote the
        // arguments.
        for (UINT i = 0; i < parameters->cArgs; ++i) {
            call.types.push_back(parameters->rgvarg[i].vt);
        }
        call.named.assign(parameters->rgdispidNamedArgs,
                          parameters->rgdispidNamedArgs + parameters->cNamedArgs);
        call.result_requested = result != nullptr;
        calls_.push_back(call);
        const auto found = members_.find(id);
        // A member's own HRESULT is passed back unchanged. An id this fake never gave out fails
        // with DISP_E_MEMBERNOTFOUND.
        return found == members_.end() ? DISP_E_MEMBERNOTFOUND
                                       : found->second(*parameters, result, exception);
    }

private:
    // Private, so Create, which hands the new object straight to a ComPtr, is the only way to make
    // one.
    FakeDispatch() = default;
    // Only Release deletes, through this most derived type.
    ~FakeDispatch() = default;

    // Starts at 0; the ComPtr in Create takes it to 1.
    ULONG references_ = 0;
    // Counts GetIDsOfNames calls, whether the name was found or not.
    int lookups_ = 0;
    std::vector<std::pair<std::wstring, DISPID>> ids_;
    std::map<DISPID, Member> members_;
    std::vector<ReceivedCall> calls_;
};

// Stores `text` in a by-reference BSTR the way a callee does: the old string is freed.
void StoreText(VARIANT& byref, const char16_t* text) {
    // old takes the previous string and frees it at scope end, after the new one is stored.
    ScopedBstr old;
    old.Reset(*byref.pbstrVal);
    *byref.pbstrVal = ScopedBstr(text).Release();
}

// Fills EXCEPINFO as a failing callee does and returns DISP_E_EXCEPTION so the caller reads it. A
// null description leaves bstrDescription null. Source and help file strings are set as well and
// belong to the caller once returned.
HRESULT RaiseException(EXCEPINFO* exception, SCODE scode, WORD code, const char16_t* description) {
    exception->scode = scode;
    exception->wCode = code;
    exception->bstrSource = ScopedBstr(u"Fake").Release();
    exception->bstrDescription = description == nullptr ? nullptr : ScopedBstr(description).Release();
    exception->bstrHelpFile = ScopedBstr(u"fake.hlp").Release();
    return DISP_E_EXCEPTION;
}

// Moves ownership of value into the caller's result variant; result must not be null.
HRESULT Return(VARIANT* result, ScopedVariant value) {
    *result = value.Release();
    return S_OK;
}

class DispatchObjectTest : public testing::Test {
protected:
    // Once the proxy is gone, only the test holds the object: no call kept a reference.
    void TearDown() override {
        // Dropping the fixture's wrapper must release every reference the proxy took, leaving only
        // fake_'s own.
        object_.Reset();
        EXPECT_EQ(fake_->references(), 1u);
    }

    // Declared before object_, so it is built first and object_ can wrap it.
    ComPtr<FakeDispatch> fake_ = FakeDispatch::Create();
    ObjectRef object_{std::make_shared<DispatchObject>(fake_)};
};

TEST_F(DispatchObjectTest, ArgumentsArriveInOrderWithTheirTypes) {
    std::vector<std::wstring> seen;
    fake_->Add(L"Take", [&](DISPPARAMS& p, VARIANT*, EXCEPINFO*) {
        // Walks rgvarg from the end, so seen ends up in the order the caller wrote the arguments.
        for (UINT i = p.cArgs; i-- > 0;) {
            ScopedVariant text;
            // If the conversion fails, text keeps no BSTR and "?" is recorded instead.
            VariantChangeType(text.Receive(), &p.rgvarg[i], 0, VT_BSTR);
            seen.push_back(text.Type() == VT_BSTR ? text.Get().bstrVal : L"?");
        }
        return S_OK;
    });
    // A separate fake, so the sixth argument is a live IDispatch; seen[5] is not checked.
    const auto child = std::make_shared<DispatchObject>(FakeDispatch::Create());

    object_.Call(u"Take", {Argument::ByValue(Value(u"first")), Argument::ByValue(Value(std::int16_t{-2})),
                           Argument::ByValue(Value(std::int32_t{70000})), Argument::ByValue(Value(true)),
                           Argument::ByValue(Value()), Argument::ByValue(Value(child))});

    ASSERT_EQ(fake_->calls().size(), 1u);
    const ReceivedCall& call = fake_->calls()[0];
    // A plain call is sent as method or property get, so the callee may treat it as either.
    EXPECT_EQ(call.flags, DISPATCH_METHOD | DISPATCH_PROPERTYGET);
    EXPECT_TRUE(call.named.empty());
    // The argument list reversed: the object written last arrives first in rgvarg. The int32 70000
    // arrives as VT_I4, the int16 -2 as VT_I2 and the empty Value as VT_EMPTY.
    const std::vector<VARTYPE> reversed{VT_DISPATCH, VT_EMPTY, VT_BOOL, VT_I4, VT_I2, VT_BSTR};
    EXPECT_EQ(call.types, reversed);
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0], L"first");
    EXPECT_EQ(seen[1], L"-2");
    EXPECT_EQ(seen[2], L"70000");
    EXPECT_EQ(seen[3], L"-1");  // VARIANT_TRUE
    EXPECT_EQ(seen[4], L"");
}

TEST_F(DispatchObjectTest, BooleanArgumentsUseVariantTrueAndFalse) {
    std::vector<VARIANT_BOOL> seen;
    fake_->Add(L"Flags", [&](DISPPARAMS& p, VARIANT*, EXCEPINFO*) {
        // rgvarg[1] is the first argument written, so seen is in call order.
        seen = {p.rgvarg[1].boolVal, p.rgvarg[0].boolVal};
        return S_OK;
    });
    object_.Call(u"Flags", {Argument::ByValue(Value(true)), Argument::ByValue(Value(false))});
    EXPECT_EQ(seen, (std::vector<VARIANT_BOOL>{VARIANT_TRUE, VARIANT_FALSE}));
}

TEST_F(DispatchObjectTest, MemberNamesAreLookedUpInAnyCase) {
    fake_->Add(L"BeginApplication", [](DISPPARAMS&, VARIANT*, EXCEPINFO*) { return S_OK; });
    object_.Call(u"beginapplication");
    EXPECT_EQ(fake_->calls().size(), 1u);
}

TEST_F(DispatchObjectTest, LooksEachNameUpOnceForAsLongAsTheObjectIsHeld) {
    int a = 0;
    int b = 0;
    fake_->Add(L"A", [&](DISPPARAMS&, VARIANT*, EXCEPINFO*) { return ++a, S_OK; });
    fake_->Add(L"B", [&](DISPPARAMS&, VARIANT*, EXCEPINFO*) { return ++b, S_OK; });
    object_.Call(u"A");
    object_.Call(u"B");
    object_.Call(u"A");
    // Another reference to the same object, as a host that hands it out again gives.
    ObjectRef again(std::make_shared<DispatchObject>(fake_));
    again.Call(u"B");
    // Four calls on two names cost two lookups. The ids found through object_ serve again too,
    // since object_ still holds the same object.
    EXPECT_EQ(fake_->lookups(), 2);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
}

TEST_F(DispatchObjectTest, AnotherObjectIsAskedForItsOwnIds) {
    const ComPtr<FakeDispatch> other = FakeDispatch::Create();
    std::vector<std::string> called;
    // other has Padding at id 1 and First at id 2, while First is id 1 on fake_. Reusing fake_'s
    // id would reach Padding, and its E_FAIL would throw.
    fake_->Add(L"First", [&](DISPPARAMS&, VARIANT*, EXCEPINFO*) { return called.push_back("this"), S_OK; });
    other->Add(L"Padding", [](DISPPARAMS&, VARIANT*, EXCEPINFO*) { return E_FAIL; });
    other->Add(L"First", [&](DISPPARAMS&, VARIANT*, EXCEPINFO*) { return called.push_back("other"), S_OK; });
    object_.Call(u"First");
    ObjectRef(std::make_shared<DispatchObject>(other)).Call(u"First");
    EXPECT_EQ(called, (std::vector<std::string>{"this", "other"}));
    EXPECT_EQ(other->lookups(), 1);
}

TEST_F(DispatchObjectTest, OnceNoReferenceIsHeldTheNamesAreLookedUpAgain) {
    fake_->Add(L"A", [](DISPPARAMS&, VARIANT*, EXCEPINFO*) { return S_OK; });
    object_.Call(u"A");
    // With the only wrapper gone, the next wrapper must look A up again, making 2 lookups.
    object_.Reset();
    ObjectRef(std::make_shared<DispatchObject>(fake_)).Call(u"A");
    EXPECT_EQ(fake_->lookups(), 2);
}

TEST_F(DispatchObjectTest, AnUnknownNameIsAskedForEveryTime) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A failed lookup is not remembered, so each attempt asks again.
        EXPECT_THROW(object_.Call(u"Nowhere"), Failure);
    }
    EXPECT_EQ(fake_->lookups(), 2);
}

TEST_F(DispatchObjectTest, UnknownMemberFailsWithTheSystemText) {
    try {
        object_.Call(u"Nowhere");
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), static_cast<std::uint32_t>(DISP_E_UNKNOWNNAME));
        EXPECT_EQ(failure.description(), SystemMessage(static_cast<DWORD>(DISP_E_UNKNOWNNAME)));
    }
    // The failure comes from the name lookup, before any Invoke.
    EXPECT_TRUE(fake_->calls().empty());
}

TEST_F(DispatchObjectTest, ByReferenceTextIsWrittenBack) {
    fake_->Add(L"OpenCompany", [](DISPPARAMS& p, VARIANT* result, EXCEPINFO*) {
        // The path, written first, is rgvarg[1] and must be a by-reference BSTR; the second
        // argument stays by value.
        if (p.cArgs != 2 || p.rgvarg[1].vt != (VT_BSTR | VT_BYREF) || p.rgvarg[0].vt != VT_BSTR) {
            return DISP_E_TYPEMISMATCH;
        }
        // The caller's current value arrives, and the callee replaces it.
        const std::wstring before = *p.rgvarg[1].pbstrVal;
        // Writes "wrong" if the caller's text did not arrive, so the check on path below fails.
        StoreText(p.rgvarg[1], before == L"C:\\Firma.dat" ? u"Ключ-1" : u"wrong");
        ScopedVariant key;
        key.SetText(u"KEY");
        return Return(result, std::move(key));
    });
    Text path = u"C:\\Firma.dat";

    const Value result = object_.Call(u"OpenCompany", {Argument::ByRef(path), Argument::ByValue(Value(u""))});

    // The Cyrillic replacement checks that non-ASCII UTF-16 text is copied back unchanged.
    EXPECT_EQ(path, u"Ключ-1");
    EXPECT_EQ(result, Value(u"KEY"));
}

TEST_F(DispatchObjectTest, ByReferenceTextKeepsEmbeddedNulls) {
    fake_->Add(L"Echo", [](DISPPARAMS& p, VARIANT*, EXCEPINFO*) {
        // The length is 3 only if the embedded null did not cut the string short; E_FAIL would
        // throw and fail the test.
        return SysStringLen(*p.rgvarg[0].pbstrVal) == 3 ? S_OK : E_FAIL;
    });
    Text text(u"a\0b", 3);
    object_.Call(u"Echo", {Argument::ByRef(text)});
    EXPECT_EQ(text, Text(u"a\0b", 3));
}

TEST_F(DispatchObjectTest, ByReferenceInt32IsWrittenBack) {
    fake_->Add(L"Increment", [](DISPPARAMS& p, VARIANT*, EXCEPINFO*) {
        if (p.rgvarg[0].vt != (VT_I4 | VT_BYREF)) {
            return DISP_E_TYPEMISMATCH;
        }
        *p.rgvarg[0].plVal += 1;
        return S_OK;
    });
    // The top bit is set, so the value is negative as an int32. After the callee adds 1 it must
    // come back as 0x80000002 with its sign kept.
    std::int32_t hive = static_cast<std::int32_t>(0x80000001U);
    object_.Call(u"Increment", {Argument::ByRef(hive)});
    EXPECT_EQ(hive, static_cast<std::int32_t>(0x80000002U));
}

TEST_F(DispatchObjectTest, FailedCallWritesNothingBack) {
    fake_->Add(L"Refuse", [](DISPPARAMS& p, VARIANT*, EXCEPINFO* exception) {
        // The callee changes the by-reference text before failing. Since the call failed, the
        // caller's text must keep its old value.
        StoreText(p.rgvarg[0], u"changed");
        return RaiseException(exception, static_cast<SCODE>(0x8004023D), 0, u"Login required");
    });
    Text user = u"admin";
    EXPECT_THROW(object_.Call(u"Refuse", {Argument::ByRef(user)}), Failure);
    EXPECT_EQ(user, u"admin");
}

TEST_F(DispatchObjectTest, PropertyPutPassesTheValueAsNamedArgument) {
    std::wstring stored;
    fake_->Add(L"FileName", [&](DISPPARAMS& p, VARIANT*, EXCEPINFO*) {
        if (p.cArgs != 1 || p.rgvarg[0].vt != VT_BSTR) {
            // Any other argument shape, such as the value arriving by reference, counts as a wrong
            // call.
            return DISP_E_BADPARAMCOUNT;
        }
        stored = p.rgvarg[0].bstrVal;
        return S_OK;
    });

    object_.Put(u"FileName", Value(u"C:\\x\\fix.sql"));

    ASSERT_EQ(fake_->calls().size(), 1u);
    EXPECT_EQ(fake_->calls()[0].flags, DISPATCH_PROPERTYPUT);
    // The new value travels as the single argument, named DISPID_PROPERTYPUT as IDispatch requires
    // for puts.
    EXPECT_EQ(fake_->calls()[0].named, std::vector<DISPID>{DISPID_PROPERTYPUT});
    EXPECT_FALSE(fake_->calls()[0].result_requested);
    EXPECT_EQ(stored, L"C:\\x\\fix.sql");
}

struct ExceptionCase {
    const char* name;
    SCODE scode;
    WORD code;
    const char16_t* description;  // null: the callee gives none
    // The number the raised Failure must carry.
    std::uint32_t expected_number;
    bool system_text;  // the description is the system's text for the number
};

void PrintTo(const ExceptionCase& c, std::ostream* out) {
    *out << c.name;
}

class DispatchExceptionTest : public DispatchObjectTest, public testing::WithParamInterface<ExceptionCase> {};

TEST_P(DispatchExceptionTest, FailureCarriesTheCalleesNumberAndDescription) {
    const ExceptionCase& c = GetParam();
    fake_->Add(L"Fail", [&](DISPPARAMS&, VARIANT*, EXCEPINFO* exception) {
        return RaiseException(exception, c.scode, c.code, c.description);
    });
    try {
        object_.Call(u"Fail");
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), c.expected_number);
        const Text expected = c.system_text ? SystemMessage(c.expected_number) : Text(c.description);
        // Guards that the system has text for these numbers, so the comparison is never empty
        // against empty.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(failure.description(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    DispatchExceptionTest,
    testing::Values(ExceptionCase{"Scode", static_cast<SCODE>(0x80040202), 0,
                                  u"Der Administrator ist angemeldet", 0x80040202, false},
                    ExceptionCase{"ScodeWinsOverCode", static_cast<SCODE>(0x8004023D), 1001, u"Login",
                                  0x8004023D, false},
                    ExceptionCase{"CodeWhenNoScode", 0, 1001, u"Eigener Fehler", 1001, false},
                    ExceptionCase{"EmptyDescription", E_ACCESSDENIED, 0, u"",
                                  static_cast<std::uint32_t>(E_ACCESSDENIED), true},
                    ExceptionCase{"NoDescription", E_OUTOFMEMORY, 0, nullptr,
                                  static_cast<std::uint32_t>(E_OUTOFMEMORY), true}),
    CaseName());

// A deferred fill-in: Invoke leaves EXCEPINFO empty apart from this function, and the caller must
// call it to get the scode and description. STDAPICALLTYPE matches the calling convention
// pfnDeferredFillIn is declared with.
HRESULT STDAPICALLTYPE FillInLater(EXCEPINFO* exception) {
    exception->scode = static_cast<SCODE>(0x80040E14);
    exception->bstrDescription = ScopedBstr(u"Incorrect syntax near ';'.").Release();
    return S_OK;
}

TEST_F(DispatchObjectTest, DeferredFillInIsCalled) {
    fake_->Add(L"Execute", [](DISPPARAMS&, VARIANT*, EXCEPINFO* exception) {
        exception->pfnDeferredFillIn = FillInLater;
        return DISP_E_EXCEPTION;
    });
    try {
        object_.Call(u"Execute");
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), 0x80040E14u);
        EXPECT_EQ(failure.description(), u"Incorrect syntax near ';'.");
    }
}

TEST_F(DispatchObjectTest, FailingHresultWithoutExceptionGivesTheSystemText) {
    // E_NOTIMPL is returned without filling EXCEPINFO, so the number and text can only come from
    // the HRESULT itself.
    fake_->Add(L"Broken", [](DISPPARAMS&, VARIANT*, EXCEPINFO*) { return E_NOTIMPL; });
    try {
        object_.Call(u"Broken");
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), static_cast<std::uint32_t>(E_NOTIMPL));
        EXPECT_FALSE(failure.description().empty());
        EXPECT_EQ(failure.description(), SystemMessage(static_cast<DWORD>(E_NOTIMPL)));
    }
}

struct ResultCase {
    const char* name;
    // Built afresh for every run, because each call to Return gives the variant away.
    std::function<ScopedVariant()> make;
    Value expected;
};

void PrintTo(const ResultCase& c, std::ostream* out) {
    *out << c.name;
}

class DispatchResultTest : public DispatchObjectTest, public testing::WithParamInterface<ResultCase> {};

TEST_P(DispatchResultTest, ResultBecomesAValue) {
    const ResultCase& c = GetParam();
    fake_->Add(L"Get", [&](DISPPARAMS&, VARIANT* result, EXCEPINFO*) { return Return(result, c.make()); });
    EXPECT_EQ(object_.Get(u"Get"), c.expected);
}

// Builds a variant of a given type by filling its fields by hand, then hands it to a ScopedVariant
// to own. This covers types such as VT_NULL, VT_UI1 and VT_I8.
ScopedVariant Raw(VARTYPE type, void (*fill)(VARIANT&)) {
    VARIANT variant;
    VariantInit(&variant);
    variant.vt = type;
    fill(variant);
    ScopedVariant owned;
    owned.Reset(variant);
    return owned;
}

// VT_NULL and a null object both read as an empty Value, and a null BSTR reads as empty text. A
// byte and a 64-bit integer come back as their decimal text; 5000000000 would not fit an int32.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    DispatchResultTest,
    testing::Values(
        ResultCase{"Empty", [] { return ScopedVariant(); }, Value()},
        ResultCase{"Null", [] { return Raw(VT_NULL, [](VARIANT&) {}); }, Value()},
        ResultCase{"True", [] { return Raw(VT_BOOL, [](VARIANT& v) { v.boolVal = VARIANT_TRUE; }); },
                   Value(true)},
        ResultCase{"False", [] { return Raw(VT_BOOL, [](VARIANT& v) { v.boolVal = VARIANT_FALSE; }); },
                   Value(false)},
        ResultCase{"Int16", [] { return Raw(VT_I2, [](VARIANT& v) { v.iVal = -7; }); },
                   Value(std::int16_t{-7})},
        ResultCase{"Int32", [] { return Raw(VT_I4, [](VARIANT& v) { v.lVal = 123456; }); },
                   Value(std::int32_t{123456})},
        ResultCase{
            "Text",
            [] { return Raw(VT_BSTR, [](VARIANT& v) { v.bstrVal = ScopedBstr(u"Straße").Release(); }); },
            Value(u"Straße")},
        ResultCase{"NullText", [] { return Raw(VT_BSTR, [](VARIANT& v) { v.bstrVal = nullptr; }); },
                   Value(u"")},
        ResultCase{"NoObject", [] { return Raw(VT_DISPATCH, [](VARIANT& v) { v.pdispVal = nullptr; }); },
                   Value()},
        ResultCase{"ByteAsText", [] { return Raw(VT_UI1, [](VARIANT& v) { v.bVal = 200; }); }, Value(u"200")},
        ResultCase{"LongLongAsText", [] { return Raw(VT_I8, [](VARIANT& v) { v.llVal = 5000000000LL; }); },
                   Value(u"5000000000")}),
    CaseName());

TEST_F(DispatchObjectTest, ResultThatCannotBecomeTextFails) {
    fake_->Add(L"Get", [](DISPPARAMS&, VARIANT* result, EXCEPINFO*) {
        // A VT_ERROR result must fail rather than become a Value.
        return Return(result, Raw(VT_ERROR, [](VARIANT& v) { v.scode = DISP_E_PARAMNOTFOUND; }));
    });
    EXPECT_THROW(object_.Get(u"Get"), Failure);
}

TEST_F(DispatchObjectTest, ObjectResultIsUsableByName) {
    ComPtr<FakeDispatch> connection = FakeDispatch::Create();
    std::wstring executed;
    connection->Add(L"Execute", [&](DISPPARAMS& p, VARIANT*, EXCEPINFO*) {
        // By-reference text arrives as a BSTR pointer, read here through pbstrVal.
        executed = *p.rgvarg[0].pbstrVal;
        return S_OK;
    });
    fake_->Add(L"Connection", [&](DISPPARAMS&, VARIANT* result, EXCEPINFO*) {
        ScopedVariant value;
        value.SetDispatch(connection);
        return Return(result, std::move(value));
    });

    const ObjectRef got = ObjectRef::From(object_.Get(u"Connection"));
    Text sql = u"UPDATE t SET a = 1";
    got.Call(u"Execute", {Argument::ByRef(sql)});

    EXPECT_EQ(executed, L"UPDATE t SET a = 1");
    const auto* dispatch_object = dynamic_cast<DispatchObject*>(got.get());
    ASSERT_NE(dispatch_object, nullptr);
    // The wrapper must hold the very IDispatch the callee returned.
    EXPECT_EQ(dispatch_object->dispatch(), static_cast<IDispatch*>(connection.Get()));
}

// A host's company whose DAL gives a Connection that executes; `fresh` makes each DAL and each Connection a
// new object at every call, as a host may, else the same ones every time, as the stand-in does.
class HostObjects {
public:
    // With fresh_ false, the first DAL made is handed out again on every later call; the same
    // holds for Connection.
    explicit HostObjects(bool fresh) : fresh_(fresh) {
        company_->Add(L"DAL", [this](DISPPARAMS&, VARIANT* result, EXCEPINFO*) {
            return Give(fresh_ || dals_.empty() ? NewDal() : dals_.back(), result);
        });
    }

    IDispatch* company() const { return company_.Get(); }
    // Every lookup and every invoke the objects have had, the company's included.
    int RoundTrips() const {
        // Sums lookups and invokes over the company and every DAL and Connection ever made, which
        // is why all of them are kept in dals_ and connections_.
        int trips = Trips(company_);
        for (const auto& object : dals_) {
            trips += Trips(object);
        }
        for (const auto& object : connections_) {
            trips += Trips(object);
        }
        return trips;
    }

private:
    static int Trips(const ComPtr<FakeDispatch>& object) {
        return object->lookups() + static_cast<int>(object->calls().size());
    }
    static HRESULT Give(const ComPtr<FakeDispatch>& object, VARIANT* result) {
        ScopedVariant value;
        value.SetDispatch(object);
        return Return(result, std::move(value));
    }
    ComPtr<FakeDispatch> NewDal() {
        ComPtr<FakeDispatch> dal = FakeDispatch::Create();
        // Captures this, so the HostObjects must outlive every call made on its objects.
        dal->Add(L"Connection", [this](DISPPARAMS&, VARIANT* result, EXCEPINFO*) {
            return Give(fresh_ || connections_.empty() ? NewConnection() : connections_.back(), result);
        });
        dals_.push_back(dal);
        return dal;
    }
    ComPtr<FakeDispatch> NewConnection() {
        ComPtr<FakeDispatch> connection = FakeDispatch::Create();
        connection->Add(L"Execute", [](DISPPARAMS&, VARIANT*, EXCEPINFO*) { return S_OK; });
        connections_.push_back(connection);
        return connection;
    }

    bool fresh_;
    ComPtr<FakeDispatch> company_ = FakeDispatch::Create();
    std::vector<ComPtr<FakeDispatch>> dals_;
    std::vector<ComPtr<FakeDispatch>> connections_;
};

TEST(RunRoundTripsTest, AStatementCostsThreeRoundTripsWhenTheHostGivesTheSameObjectsAndFiveWhenNew) {
    for (const bool fresh : {false, true}) {
        SCOPED_TRACE(fresh ? "new objects" : "the same objects");
        HostObjects host(fresh);
        // The ComPtr takes its own reference to the company, which host also keeps.
        const ObjectRef company(std::make_shared<DispatchObject>(ComPtr<IDispatch>(host.company())));
        // The first two statements pay the one-time lookups; only the ten that follow are
        // measured.
        ExecuteStatements(u"A;B", company);
        const int first_two = host.RoundTrips();
        ExecuteStatements(u"C;D;E;F;G;H;I;J;K;L", company);
        // Integer division: the ten statements must cost 30 to 39 round trips with the same
        // objects, or 50 to 59 with new ones.
        EXPECT_EQ((host.RoundTrips() - first_two) / 10, fresh ? 5 : 3);
    }
}

TEST_F(DispatchObjectTest, UnknownResultIsAskedForDispatch) {
    ComPtr<FakeDispatch> inner = FakeDispatch::Create();
    fake_->Add(L"Get", [&](DISPPARAMS&, VARIANT* result, EXCEPINFO*) {
        // Returns the object as VT_UNKNOWN with its own reference, so the proxy has to query it
        // for IDispatch before wrapping it.
        result->vt = VT_UNKNOWN;
        result->punkVal = inner.Get();
        inner->AddRef();
        return S_OK;
    });
    const ObjectRef got = ObjectRef::From(object_.Get(u"Get"));
    EXPECT_EQ(dynamic_cast<DispatchObject&>(*got.get()).dispatch(), static_cast<IDispatch*>(inner.Get()));
}

TEST_F(DispatchObjectTest, ReferencesAreReleasedOnSuccessAndFailure) {
    ComPtr<FakeDispatch> argument = FakeDispatch::Create();
    fake_->Add(L"Keep", [](DISPPARAMS&, VARIANT* result, EXCEPINFO*) {
        ScopedVariant value;
        value.SetText(u"ok");
        return Return(result, std::move(value));
    });
    fake_->Add(L"Refuse", [](DISPPARAMS&, VARIANT*, EXCEPINFO* exception) {
        return RaiseException(exception, E_FAIL, 0, u"no");
    });
    const auto wrapped = std::make_shared<DispatchObject>(argument);
    // Taken after wrapping, so only the references the calls add are measured.
    const ULONG before = argument->references();
    Text text = u"t";

    object_.Call(u"Keep", {Argument::ByValue(Value(wrapped)), Argument::ByRef(text)});
    EXPECT_THROW(object_.Call(u"Refuse", {Argument::ByValue(Value(wrapped)), Argument::ByRef(text)}),
                 Failure);

    // Both the successful and the failing call must give back every reference taken for the object
    // argument and the by-reference text.
    EXPECT_EQ(argument->references(), before);
}

// An Object with no IDispatch behind it.
class PlainObject final : public Object {
public:
    Value Invoke(TextView, Invocation, std::span<Argument>) override { return Value(); }
};

TEST_F(DispatchObjectTest, ObjectWithoutDispatchCannotBePassed) {
    fake_->Add(L"Take", [](DISPPARAMS&, VARIANT*, EXCEPINFO*) { return S_OK; });
    try {
        object_.Call(u"Take", {Argument::ByValue(Value(std::make_shared<PlainObject>()))});
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), static_cast<std::uint32_t>(DISP_E_TYPEMISMATCH));
    }
    // The failure is raised while the arguments are built, before Invoke is reached.
    EXPECT_TRUE(fake_->calls().empty());
}

}  // namespace
}  // namespace rss::win
