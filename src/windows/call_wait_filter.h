#pragma once

#include <windows.h>

#include <objidl.h>
#include <wrl/client.h>

#include <functional>
#include <memory>

namespace rss::win {

// COM's message filter for the calling thread, registered from construction to destruction (the
// filter it replaced is put back): while the thread waits for a call to another process to return,
// `pending` runs each time COM sees a message come. Incoming and rejected calls fare as without a
// filter. Raises Failure when COM refuses the filter.
class CallWaitFilter {
public:
    explicit CallWaitFilter(std::function<void()> pending);
    CallWaitFilter(const CallWaitFilter&) = delete;
    CallWaitFilter& operator=(const CallWaitFilter&) = delete;
    ~CallWaitFilter();

private:
    class Filter;
    std::unique_ptr<Filter> filter_;
    Microsoft::WRL::ComPtr<IMessageFilter> previous_;
};

}  // namespace rss::win
