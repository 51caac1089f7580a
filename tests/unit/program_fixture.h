#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/program.h"
#include "fakes/fake_host.h"
#include "fakes/fake_platform.h"

namespace rss {

// A program on the fake platform with a host that opens the company.
class ProgramFixture : public testing::Test {
protected:
    // The exit code when the program ended explicitly; nothing when Run returned.
    std::optional<int> RunProgram() {
        return fakes::ExitCodeOf([&] { EXPECT_EQ(program_.Run(), 0); });
    }
    // The journal without the releases of the references that the program dropped.
    std::vector<std::string> Lines() {
        return platform_.journal().LinesWithout({fakes::EventKind::kRelease});
    }
    // The journal without releases from the first line equal to `first` on.
    std::vector<std::string> LinesFrom(const std::string& first) {
        const std::vector<std::string> lines = Lines();
        const auto start = std::find(lines.begin(), lines.end(), first);
        EXPECT_NE(start, lines.end()) << "no line " << first;
        return {start, lines.end()};
    }
    // The whole journal from the first line equal to `first` to the end of the program.
    std::vector<std::string> LinesFromToEnd(const std::string& first) {
        const std::vector<std::string> lines = platform_.journal().Lines();
        const auto start = std::find(lines.begin(), lines.end(), first);
        EXPECT_NE(start, lines.end()) << "no line " << first;
        const auto end = std::find_if(start, lines.end(),
                                      [](const std::string& line) { return line.starts_with("End "); });
        EXPECT_NE(end, lines.end()) << "the program did not end";
        return {start, end == lines.end() ? end : end + 1};
    }

    fakes::FakePlatform platform_;
    fakes::FakeHost host_{platform_};
    Program program_{platform_.platform()};
};

}  // namespace rss
