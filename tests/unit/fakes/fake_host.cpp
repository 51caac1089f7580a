/*
 * The constructor makes four platform objects, stores the last company file under the current
 * user's registry key, and registers App under its class name. It then scripts each link of the
 * object chain with On and no call number, so every reply applies to every call until a test
 * overrides it.
 */
#include "fakes/fake_host.h"

namespace rss::fakes {

FakeHost::FakeHost(FakePlatform& platform)
    : application(platform.NewObject(u"App")),
      company(platform.NewObject(u"Company")),
      dal(platform.NewObject(u"DAL")),
      connection(platform.NewObject(u"Connection")) {
    platform.registry.SetString(FakeRegistry::kCurrentUser, u"Software\\Ferncastle", u"LastCompanyFile",
                                Text(kCompanyFile));
    platform.objects.Register(u"VOZuz4.Application", application);
    // These members are declared with no reply, so they succeed and return Empty instead of
    // failing as unknown names.
    application->On(u"BeginApplication");
    application->On(u"OpenCompany").Returns(Value(Text(kCompanyKey)));
    application->On(u"company").Returns(company);
    application->On(u"CloseCompany");
    company->On(u"DAL").Returns(dal);
    dal->On(u"Connection").Returns(connection);
    connection->On(u"Execute");
}

}  // namespace rss::fakes
