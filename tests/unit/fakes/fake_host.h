#pragma once

#include <memory>

#include "fakes/fake_object.h"
#include "fakes/fake_platform.h"

namespace rss::fakes {

// The host application as a run meets it when all goes well, registered with the platform's
// factory: "App" opens any company file and gives the key "KEY"; company gives "Company", whose DAL
// gives "DAL", whose Connection gives "Connection", whose Execute succeeds. The registry holds
// LastCompanyFile. Each reply can be replaced by a test.
struct FakeHost {
    static constexpr TextView kCompanyFile = u"C:\\Data\\Clearwater.smc";
    static constexpr TextView kCompanyKey = u"KEY";

    explicit FakeHost(FakePlatform& platform);

    std::shared_ptr<FakeObject> application;
    std::shared_ptr<FakeObject> company;
    std::shared_ptr<FakeObject> dal;
    std::shared_ptr<FakeObject> connection;
};

}  // namespace rss::fakes
