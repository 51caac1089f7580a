#include "ado/ado_connection.h"

#include <optional>

#include "ado/find_setting.h"
#include "app/connection_string.h"
#include "common/odbc.h"
#include "common/secrets.h"
#include "common/sql_servers.h"
#include "windows/equals_ignoring_case.h"
#include "windows/wide_text.h"

namespace standin {
namespace {

constexpr wchar_t kServer[] = L"ado";
constexpr wchar_t kSource[] = L"ADODB.Connection";

constexpr HRESULT kErrObjectClosed = static_cast<HRESULT>(0x800A0E78);
constexpr HRESULT kErrObjectOpen = static_cast<HRESULT>(0x800A0E79);
constexpr HRESULT kErrProviderNotFound = static_cast<HRESULT>(0x800A0E7A);
constexpr HRESULT kErrLoginFailed = static_cast<HRESULT>(0x80040E4D);
constexpr HRESULT kErrCommandFailed = static_cast<HRESULT>(0x80040E14);
constexpr HRESULT kErrProviderFailure = E_FAIL;

// ADO's defaults for a new connection.
constexpr LONG kDefaultConnectionTimeout = 15;
constexpr LONG kDefaultCommandTimeout = 30;

class AdoConnection final : public ServedObject {
public:
    AdoConnection() : ServedObject(kServer, L"Connection", kSource) {}

protected:
    enum : DISPID {
        kState = 1,
        kClose,
        kMode,
        kConnectionTimeout,
        kCommandTimeout,
        kConnectionString,
        kOpen,
        kExecute
    };

    std::span<const MemberInfo> Members() const override {
        static constexpr MemberInfo kMembers[] = {
            {L"State", kState, MemberKind::kReadOnly},
            {L"Close", kClose, MemberKind::kMethod},
            {L"Mode", kMode, MemberKind::kReadWrite},
            {L"ConnectionTimeout", kConnectionTimeout, MemberKind::kReadWrite},
            {L"CommandTimeout", kCommandTimeout, MemberKind::kReadWrite},
            {L"ConnectionString", kConnectionString, MemberKind::kReadWrite},
            {L"Open", kOpen, MemberKind::kMethod},
            {L"Execute", kExecute, MemberKind::kMethod}};
        return kMembers;
    }

    bool AnswersInterface(REFIID iid) const override { return iid == kAdoConnectionInterfaceId; }

    ScopedVariant Run(DISPID id, Call& call) override {
        const bool is_put = (call.Flags() & DISPATCH_PROPERTYPUT) != 0;
        switch (id) {
            case kState:
                call.ExpectCount(0, 0);
                return Int32Variant(database_ ? 1 : 0);
            case kClose:
                call.ExpectCount(0, 0);
                RequireOpen();
                database_.reset();
                return {};
            case kMode:
                return Setting(call, is_put, mode_, true);
            case kConnectionTimeout:
                return Setting(call, is_put, connection_timeout_, true);
            case kCommandTimeout:
                return Setting(call, is_put, command_timeout_, false);
            case kConnectionString:
                call.ExpectCount(is_put ? 1 : 0, is_put ? 1 : 0);
                if (!is_put) {
                    return TextVariant(connection_string_);
                }
                RequireClosed();
                connection_string_ = call.Text(0);
                return {};
            case kOpen:
                return Open(call);
            default:
                return Execute(call);
        }
    }

private:
    void RequireOpen() const {
        if (!database_) {
            throw DispatchError(kErrObjectClosed, L"Operation is not allowed when the object is closed.");
        }
    }

    void RequireClosed() const {
        if (database_) {
            throw DispatchError(kErrObjectOpen, L"Operation is not allowed when the object is open.");
        }
    }

    ScopedVariant Setting(Call& call, bool is_put, LONG& setting, bool only_while_closed) {
        call.ExpectCount(is_put ? 1 : 0, is_put ? 1 : 0);
        if (!is_put) {
            return Int32Variant(setting);
        }
        const LONG value = call.Integer(0);
        if (only_while_closed) {
            RequireClosed();
        }
        setting = value;
        return {};
    }

