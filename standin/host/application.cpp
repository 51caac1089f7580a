#include "host/application.h"

#include <memory>
#include <optional>

#include "common/odbc.h"
#include "common/secrets.h"
#include "common/sql_servers.h"
#include "host/company_settings.h"
#include "host/host_errors.h"
#include "host/login.h"
#include "host/statement_text.h"

namespace standin {
namespace {

constexpr wchar_t kServer[] = L"host";
constexpr wchar_t kSource[] = L"VOZuz4.Application";

// A company that OpenCompany opened: shared by the application and the objects handed out for it,
// which fail once it is closed.
struct OpenedCompany {
    std::wstring key;
    std::wstring file_path;
    std::wstring user;
    // Empty once the company is closed, which is what IsOpen reports to objects that still hold
    // this company.
    std::optional<OdbcConnection> database;

    bool IsOpen() const { return database.has_value(); }
    // Asks the file that this company was opened from whether `member` should fail now.
    void RaiseRequestedFailure(std::wstring_view member) const {
        CompanySettings::RaiseRequestedFailureIn(file_path, member);
    }
};

DispatchError DatabaseError(const OdbcFailure& failure) {
    return DispatchError(kErrCompanyDatabase, L"The company database cannot be opened: " + failure.Message());
}

std::vector<UserRow> ReadUsers(OdbcConnection& database) {
    std::vector<UserRow> users;
    for (const auto& row : database.Query(L"SELECT UserName, PasswordHash, ActivityCounter FROM [User]")) {
        UserRow user;
        user.name = row[0].value_or(L"");
        user.password_hash = row[1].value_or(L"");
        // A NULL name or hash reads as empty text, and a NULL counter reads as 0.
        user.activity_counter = row[2] ? std::stoll(*row[2]) : 0;
        users.push_back(std::move(user));
    }
    return users;
}

// A counter reset meanwhile (the administrator sign-out) is not taken below 0 by a later close.
void AddToActivity(OdbcConnection& database, const std::wstring& user, int change) {
    // For a sign-out of 1 this adds "(-1)" and "AND ActivityCounter >= 1", so a counter already at
    // 0 stays 0; a login adds "(1)" with no condition.
    database.Execute(L"UPDATE [User] SET ActivityCounter = ActivityCounter + (" + std::to_wstring(change) +
                     L") WHERE UserName = " + SqlLiteral(user) +
                     (change < 0 ? L" AND ActivityCounter >= " + std::to_wstring(-change) : L""));
}

class HostConnection final : public ServedObject {
public:
    explicit HostConnection(std::shared_ptr<OpenedCompany> company)
        : ServedObject(kServer, L"Connection", kSource), company_(std::move(company)) {}

protected:
    std::span<const MemberInfo> Members() const override {
        static constexpr MemberInfo kMembers[] = {{L"Execute", 1, MemberKind::kMethod}};
        return kMembers;
    }

    ScopedVariant Run(DISPID /*id*/, Call& call) override {
        call.ExpectCount(1, 1);
        const std::wstring sql = call.Text(0);
        // The argument is checked before the open state, and the open state before the requested
        // failure and the delay.
        if (!company_->IsOpen()) {
            throw DispatchError(kErrCompanyClosed, L"The company has been closed.");
        }
        // Settings are read again on each call. A file that cannot be read skips both the
        // requested failure and the delay; the delay in milliseconds is chosen for the statement.
        if (const std::optional<CompanySettings> settings =
                CompanySettings::LoadIfReadable(company_->file_path)) {
            settings->RaiseRequestedFailure(L"Connection.Execute");
            ::Sleep(static_cast<DWORD>(settings->ExecuteDelay(sql).count()));
        }
        if (sql.empty()) {
            throw DispatchError(kErrNoCommandText, kNoCommandText);
        }
        try {
            const std::wstring statement = StatementForDriver(sql);
            // A statement that StatementForDriver reduces to nothing succeeds without reaching the
            // database.
            if (!statement.empty()) {
                company_->database->Execute(statement);
            }
        } catch (const OdbcFailure& failure) {
            throw DispatchError(kErrStatementFailed, failure.Message());
        }
        return {};
    }

private:
    std::shared_ptr<OpenedCompany> company_;
};

class Dal final : public ServedObject {
public:
    explicit Dal(std::shared_ptr<OpenedCompany> company)
        : ServedObject(kServer, L"DAL", kSource), company_(std::move(company)) {}

protected:
    std::span<const MemberInfo> Members() const override {
        static constexpr MemberInfo kMembers[] = {{L"Connection", 1, MemberKind::kReadOnly}};
        return kMembers;
    }

