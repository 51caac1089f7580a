// Makes the benchmark's database and scripts.
//
//   rss_bench_generate database PATH       a SQLite file with the table item of 10^4 rows
//   rss_bench_generate script COUNT PATH   a script of COUNT statements against it
//   rss_bench_generate blocks COUNT PATH   the same with triggers (BEGIN ... END bodies), CASE
//                                          expressions, transactions and GO lines among them
//   rss_bench_generate bytes SIZE PATH     the same statements until the script has SIZE bytes
//   rss_bench_generate line SIZE PATH      one statement on one line of SIZE bytes, its literal
//                                          full of ";"
//   rss_bench_generate comments SIZE PATH  SIZE bytes of "--" comment lines (some holding ";") with a
//                                          line of a lone ";" whenever the next comment would make
//                                          the piece longer than 4 MiB, and one real statement in
//                                          sixteen such pieces
//
// The statements are updates and inserts; one in a hundred fails (a duplicate key or a missing
// table), some carry ";" inside a string literal and some follow a comment holding ";". The same
// arguments always give the same bytes.
//
// The blocks variant is written as SQLite scripts with triggers are, and as the sqlite3 shell reads GO
// lines (as ";"): one statement in a hundred creates a trigger whose body holds two statements and a
// CASE, and a later one drops it; one in ten sets a price by a CASE; one in a thousand begins a
// transaction and a later one commits it; a GO line follows every trigger and one statement in a
// hundred besides.

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr int kRows = 10'000;

class Random {
public:
    std::uint64_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint64_t>(bound)); }

private:
    std::uint64_t state_ = 0x9E3779B97F4A7C15ULL;
};

int MakeDatabase(const char* path) {
    std::remove(path);
    sqlite3* database = nullptr;
    if (sqlite3_open(path, &database) != SQLITE_OK) {
        std::cerr << "cannot create " << path << "\n";
        return 1;
    }
    std::string sql =
        "CREATE TABLE item (id INTEGER PRIMARY KEY, name TEXT NOT NULL, price INTEGER NOT NULL, note TEXT);"
        "BEGIN;";
    for (int id = 1; id <= kRows; ++id) {
        sql += "INSERT INTO item VALUES (" + std::to_string(id) + ", 'Item " + std::to_string(id) + "', " +
               std::to_string(id % 97 + 1) + ", NULL);";
    }
    sql += "COMMIT;";
    char* message = nullptr;
    const int result = sqlite3_exec(database, sql.c_str(), nullptr, nullptr, &message);
    if (result != SQLITE_OK) {
        std::cerr << message << "\n";
    }
    sqlite3_free(message);
    sqlite3_close(database);
    return result == SQLITE_OK ? 0 : 1;
}

class Statements {
public:
    explicit Statements(bool blocks) : blocks_(blocks) {}

