#pragma once

#include <unknwn.h>
#include <windows.h>

#include <atomic>

#include "common/dispatch.h"

namespace standin {

// Makes objects of one class through `create`. The factory itself does not keep the module alive; its
// LockServer does.
class ClassFactory : public IClassFactory {
public:
    using Creator = ComPtr<ServedObject> (*)();
    explicit ClassFactory(Creator create) : create_(create) {}
    virtual ~ClassFactory() = default;
    ClassFactory(const ClassFactory&) = delete;
    ClassFactory& operator=(const ClassFactory&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) noexcept override;
    ULONG STDMETHODCALLTYPE AddRef() noexcept override;
    ULONG STDMETHODCALLTYPE Release() noexcept override;
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) noexcept override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) noexcept override;

private:
    // Starts at 0: the first owner is the ComPtr that takes the new factory.
    std::atomic<ULONG> references_{0};
    Creator create_;
};

}  // namespace standin
