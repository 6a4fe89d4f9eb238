// A thin hold on SQLite: the connection, prepared statements with bound
// parameters (text from the referee never becomes part of a statement's
// text), and transactions that roll back unless committed. Every failure
// becomes a LedgerError that says what went wrong in the referee's words.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ledger/ledger_error.h"

namespace orv::ledger {

class Database {
  public:
    // sqlite3_open_v2 with these flags; `name` is the file as the referee
    // named it, for messages.
    Database(const std::string& path, int flags, std::string name);

    sqlite3* handle() const { return db_.get(); }
    const std::string& name() const { return name_; }

    // Runs statements that take no parameters (the schema, pragmas).
    void execute(const char* sql);
    // How long a write waits for another program's write to end.
    void setBusyTimeout(int milliseconds);

    // The failure of the last call as a LedgerError: a locked file and a
    // full disk are the system's (status 1), a file that is not SQLite or
    // is damaged the referee's (status 2).
    [[noreturn]] void fail(int code, std::string_view doing) const;

  private:
    struct Closer {
        void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    };
    std::unique_ptr<sqlite3, Closer> db_;
    std::string name_;
    int busyMilliseconds_ = 0;
};

class Statement {
  public:
    Statement(const Database& db, std::string_view sql);

    // Parameters count from 1, as in SQLite.
    Statement& bind(int index, long long value);
    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, double value);
    Statement& bindNull(int index);
    Statement& bind(int index, const std::optional<long long>& value);

    // Steps once: true when a row is there to read.
    bool step();
    // Steps to the end (a statement that returns no rows).
    void run();
    // Clears the bindings' results, for the next run of the same statement.
    void reset();

    long long integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;
    std::optional<long long> optionalInteger(int column) const;
    // The row id of the row the last run inserted.
    long long lastInsertId() const;

  private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };
    const Database& db_;
    std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};

// BEGIN IMMEDIATE for a command that writes (it waits for another
// program's write to end before it starts, so it never fails half-way for
// a lock), BEGIN for one that only reads (one consistent view). Rolled
// back when it goes out of scope uncommitted.
class Transaction {
  public:
    enum class Kind { read, write };
    Transaction(Database& db, Kind kind);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

  private:
    Database& db_;
    bool open_ = true;
};

}  // namespace orv::ledger
