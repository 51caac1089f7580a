/*
 * Gives the two module-level answers of an in-process server that serves one class.
 */
#include "common/inproc_server.h"

namespace standin {

HRESULT GetClassObject(REFCLSID served,
                       ClassFactory::Creator create,
                       REFCLSID asked,
                       REFIID iid,
                       void** object) try {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    if (asked != served) {
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    // The ComPtr's reference goes away on return, so the reference that QueryInterface hands out
    // is what keeps the factory. Any exception is reported as E_OUTOFMEMORY.
    const ComPtr<ClassFactory> factory(new ClassFactory(create));
    return factory->QueryInterface(iid, object);
} catch (...) {
    return E_OUTOFMEMORY;
}

HRESULT CanUnloadNow() {
    return ModuleLifetime::Count() == 0 ? S_OK : S_FALSE;
}

}  // namespace standin
