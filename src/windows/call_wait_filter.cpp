#include "windows/call_wait_filter.h"

#include "windows/com_failure.h"

namespace rss::win {

// The filter itself. Its life is its owner's, not a count: COM's references to it end with the
// owner's revocation.
class CallWaitFilter::Filter final : public IMessageFilter {
public:
    explicit Filter(std::function<void()> pending) : pending_(std::move(pending)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (id == IID_IUnknown || id == IID_IMessageFilter) {
            *object = static_cast<IMessageFilter*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    DWORD STDMETHODCALLTYPE HandleInComingCall(DWORD /*call_type*/,
                                               HTASK /*caller*/,
                                               DWORD /*tick_count*/,
                                               LPINTERFACEINFO /*interface_info*/) override {
        return SERVERCALL_ISHANDLED;
    }
    DWORD STDMETHODCALLTYPE RetryRejectedCall(HTASK /*callee*/,
                                              DWORD /*tick_count*/,
                                              DWORD /*reject_type*/) override {
        // Not retried: the call fails with the callee's refusal.
        return static_cast<DWORD>(-1);
    }
    DWORD STDMETHODCALLTYPE MessagePending(HTASK /*callee*/,
                                           DWORD /*tick_count*/,
                                           DWORD /*pending_type*/) override {
        try {
            pending_();
        } catch (...) {
            // No failure may cross into COM; `pending` keeps its own.
        }
        return PENDINGMSG_WAITDEFPROCESS;
    }

private:
    std::function<void()> pending_;
};

CallWaitFilter::CallWaitFilter(std::function<void()> pending)
    : filter_(std::make_unique<Filter>(std::move(pending))) {
    ThrowIfFailed(CoRegisterMessageFilter(filter_.get(), previous_.GetAddressOf()));
}

CallWaitFilter::~CallWaitFilter() {
    CoRegisterMessageFilter(previous_.Get(), nullptr);
}

}  // namespace rss::win
