/*
 * Creates automation objects and wraps each in an ObjectRef. A ProgID, or a class id and interface
 * id given as text, lead through COM to an IDispatch held by a DispatchObject. A registry reader
 * is built in process. ThrowIfFailed raises every COM failure, so a caller only ever gets a made
 * object.
 */
#include "windows/object_factory.h"

#include <objbase.h>
#include <wrl/client.h>

#include <memory>
#include <string>

#include "windows/com_failure.h"
#include "windows/dispatch_object.h"
#include "windows/registry_reader.h"
#include "windows/wide_text.h"

namespace rss::win {

using Microsoft::WRL::ComPtr;

ObjectRef ObjectFactory::CreateObject(TextView class_name) {
    const std::wstring prog_id = ToWide(class_name);
    CLSID class_id{};
    // The ProgID is looked up in the registry. An unknown name fails here, before any object is
    // made.
    ThrowIfFailed(CLSIDFromProgID(prog_id.c_str(), &class_id));
    ComPtr<IDispatch> dispatch;
    ThrowIfFailed(CoCreateInstance(class_id, nullptr, CLSCTX_SERVER, IID_PPV_ARGS(&dispatch)));
    return ObjectRef(std::make_shared<DispatchObject>(std::move(dispatch)));
}

ObjectRef ObjectFactory::CreateObjectFromClassId(TextView class_id, TextView interface_id) {
    std::wstring class_text = ToWide(class_id);
    std::wstring interface_text = ToWide(interface_id);
    CLSID clsid{};
    IID iid{};
    ThrowIfFailed(CLSIDFromString(class_text.c_str(), &clsid));
    ThrowIfFailed(IIDFromString(interface_text.c_str(), &iid));
    ComPtr<IUnknown> object;
    ThrowIfFailed(CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, iid,
                                   reinterpret_cast<void**>(object.GetAddressOf())));
    // Members are still reached by name, whichever interface was asked for.
    ComPtr<IDispatch> dispatch;
    // An object that lacks IDispatch fails here with the QueryInterface error, after it has been
    // made.
    ThrowIfFailed(object.As(&dispatch));
    return ObjectRef(std::make_shared<DispatchObject>(std::move(dispatch)));
}

ObjectRef ObjectFactory::CreateRegistryReader() {
    return ObjectRef(std::make_shared<RegistryReader>());
}

}  // namespace rss::win
