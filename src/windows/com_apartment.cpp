/*
 * Holds OLE, and with it the thread's single-threaded COM apartment, from construction to
 * destruction.
 */
#include "windows/com_apartment.h"

#include <ole2.h>

#include "windows/com_failure.h"

namespace rss::win {

ComApartment::ComApartment() {
    ThrowIfFailed(OleInitialize(nullptr));
}

ComApartment::~ComApartment() {
    OleUninitialize();
}

}  // namespace rss::win
