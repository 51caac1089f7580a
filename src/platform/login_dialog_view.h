#pragma once

#include <cstdint>
#include <memory>

#include "automation/text.h"

namespace rss {

class LoginDialogEvents {
public:
    virtual ~LoginDialogEvents() = default;
    // The Click of `Command1` button `index`: 0 OK, any other Cancel.
    virtual void OnCommand1Click(std::int16_t index) = 0;
    // The close box, the window menu's Close or Alt+F4.
    virtual void OnCloseRequest() = 0;
};

// The "Login" dialog, frmLogin: a fresh one has both boxes empty.
class LoginDialogView {
public:
    virtual ~LoginDialogView() = default;
    // Shows the dialog modally, centred on its owner or the screen, the user-name box focused;
    // returns when it has been unloaded.
    virtual void ShowModal(LoginDialogEvents& events) = 0;
    virtual bool IsDisplayed() const = 0;
    // Removes the dialog from the screen; the caller's handler goes on.
    virtual void Unload() = 0;
    virtual Text UserNameText() const = 0;
    virtual Text PasswordText() const = 0;
    // Empties the password box and puts the focus into it, for another try.
    virtual void ClearPasswordForRetry() = 0;
};

class LoginDialogFactory {
public:
    virtual ~LoginDialogFactory() = default;
    virtual std::unique_ptr<LoginDialogView> CreateLoginDialog() = 0;
};

}  // namespace rss
