/*
 * Login dialogs driven by scripts: each LoginDialogScript builder queues a step that journals the
 * user's act and then changes a text box or fires an event. ShowModal pops and runs these steps
 * one at a time while the dialog stays displayed. The factory gives each new dialog the next
 * expected script, so ExpectDialog calls must come in the same order in which the code under test
 * creates dialogs.
 */
#include "fakes/fake_login_dialogs.h"

#include <gtest/gtest.h>

namespace rss::fakes {

LoginDialogScript& LoginDialogScript::TypeUserName(Text text) {
    // The text is moved into the step, so the script owns it. Typing replaces the box's whole
    // content; it does not append.
    steps_.push_back([text = std::move(text)](FakeLoginDialog& dialog, LoginDialogEvents&) {
        dialog.journal().Record(EventKind::kWindow, dialog.name() + " type user name " + Quoted(text));
        dialog.SetUserNameText(text);
    });
    return *this;
}

LoginDialogScript& LoginDialogScript::TypePassword(Text text) {
    steps_.push_back([text = std::move(text)](FakeLoginDialog& dialog, LoginDialogEvents&) {
        dialog.journal().Record(EventKind::kWindow, dialog.name() + " type password " + Quoted(text));
        dialog.SetPasswordText(text);
    });
    return *this;
}

LoginDialogScript& LoginDialogScript::Click(std::int16_t index) {
    steps_.push_back([index](FakeLoginDialog& dialog, LoginDialogEvents& events) {
        dialog.journal().Record(EventKind::kWindow,
                                dialog.name() + " click Command1(" + std::to_string(index) + ")");
        // The handler may call Unload, which clears displayed_ and ends ShowModal's loop after
        // this step.
        events.OnCommand1Click(index);
    });
    return *this;
}

LoginDialogScript& LoginDialogScript::RequestClose() {
    steps_.push_back([](FakeLoginDialog& dialog, LoginDialogEvents& events) {
        dialog.journal().Record(EventKind::kWindow, dialog.name() + " close request");
        events.OnCloseRequest();
    });
    return *this;
}

LoginDialogScript& LoginDialogScript::Do(std::function<void(FakeLoginDialog&)> action) {
    steps_.push_back(
        [action = std::move(action)](FakeLoginDialog& dialog, LoginDialogEvents&) { action(dialog); });
    return *this;
}

FakeLoginDialog::FakeLoginDialog(std::shared_ptr<Journal> journal, std::string name, LoginDialogScript script)
    : journal_(std::move(journal)), name_(std::move(name)), script_(std::move(script)) {}

void FakeLoginDialog::ShowModal(LoginDialogEvents& events) {
    journal_->Record(EventKind::kWindow, name_ + ".ShowModal");
    displayed_ = true;
    while (displayed_ && !script_.steps_.empty()) {
        // Each step is popped before it runs, so steps still queued after an Unload stay unplayed
        // in the script.
        auto step = std::move(script_.steps_.front());
        script_.steps_.pop_front();
        step(*this, events);
    }
    if (displayed_) {
        ADD_FAILURE() << name_ << " is still shown and its script has run out";
        displayed_ = false;
    }
}

void FakeLoginDialog::Unload() {
    journal_->Record(EventKind::kWindow, name_ + ".Unload");
    displayed_ = false;
}

void FakeLoginDialog::ClearPasswordForRetry() {
    journal_->Record(EventKind::kWindow, name_ + ".ClearPasswordForRetry");
    password_.clear();
}

std::unique_ptr<LoginDialogView> FakeLoginDialogs::CreateLoginDialog() {
    // This is a pre-increment, so the first dialog is LoginDialog1, and created_count counts every
    // dialog made, whether expected or not.
    const std::string name = "LoginDialog" + std::to_string(++created_count_);
    journal_->Record(EventKind::kCreate, "Create " + name);
    LoginDialogScript script;
    if (!scripts_.empty()) {
        script = std::move(scripts_.front());
        scripts_.pop_front();
    }
    return std::make_unique<FakeLoginDialog>(journal_, name, std::move(script));
}

}  // namespace rss::fakes
