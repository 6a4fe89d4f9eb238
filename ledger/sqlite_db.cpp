#include "ledger/sqlite_db.h"

namespace orv::ledger {

Database::Database(const std::string& path, int flags, std::string name) : name_(std::move(name)) {
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &db,
                                     flags | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOMUTEX, nullptr);
    db_.reset(db);
    if (code != SQLITE_OK) {
        fail(code, "open");
    }
}

void Database::execute(const char* sql) {
    const int code = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        fail(code, "read or write");
    }
}

void Database::setBusyTimeout(int milliseconds) {
    busyMilliseconds_ = milliseconds;
    sqlite3_busy_timeout(db_.get(), milliseconds);
}

void Database::fail(int code, std::string_view doing) const {
    const std::string file = "the campaign " + name_;
    const std::string detail = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code);
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            throw LedgerError(kSystemFailure, file + " is in use by another program (waited " +
                                                  std::to_string(busyMilliseconds_ / 1000) +
                                                  " seconds); nothing was changed");
        case SQLITE_FULL:
            throw LedgerError(kSystemFailure, "the disk is full: " + file + " was not changed");
        case SQLITE_READONLY:
            throw LedgerError(kSystemFailure, file + " cannot be written (" + detail + ")");
        case SQLITE_NOTADB:
            throw BadInput(name_ + " is not a campaign file (not an SQLite database)");
        case SQLITE_CORRUPT:
            throw BadInput(file + " is damaged (" + detail + ")");
        case SQLITE_IOERR:
            // errno by then may be another call's: SQLite's own words only.
            throw LedgerError(kSystemFailure, file + " could not be written or read (" + detail +
                                                  "); nothing was changed");
        case SQLITE_CANTOPEN:
            throw BadInput("cannot open " + file + " (" + detail + ")");
        default:
            throw LedgerError(kSystemFailure,
                              "cannot " + std::string(doing) + " " + file + " (" + detail + ")");
    }
}

Statement::Statement(const Database& db, std::string_view sql) : db_(db) {
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v2(db.handle(), sql.data(), static_cast<int>(sql.size()),
                                        &statement, nullptr);
    statement_.reset(statement);
    if (code != SQLITE_OK) {
        db.fail(code, "read");
    }
}

Statement& Statement::bind(int index, long long value) {
    sqlite3_bind_int64(statement_.get(), index, value);
    return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
    sqlite3_bind_text(statement_.get(), index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::bind(int index, double value) {
    sqlite3_bind_double(statement_.get(), index, value);
    return *this;
}

Statement& Statement::bindNull(int index) {
    sqlite3_bind_null(statement_.get(), index);
    return *this;
}

Statement& Statement::bind(int index, const std::optional<long long>& value) {
    return value ? bind(index, *value) : bindNull(index);
}

bool Statement::step() {
    const int code = sqlite3_step(statement_.get());
    if (code == SQLITE_ROW) {
        return true;
    }
    if (code == SQLITE_DONE) {
        return false;
    }
    db_.fail(code, "read or write");
}

void Statement::run() {
    while (step()) {
    }
}

void Statement::reset() {
    sqlite3_reset(statement_.get());
    sqlite3_clear_bindings(statement_.get());
}

long long Statement::integer(int column) const {
    return sqlite3_column_int64(statement_.get(), column);
}

double Statement::real(int column) const {
    return sqlite3_column_double(statement_.get(), column);
}

std::string Statement::text(int column) const {
    const unsigned char* text = sqlite3_column_text(statement_.get(), column);
    const int bytes = sqlite3_column_bytes(statement_.get(), column);
    return text == nullptr
               ? std::string()
               : std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes));
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(statement_.get(), column) == SQLITE_NULL;
}

std::optional<long long> Statement::optionalInteger(int column) const {
    if (isNull(column)) {
        return std::nullopt;
    }
    return integer(column);
}

long long Statement::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_.handle());
}

Transaction::Transaction(Database& db, Kind kind) : db_(db) {
    db_.execute(kind == Kind::write ? "BEGIN IMMEDIATE" : "BEGIN");
}

Transaction::~Transaction() {
    if (open_) {
        sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void Transaction::commit() {
    db_.execute("COMMIT");
    open_ = false;
}

}  // namespace orv::ledger