    std::string Next() {
        const long long k = ++count_;
        const std::string row = std::to_string(random_.Below(kRows) + 1);
        std::string statement;
        const int comment = random_.Below(100);
        if (comment < 5) {
            statement += "-- price fix; ticket " + std::to_string(k) + "\r\n";
        } else if (comment < 8) {
            statement += "/* reviewed; batch " + std::to_string(k / 1000) + " */ ";
        }
        if (k % 100 == 50) {
            // The one statement in a hundred that fails.
            statement += k % 200 == 50 ? "INSERT INTO item (id, name, price) VALUES (" + row + ", 'Copy', 1);"
                                       : "UPDATE nowhere SET price = 1 WHERE id = " + row + ";";
        } else if (blocks_ && k % 100 == 7) {
            statement += "CREATE TRIGGER item_checked_" + std::to_string(k) +
                         " AFTER UPDATE OF note ON item WHEN NEW.id < 0 BEGIN\r\n"
                         "    UPDATE item SET price = price WHERE id = NEW.id;\r\n"
                         "    SELECT CASE WHEN NEW.price > 1000 THEN RAISE(IGNORE) END;\r\n"
                         "END;";
        } else if (blocks_ && k % 100 == 57) {
            statement += "DROP TRIGGER item_checked_" + std::to_string(k - 50) + ";";
        } else if (blocks_ && k % 1000 == 300) {
            statement += "BEGIN TRANSACTION;";
        } else if (blocks_ && k % 1000 == 310) {
            statement += "COMMIT;";
        } else {
            const int kind = random_.Below(100);
            if (blocks_ && kind < 10) {
                statement +=
                    "UPDATE item SET price = CASE WHEN price > 50 THEN price - 1 ELSE price + 1 END "
                    "WHERE id = " +
                    row + ";";
            } else if (kind < 60) {
                statement += "UPDATE item SET price = price + 1 WHERE id = " + row + ";";
            } else if (kind < 78) {
                statement += "UPDATE item SET note = 'checked; batch " + std::to_string(k) +
                             "' WHERE id = " + row + ";";
            } else {
                statement += "INSERT INTO item (id, name, price) VALUES (" + std::to_string(kRows + k) +
                             ", 'New item " + std::to_string(k) + "', " + std::to_string(random_.Below(500)) +
                             ");";
            }
        }
        statement += "\r\n";
        // A trigger ends its batch, as SQL Server's tools want a routine to.
        if (blocks_ && (k % 100 == 7 || k % 100 == 99)) {
            statement += "GO\r\n";
        }
        return statement;
    }

private:
    bool blocks_;
    Random random_;
    long long count_ = 0;
};

// Long pieces of comments, cut short by lone ";" lines, so that no piece is longer than kLongestPiece
// bytes (its line break before and the ";" included).
int WriteComments(long long size, const char* path) {
    constexpr long long kLongestPiece = 4LL << 20;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    Random random;
    long long written = 0;
    long long piece = 0;
    long long pieces = 0;
    bool statement_due = true;
    std::string line;
    const auto write = [&](const std::string& text) {
        out << text;
        written += static_cast<long long>(text.size());
        piece += static_cast<long long>(text.size());
    };
    while (written < size) {
        if (statement_due) {
            statement_due = false;
            write("UPDATE item SET price = price + 1 WHERE id = " + std::to_string(random.Below(kRows) + 1) +
                  ";\r\n");
            piece = 2;
        }
        line = "-- " + std::to_string(written) +
               (random.Below(10) == 0 ? ": checked; reviewed" : ": checked") +
               std::string(static_cast<std::size_t>(random.Below(60)), '.') + "\r\n";
        if (piece + static_cast<long long>(line.size()) + 1 > kLongestPiece) {
            write(";\r\n");
            piece = 2;
            statement_due = ++pieces % 16 == 0;
            continue;
        }
        write(line);
    }
    out << ";\r\n";
    out.close();
    return out ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "database" && argc == 3) {
        return MakeDatabase(argv[2]);
    }
    if ((what == "script" || what == "blocks" || what == "bytes") && argc == 4) {
        const long long limit = std::atoll(argv[2]);
        std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
        Statements statements(what == "blocks");
        long long written = 0;
        for (long long count = 0; what == "bytes" ? written < limit : count < limit; ++count) {
            const std::string statement = statements.Next();
            out << statement;
            written += static_cast<long long>(statement.size());
        }
        out.close();
        return out ? 0 : 1;
    }
    if (what == "line" && argc == 4) {
        const std::string head = "INSERT INTO item (id, name, price) VALUES (20000001, '";
        const std::string tail = "', 1)";
        const long long size = std::atoll(argv[2]);
        std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
        out << head;
        constexpr std::string_view kValue = "ab;c ";
        for (long long written = 0; written < size - static_cast<long long>(head.size() + tail.size());
             written += static_cast<long long>(kValue.size())) {
            out << kValue;
        }
        out << tail;
        out.close();
        return out ? 0 : 1;
    }
    if (what == "comments" && argc == 4) {
        return WriteComments(std::atoll(argv[2]), argv[3]);
    }
    std::cerr << "usage: " << argv[0]
              << " database PATH | script COUNT PATH | blocks COUNT PATH | bytes SIZE PATH | line SIZE PATH"
                 " | comments SIZE PATH\n";
    return 2;
}
