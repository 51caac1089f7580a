#pragma once

#include "automation/object.h"
#include "automation/text.h"
#include "platform/object_factory.h"

namespace rss {

// Logs every user of the host's current company out by setting ActivityCounter to 0 in the company
// database, over a connection of its own. Goes on past every failure, shows nothing and reports
// nothing: the next attempt to open the company tells whether it worked.
void SignOutAdmin(const ObjectRef& app_object, ObjectFactory& objects);

// A connection-string value as inserted after its keyword: unchanged, unless it holds a ";", a
// quote, leading or trailing blanks or a leading "=", which could add or change a keyword; then it is
// enclosed in double quotes with each double quote inside doubled.
Text ConnectionStringValue(const Text& value);

// The OLE DB connection string for the host's company database; the password is not part of it.
Text SignOutConnectionString(const Text& server_name, const Text& database, const Text& user_name);

}  // namespace rss
