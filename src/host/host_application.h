#pragma once

#include <cstdint>

#include "automation/object.h"
#include "automation/text.h"
#include "platform/object_factory.h"

// The host application's automation server, reached by member name alone. Every call blocks until
// the host returns and raises Failure when the host refuses.
namespace rss::host {

inline constexpr TextView kApplicationClass = u"VOZuz4.Application";

// OpenCompany refusals with a meaning of their own.
inline constexpr std::uint32_t kErrLoginRequired = 0x8004023D;
inline constexpr std::uint32_t kErrAdminLoggedIn = 0x80040202;

// A class that the system does not know, or has not registered for this machine (the host not
// installed, or installed for the other one), raises the runtime's "ActiveX component can't create
// object", as the system gives no text for those numbers.
ObjectRef CreateApplication(ObjectFactory& objects);
void BeginApplication(const ObjectRef& application);
// The returned value is the company key as the host gave it; storing it as text may fail.
Value OpenCompany(const ObjectRef& application, Text& company_file_path, Text& user_name, Text& password);
Value Company(const ObjectRef& application, Text& company_key);
void CloseCompany(const ObjectRef& application);
// Fetches CurrentCompanyFile anew and reads one of its properties, as the host returns it:
// ServerName, Database, UserName or Password.
Value ReadCurrentCompanyFile(const ObjectRef& application, TextView property);

// The company's own database connection: CompanyObject.DAL.Connection.Execute(sql).
ObjectRef Dal(const ObjectRef& company);
ObjectRef Connection(const ObjectRef& dal);
// The text is passed by reference, as a variable of its own that nobody reads afterwards.
void Execute(const ObjectRef& connection, Text sql);

}  // namespace rss::host