    // Open(ConnectionString, UserID, Password, Options): the arguments, when given, take the place of the
    // property and of the string's "User ID" and "Password".
    ScopedVariant Open(Call& call) {
        call.ExpectCount(0, 4);
        const std::wstring text = call.IsMissing(0) ? connection_string_ : call.Text(0);
        const std::optional<std::wstring> user_argument =
            call.IsMissing(1) ? std::nullopt : std::optional(call.Text(1));
        const std::optional<std::wstring> password_argument =
            call.IsMissing(2) ? std::nullopt : std::optional(call.Text(2));
        if (password_argument) {
            call.SetArgumentNote(2, L"not checked");
        }
        RequireClosed();
        const auto settings = rss::ParseConnectionString(rss::win::FromWide(text));
        if (!settings) {
            throw DispatchError(kErrProviderFailure, L"The connection string is not in the OLE DB form.");
        }
        const std::wstring provider = FindSetting(*settings, L"Provider").value_or(L"");
        if (!rss::win::EqualsIgnoringCase(provider, L"SQLOLEDB") &&
            !rss::win::EqualsIgnoringCase(provider, L"SQLOLEDB.1")) {
            throw DispatchError(kErrProviderNotFound,
                                L"Provider cannot be found. It may not be properly installed.");
        }
        const std::wstring server = FindSetting(*settings, L"Data Source").value_or(L"");
        const std::wstring catalog = FindSetting(*settings, L"Initial Catalog").value_or(L"");
        const std::wstring user = user_argument && !user_argument->empty()
                                      ? *user_argument
                                      : FindSetting(*settings, L"User ID").value_or(L"");
        const std::wstring password =
            password_argument ? *password_argument : FindSetting(*settings, L"Password").value_or(L"");

        const auto server_database = SqlServerConnectionString(server);
        if (!server_database) {
            throw DispatchError(
                kErrProviderFailure,
                L"[DBNETLIB][ConnectionOpen (Connect()).]SQL Server does not exist or access denied.");
        }
        const auto login = SqlServerLoginHash(server, user);
        const bool password_matches = login && PasswordMatches(*login, password);
        if (password_argument && login) {
            call.SetArgumentNote(2, password_matches ? L"matched" : L"did not match");
        }
        if (!password_matches) {
            throw DispatchError(kErrLoginFailed, L"Login failed for user '" + user + L"'.");
        }
        try {
            database_ = OdbcConnection::Connect(SqlServerDatabase(*server_database, catalog));
        } catch (const OdbcFailure&) {
            throw DispatchError(kErrProviderFailure, L"Cannot open database \"" + catalog +
                                                         L"\" requested by the login. The login failed.");
        }
        connection_string_ = text;
        return {};
    }

    // Execute(CommandText, RecordsAffected, Options): runs one statement; no recordset is handed back.
    ScopedVariant Execute(Call& call) {
        call.ExpectCount(1, 3);
        const std::wstring sql = call.Text(0);
        RequireOpen();
        if (sql.empty()) {
            throw DispatchError(kErrNoCommandText, kNoCommandText);
        }
        try {
            const long long rows = database_->Execute(sql);
            if (!call.IsMissing(1)) {
                call.SetReferencedInteger(1, static_cast<LONG>(rows));
            }
        } catch (const OdbcFailure& failure) {
            throw DispatchError(kErrCommandFailed, failure.Message());
        }
        return {};
    }

    std::optional<OdbcConnection> database_;
    std::wstring connection_string_;
    LONG mode_ = 0;
    LONG connection_timeout_ = kDefaultConnectionTimeout;
    LONG command_timeout_ = kDefaultCommandTimeout;
};

}  // namespace

ComPtr<ServedObject> CreateAdoConnection() {
    return MakeObject<AdoConnection>();
}

}  // namespace standin
