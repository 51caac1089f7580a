#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <memory>
#include <string>

#include "automation/object.h"

namespace rss::bench {

// A small in-process host: the company object's DAL's Connection, whose Execute runs the piece on
// one SQLite connection and fails with SQLite's message. Without a database Execute only counts.
class SqliteHost {
public:
    // Opens the database file; an empty path gives the host without a database.
    explicit SqliteHost(const std::string& database_path);
    SqliteHost(const SqliteHost&) = delete;
    SqliteHost& operator=(const SqliteHost&) = delete;
    ~SqliteHost();

    ObjectRef company() const { return company_; }
    std::size_t executed() const;

private:
    sqlite3* database_ = nullptr;
    std::shared_ptr<Object> connection_;
    ObjectRef company_;
};

}  // namespace rss::bench