    ScopedVariant Run(DISPID /*id*/, Call& call) override {
        call.ExpectCount(0, 0);
        company_->RaiseRequestedFailure(L"DAL.Connection");
        // Created once and cached, so every read of Connection on this DAL hands out the same
        // object.
        if (!connection_) {
            connection_ = MakeObject<HostConnection>(company_);
        }
        return ObjectResult(call, *connection_.Get());
    }

private:
    std::shared_ptr<OpenedCompany> company_;
    ComPtr<HostConnection> connection_;
};

class Company final : public ServedObject {
public:
    explicit Company(std::shared_ptr<OpenedCompany> company)
        : ServedObject(kServer, L"Company", kSource), company_(std::move(company)) {}

protected:
    std::span<const MemberInfo> Members() const override {
        static constexpr MemberInfo kMembers[] = {{L"DAL", 1, MemberKind::kReadOnly}};
        return kMembers;
    }

    ScopedVariant Run(DISPID /*id*/, Call& call) override {
        call.ExpectCount(0, 0);
        company_->RaiseRequestedFailure(L"Company.DAL");
        // Cached in the same way as DAL's connection; each company lookup makes a new Company, so
        // each lookup gets its own DAL.
        if (!dal_) {
            dal_ = MakeObject<Dal>(company_);
        }
        return ObjectResult(call, *dal_.Get());
    }

private:
    std::shared_ptr<OpenedCompany> company_;
    ComPtr<Dal> dal_;
};

// What CurrentCompanyFile hands out: each property is read from the company file when it is asked for.
class CompanyFileObject final : public ServedObject {
public:
    explicit CompanyFileObject(std::wstring path)
        : ServedObject(kServer, L"CompanyFile", kSource), path_(std::move(path)) {}

protected:
    enum : DISPID { kServerName = 1, kDatabase, kUserName, kPassword };

    std::span<const MemberInfo> Members() const override {
        static constexpr MemberInfo kMembers[] = {{L"ServerName", kServerName, MemberKind::kReadOnly},
                                                  {L"Database", kDatabase, MemberKind::kReadOnly},
                                                  {L"UserName", kUserName, MemberKind::kReadOnly},
                                                  {L"Password", kPassword, MemberKind::kReadOnly}};
        return kMembers;
    }

    ScopedVariant Run(DISPID id, Call& call) override {
        call.ExpectCount(0, 0);
        // The file is loaded again for each read, so changes to it show at once.
        const CompanySettings settings = CompanySettings::Load(path_);
        // Relies on the DISPIDs running from 1 in the order of the member table.
        const std::wstring_view name = Members()[static_cast<size_t>(id - 1)].name;
        settings.RaiseRequestedFailure(L"CompanyFile." + std::wstring(name));
        if (id != kPassword) {
            return TextVariant(settings.Value(L"CompanyFile", name));
        }
        const auto password = UnprotectPassword(settings.Value(L"CompanyFile", L"Password"));
        if (!password) {
            throw DispatchError(kErrCompanyFileUnreadable, L"The company file cannot be read: " + path_);
        }
        // The login hash is compared only for the result note; the password is returned whether it
        // matches, does not match or has no stored hash.
        const auto login = SqlServerLoginHash(settings.Value(L"CompanyFile", L"ServerName"),
                                              settings.Value(L"CompanyFile", L"UserName"));
        call.SetResultNote(L"BSTR:" + std::wstring(!login                               ? L"not checked"
                                                   : PasswordMatches(*login, *password) ? L"matched"
                                                                                        : L"did not match"));
        return TextVariant(*password);
    }

private:
    std::wstring path_;
};

class Application final : public ServedObject {
public:
    Application() : ServedObject(kServer, L"Application", kSource) {}
    ~Application() override = default;

protected:
    enum : DISPID { kBeginApplication = 1, kOpenCompany, kCompany, kCloseCompany, kCurrentCompanyFile };

    std::span<const MemberInfo> Members() const override {
        static constexpr MemberInfo kMembers[] = {
            {L"BeginApplication", kBeginApplication, MemberKind::kMethod},
            {L"OpenCompany", kOpenCompany, MemberKind::kMethod},
            {L"company", kCompany, MemberKind::kMethod},
            {L"CloseCompany", kCloseCompany, MemberKind::kMethod},
            {L"CurrentCompanyFile", kCurrentCompanyFile, MemberKind::kReadOnly}};
        return kMembers;
    }

