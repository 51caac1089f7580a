#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "fakes/journal.h"
#include "platform/login_dialog_view.h"

namespace rss::fakes {

class FakeLoginDialog;

// What the user does in one login dialog, in order.
class LoginDialogScript {
public:
    using Step = std::function<void(FakeLoginDialog&, LoginDialogEvents&)>;

    LoginDialogScript& TypeUserName(Text text);
    LoginDialogScript& TypePassword(Text text);
    // Command1(index): 0 OK, any other Cancel.
    LoginDialogScript& Click(std::int16_t index);
    LoginDialogScript& ClickOk() { return Click(0); }
    LoginDialogScript& ClickCancel() { return Click(1); }
    // The close box, the window menu's Close or Alt+F4.
    LoginDialogScript& RequestClose();
    // Anything else, e.g. a look at the boxes between two tries.
    LoginDialogScript& Do(std::function<void(FakeLoginDialog&)> action);

private:
    friend class FakeLoginDialog;
    std::deque<Step> steps_;
};

// A login dialog that plays its script while shown and displayed. A script that runs out while the
// dialog is still up is a fault of the test, reported as a failure, and the display returns.
class FakeLoginDialog : public LoginDialogView {
public:
    FakeLoginDialog(std::shared_ptr<Journal> journal, std::string name, LoginDialogScript script);

    const std::string& name() const { return name_; }
    Journal& journal() { return *journal_; }
    void SetUserNameText(Text text) { user_name_ = std::move(text); }
    void SetPasswordText(Text text) { password_ = std::move(text); }

    void ShowModal(LoginDialogEvents& events) override;
    bool IsDisplayed() const override { return displayed_; }
    void Unload() override;
    Text UserNameText() const override { return user_name_; }
    Text PasswordText() const override { return password_; }
    void ClearPasswordForRetry() override;

private:
    std::shared_ptr<Journal> journal_;
    std::string name_;
    LoginDialogScript script_;
    bool displayed_ = false;
    Text user_name_;
    Text password_;
};

// Creates the dialogs named LoginDialog1, LoginDialog2, ... with the scripts in the order they were
// expected; a dialog nobody expected gets an empty script.
class FakeLoginDialogs : public LoginDialogFactory {
public:
    explicit FakeLoginDialogs(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}

    LoginDialogScript& ExpectDialog() { return scripts_.emplace_back(); }
    int created_count() const { return created_count_; }

    std::unique_ptr<LoginDialogView> CreateLoginDialog() override;

private:
    std::shared_ptr<Journal> journal_;
    std::deque<LoginDialogScript> scripts_;
    int created_count_ = 0;
};

}  // namespace rss::fakes
