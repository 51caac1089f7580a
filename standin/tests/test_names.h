#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <string>

#include "common/text.h"

namespace standin::test {

// "Suite-Name": the running test's name, fit for a folder or file name.
inline std::wstring CurrentTestName() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::wstring name = FromUtf8(std::string(info->test_suite_name()) + "-" + info->name()).value_or(L"test");
    std::replace_if(
        name.begin(), name.end(), [](wchar_t c) { return !std::iswalnum(c) && c != L'-'; }, L'_');
    return name;
}

}  // namespace standin::test
