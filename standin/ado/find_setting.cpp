#include "ado/find_setting.h"

#include "windows/equals_ignoring_case.h"
#include "windows/wide_text.h"

namespace standin {

std::optional<std::wstring> FindSetting(const rss::ConnectionSettings& settings, std::wstring_view keyword) {
    std::optional<std::wstring> found;
    for (const auto& [name, value] : settings) {
        if (rss::win::EqualsIgnoringCase(rss::win::ToWide(name), keyword)) {
            found = rss::win::ToWide(value);
        }
    }
    return found;
}

}  // namespace standin
