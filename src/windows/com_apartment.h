#pragma once

#include <windows.h>

namespace rss::win {

// The calling thread's single-threaded COM apartment, with OLE on top for the common dialogs.
// Made once per thread, first in wWinMain, and released last; never inside a utility function.
class ComApartment {
public:
    // Raises Failure when the apartment cannot be entered.
    ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment();
};

}  // namespace rss::win
