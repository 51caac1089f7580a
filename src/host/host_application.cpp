/*
 * Wraps the host application's automation members in typed calls, each going through ObjectRef so
 * that an empty reference raises "object not set". The application is created first and company
 * calls take its reference; the connection for Execute comes from Connection over Dal of the
 * company object.
 */
#include "host/host_application.h"

#include <vector>

#include "automation/failure.h"

namespace rss::host {

namespace {
constexpr std::uint32_t kInvalidClassString = 0x800401F3;
constexpr std::uint32_t kClassNotRegistered = 0x80040154;
}  // namespace

ObjectRef CreateApplication(ObjectFactory& objects) {
    try {
        return objects.CreateObject(kApplicationClass);
    } catch (const Failure& failure) {
        // Only these two numbers become "can't create object"; any other failure is rethrown
        // unchanged.
        if (failure.number() == kInvalidClassString || failure.number() == kClassNotRegistered) {
            throw runtime_error::CannotCreateObject();
        }
        throw;
    }
}

void BeginApplication(const ObjectRef& application) {
    application.Call(u"BeginApplication");
}

Value OpenCompany(const ObjectRef& application, Text& company_file_path, Text& user_name, Text& password) {
    // The second argument is an empty text passed by value; the other three may be written back by
    // the host into the caller's variables.
    return application.Call(u"OpenCompany",
                            {Argument::ByRef(company_file_path), Argument::ByValue(Value(Text())),
                             Argument::ByRef(user_name), Argument::ByRef(password)});
}

Value Company(const ObjectRef& application, Text& company_key) {
    return application.Call(u"company", {Argument::ByRef(company_key)});
}

void CloseCompany(const ObjectRef& application) {
    application.Call(u"CloseCompany");
}

Value ReadCurrentCompanyFile(const ObjectRef& application, TextView property) {
    // From raises "object required" when CurrentCompanyFile is not an object.
    const ObjectRef company_file = ObjectRef::From(application.Get(u"CurrentCompanyFile"));
    return company_file.Get(property);
}

ObjectRef Dal(const ObjectRef& company) {
    return ObjectRef::From(company.Get(u"DAL"));
}

ObjectRef Connection(const ObjectRef& dal) {
    return ObjectRef::From(dal.Get(u"Connection"));
}

void Execute(const ObjectRef& connection, Text sql) {
    std::vector<Argument> arguments;
    arguments.push_back(Argument::ByRefTemporary(std::move(sql)));
    connection.Call(u"Execute", std::move(arguments));
}

}  // namespace rss::host
