/*
 * Builds an in-process automation object graph over an optional SQLite database: a company object
 * whose DAL property gives an object whose Connection property gives the connection. The
 * connection accepts only an Execute call with one argument, counts it, and, when a database is
 * open, runs the argument as SQL through sqlite3_exec. An SQL error becomes a Failure carrying
 * SQLite's message. The host owns the database handle and the graph, and executed() reads the
 * count back from the connection.
 */
#include "sqlite_host.h"

#include <stdexcept>
#include <utility>

#include "automation/failure.h"

namespace rss::bench {

namespace {

// What an automation server answers for a member it does not have.
Failure UnknownName() {
    return Failure(0x80020006, u"Unknown name.");
}

// An object with one property that gives another object.
class Holder final : public Object {
public:
    Holder(TextView property, std::shared_ptr<Object> value)
        : property_(property), value_(std::move(value)) {}

    Value Invoke(TextView member, Invocation invocation, std::span<Argument>) override {
        // Any other member name, or a call or put of the property, is refused with the same
        // failure an unknown name gets.
        if (member != property_ || invocation != Invocation::kGet) {
            throw UnknownName();
        }
        return Value(value_);
    }

private:
    TextView property_;
    std::shared_ptr<Object> value_;
};

class Connection final : public Object {
public:
    explicit Connection(sqlite3* database) : database_(database) {}

    Value Invoke(TextView member, Invocation invocation, std::span<Argument> arguments) override {
        // A get, a wrong name or any other argument count is refused before counting, so
        // executed() counts only well-formed Execute calls.
        if (member != u"Execute" || invocation != Invocation::kCall || arguments.size() != 1) {
            throw UnknownName();
        }
        // Counted before the database check, so a host without a database still reports how many
        // statements were sent.
        ++executed_;
        if (database_ == nullptr) {
            return {};
        }
        const std::string sql = ToUtf8(arguments[0].value().ToText());
        char* message = nullptr;
        if (sqlite3_exec(database_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            // sqlite3_exec's own message is preferred over the connection's; it is copied before
            // sqlite3_free releases it.
            Text description = FromUtf8(message != nullptr ? message : sqlite3_errmsg(database_));
            sqlite3_free(message);
            // E_FAIL, as a provider reports a statement that failed.
            throw Failure(0x80004005, std::move(description));
        }
        return {};
    }

    std::size_t executed() const { return executed_; }

private:
    sqlite3* database_;
    std::size_t executed_ = 0;
};

}  // namespace

SqliteHost::SqliteHost(const std::string& database_path) {
    // With an empty path no open is attempted and database_ stays null, so Execute only counts.
    if (!database_path.empty() &&
        sqlite3_open_v2(database_path.c_str(), &database_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a handle even when it fails; its message is read first,
        // then the handle is closed.
        const std::string message = sqlite3_errmsg(database_);
        sqlite3_close(database_);
        throw std::runtime_error("cannot open " + database_path + ": " + message);
    }
    connection_ = std::make_shared<Connection>(database_);
    auto dal = std::make_shared<Holder>(u"Connection", connection_);
    company_ = ObjectRef(std::make_shared<Holder>(u"DAL", dal));
}

SqliteHost::~SqliteHost() {
    // The host's references to the objects that hold the raw sqlite3 pointer are dropped before
    // the handle is closed.
    company_.Reset();
    connection_.reset();
    sqlite3_close(database_);
}

std::size_t SqliteHost::executed() const {
    // The constructor always makes connection_ a Connection, so this downcast matches the object.
    return static_cast<const Connection&>(*connection_).executed();
}

}  // namespace rss::bench
