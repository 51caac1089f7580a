#pragma once

#include <gtest/gtest.h>

#include <string>

namespace rss {

// Names each case of a parameterized test after the `name` field of its parameter.
struct CaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& case_info) const {
        return case_info.param.name;
    }
};

}  // namespace rss
