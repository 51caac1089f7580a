#pragma once

#include <windows.h>

#include "windows/unique_resource.h"

namespace rss::win {

// CreateFileW reports failure as INVALID_HANDLE_VALUE, not null.
struct FileHandleTraits {
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE handle) { CloseHandle(handle); }
};

using UniqueFileHandle = UniqueResource<HANDLE, FileHandleTraits>;

// Handles whose failure value is null: processes, threads, events.
struct KernelHandleTraits {
    static HANDLE Invalid() { return nullptr; }
    static void Close(HANDLE handle) { CloseHandle(handle); }
};

using UniqueHandle = UniqueResource<HANDLE, KernelHandleTraits>;

}  // namespace rss::win
