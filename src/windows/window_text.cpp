#include "windows/window_text.h"

#include <string>

#include "windows/wide_text.h"

namespace rss::win {

Text WindowText(HWND window) {
    if (window == nullptr) {
        return Text();
    }
    // The length may be larger than the text (it can count a conversion that never happens), so
    // the copy is cut to what GetWindowTextW wrote.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return FromWide(text);
}

void PutWindowText(HWND window, TextView text) {
    SetWindowTextW(window, ToWide(text).c_str());
}

}  // namespace rss::win
