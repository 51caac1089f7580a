#pragma once

#include <cstdint>

#include "platform/login_dialog_view.h"

namespace rss {

class Program;

// The handlers of the "Login" dialog's buttons.
class LoginController : public LoginDialogEvents {
public:
    enum : std::int16_t { kOk = 0, kCancel = 1 };

    explicit LoginController(Program& program) : program_(program) {}

    void OnCommand1Click(std::int16_t index) override;
    // Closing the dialog by its close box, window menu or Alt+F4 counts as Cancel.
    void OnCloseRequest() override;

private:
    void Ok();
    [[noreturn]] void Cancel();

    Program& program_;
};

}  // namespace rss
