#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/text.h"
#include "fakes/fake_host.h"
#include "fakes/fake_platform.h"
#include "script/run_script.h"

namespace rss {

// The script that the tests of a whole run give, its log beside it, and what ends each log record.
inline const Text kScript = u"C:\\x\\fix.sql";
inline const Text kLog = u"C:\\x\\fix.log";
inline const std::string kSeparator = std::string(38, '/') + " ";

// A whole run of a script on a fake platform and host, and what the run did there.
class ScriptRunFixture : public testing::Test {
protected:
    void Run(const Text& path = kScript) { RunScript(path, company_, platform_.run_platform()); }
    // The text of every Execute, in order.
    std::vector<std::string> Executed() {
        std::vector<std::string> lines;
        for (const auto& call : platform_.journal().Calls(u"Connection", u"Execute")) {
            lines.push_back(ToUtf8(call.arguments.at(0).value.ToText()));
        }
        return lines;
    }
    const fakes::ShownBox& OnlyBox() {
        EXPECT_EQ(platform_.boxes.shown().size(), 1u);
        return platform_.boxes.shown().back();
    }

    fakes::FakePlatform platform_;
    fakes::FakeHost host_{platform_};
    ObjectRef company_ = host_.company->Ref();
};

}  // namespace rss
