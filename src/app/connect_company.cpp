/*
 * Opens the company file through the host, keeping the returned key in the globals, then fetches
 * the company object by that key; both steps run under one ResumeNext, and the result is always
 * true.
 */
#include "app/program.h"
#include "automation/resume_next.h"
#include "host/host_application.h"

namespace rss {

bool Program::ConnectCompany(Text& user_name, Text& password) {
    ResumeNext on_error;
    on_error.Step([&] {
        globals_.company_key =
            host::OpenCompany(globals_.app_object, globals_.company_file_path, user_name, password).ToText();
    });
    on_error.Step([&] {
        globals_.company_object = ObjectRef::From(host::Company(globals_.app_object, globals_.company_key));
    });
    return true;
}

}  // namespace rss
