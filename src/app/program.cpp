#include "app/program.h"

#include <cstdio>

#include "app/edge_guard.h"
#include "host/host_application.h"

namespace rss {

namespace {
constexpr TextView kNoCompanyText = u"Please run Stockmere before running this utility";
constexpr TextView kNoCompanyTitle = u"SM Utility";
constexpr std::int32_t kHkeyCurrentUser = static_cast<std::int32_t>(0x80000001U);
}  // namespace

Program::Program(Platform& platform, Text script_path, ScriptVariables script_variables)
    : platform_(platform),
      script_path_(std::move(script_path)),
      script_variables_(std::move(script_variables)),
      main_window_controller_(*this),
      login_controller_(*this) {}

int Program::Run() {
    GuardEdge(*this, [this] { Main(); });
    return 0;
}

void Program::Main() {
    const ObjectRef registry_reader = platform_.objects.CreateRegistryReader();
    std::int32_t hive = kHkeyCurrentUser;
    Text key = u"Software\\Ferncastle";
    Text value_name = u"LastCompanyFile";
    registry_reader.Call(u"ReadRegistryString",
                         {Argument::ByRef(hive), Argument::ByRef(key), Argument::ByRef(value_name),
                          Argument::ByRef(globals_.company_file_path)});
    if (globals_.company_file_path.empty()) {
        platform_.boxes.Show(kNoCompanyText, kNoCompanyTitle, Buttons::kOk, Icon::kInformation);
        ExplicitEnd();
    }
    globals_.app_object = host::CreateApplication(platform_.objects);
    host::BeginApplication(globals_.app_object);
    Text user_name;
    Text password;
    if (ConnectCompany(user_name, password)) {
        platform_.main_window.ShowModal(main_window_controller_);
    }
}

void Program::ExplicitEnd() {
    End(0);
}

void Program::EndOnUncaughtFailure(const Failure& failure) {
    platform_.boxes.Show(UncaughtFailureText(failure), kApplicationTitle, Buttons::kOk, Icon::kCritical);
    End(1);
}

void Program::End(int exit_code) {
    globals_.company_object.Reset();
    globals_.app_object.Reset();
    platform_.end.EndProgram(exit_code);
}

Text UncaughtFailureText(const Failure& failure) {
    const std::uint32_t number = failure.number();
    char digits[32];
    if ((number & 0x80000000U) != 0) {
        std::snprintf(digits, sizeof digits, "%d (%08X)", static_cast<int>(static_cast<std::int32_t>(number)),
                      static_cast<unsigned>(number));
    } else {
        std::snprintf(digits, sizeof digits, "%u", static_cast<unsigned>(number));
    }
    Text text = u"Run-time error '";
    for (const char* c = digits; *c != '\0'; ++c) {
        text += static_cast<char16_t>(*c);
    }
    text += u"':\r\n\r\n";
    text += failure.description();
    return text;
}

}  // namespace rss