    ScopedVariant Run(DISPID id, Call& call) override {
        if (id == kBeginApplication) {
            call.ExpectCount(0, 0);
            begun_ = true;
            return {};
        }
        // BeginApplication may be called again at any time; every other member fails until it has
        // run once.
        if (!begun_) {
            throw DispatchError(kErrNotBegun, L"BeginApplication has not been called.");
        }
        switch (id) {
            case kOpenCompany:
                return OpenCompany(call);
            case kCompany:
                return LookUpCompany(call);
            case kCloseCompany:
                call.ExpectCount(0, 0);
                // The requested failure is raised before the close, so a failing CloseCompany
                // leaves the company open.
                RaiseRequestedFailure(L"Application.CloseCompany");
                CloseOpenCompany();
                return {};
            default:
                call.ExpectCount(0, 0);
                if (!current_file_) {
                    throw DispatchError(kErrNoCompanyFile, L"No company file has been opened.");
                }
                RaiseRequestedFailure(L"Application.CurrentCompanyFile");
                // Each read makes a new CompanyFile object over the file as it stands now.
                return ObjectResult(call, *MakeObject<CompanyFileObject>(*current_file_).Get());
        }
    }

private:
    // The second argument stands for nothing here; the caller hands the empty text.
    ScopedVariant OpenCompany(Call& call) {
        call.ExpectCount(4, 4);
        const std::wstring path = call.Text(0);
        call.Text(1);
        const std::wstring user = call.Text(2);
        const std::wstring password = call.Text(3);
        // The note stays "not checked" if the call fails before the login is decided.
        call.SetArgumentNote(3, L"not checked");

        const CompanySettings settings = CompanySettings::Load(path);
        // From here on, the Application's own requested failures are read from this file, even if
        // this open is refused.
        current_file_ = path;
        settings.RaiseRequestedFailure(L"Application.OpenCompany");
        std::optional<OdbcConnection> database;
        std::vector<UserRow> users;
        try {
            database = OdbcConnection::Connect(settings.DatabaseConnectionString());
            users = ReadUsers(*database);
        } catch (const OdbcFailure& failure) {
            throw DatabaseError(failure);
        }
        const LoginDecision decision = DecideLogin(users, settings.Administrator(), user, password);
        call.SetArgumentNote(3, decision.password_matched ? L"matched" : L"did not match");
        switch (decision.outcome) {
            case LoginDecision::Outcome::kLoginRequired:
                throw DispatchError(kErrLoginRequired, L"A user name and password are required.");
            case LoginDecision::Outcome::kAdminLoggedIn:
                throw DispatchError(kErrAdminLoggedIn, L"The admin user is currently logged in.");
            case LoginDecision::Outcome::kOpen:
                break;
        }
        // The earlier company is closed only once the new login is accepted, so a refused open
        // leaves it open. If the activity update below then fails, the earlier company is already
        // closed.
        CloseOpenCompany();
        try {
            AddToActivity(*database, decision.user, 1);
        } catch (const OdbcFailure& failure) {
            throw DatabaseError(failure);
        }
        open_ = std::make_shared<OpenedCompany>();
        // Keys run "SM1", "SM2", ... over the object's life and are never reused, so a key from an
        // earlier open stops matching.
        open_->key = L"SM" + std::to_wstring(next_key_++);
        open_->file_path = path;
        open_->user = decision.user;
        open_->database = std::move(database);
        return TextVariant(open_->key);
    }

    ScopedVariant LookUpCompany(Call& call) {
        call.ExpectCount(1, 1);
        const std::wstring key = call.Text(0);
        RaiseRequestedFailure(L"Application.company");
        if (!open_ || open_->key != key) {
            throw DispatchError(kErrUnknownCompanyKey, L"No open company has the key \"" + key + L"\".");
        }
        return ObjectResult(call, *MakeObject<Company>(open_).Get());
    }

    // Closing logs the user out again; a database that went away meanwhile does not stop the close.
    void CloseOpenCompany() {
        if (!open_) {
            return;
        }
        try {
            AddToActivity(*open_->database, open_->user, -1);
        } catch (const OdbcFailure&) {
        }
        // Resetting the connection matters because Connection objects keep the OpenedCompany alive
        // after open_ is dropped; once it is reset, they see IsOpen as false.
        open_->database.reset();
        open_.reset();
    }

    void RaiseRequestedFailure(std::wstring_view member) const {
        // Before any company file has been named, there is nothing to ask, so no failure is
        // raised.
        if (current_file_) {
            CompanySettings::RaiseRequestedFailureIn(*current_file_, member);
        }
    }

    bool begun_ = false;
    // The company file of the latest OpenCompany that could read one, refused or not.
    std::optional<std::wstring> current_file_;
    std::shared_ptr<OpenedCompany> open_;
    // The number for the next key, raised on each successful open.
    int next_key_ = 1;
};

}  // namespace

// Each call makes an independent application with no company open and BeginApplication not yet
// called.
ComPtr<ServedObject> CreateApplication() {
    return MakeObject<Application>();
}

}  // namespace standin
