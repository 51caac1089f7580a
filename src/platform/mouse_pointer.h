#pragma once

namespace rss {

// The application-wide mouse pointer.
class MousePointer {
public:
    virtual ~MousePointer() = default;
    virtual void SetHourglass() = 0;
    virtual void SetDefault() = 0;
};

}  // namespace rss
