#pragma once

class Database;

// One unit of work on a database: several changes that are kept together or not at all.
//
// The outermost scope begins a transaction when none is open and owns only what it began; a
// scope opened while a transaction is open marks its place with a savepoint. While any scope
// is alive, Database::Commit() and "commit"/"end" statements run by helpers are deferred (they
// succeed and do nothing), so a helper that commits on its own behaves as before when called
// alone and becomes part of its caller's unit when called inside one.
//
// Commit() ends the scope's part: the owner commits the transaction, a nested scope releases
// its savepoint. A scope destroyed without Commit() rolls its part back. A rollback requested
// inside the unit (Database::Rollback(), a "rollback" statement, DisplayDatabaseError with its
// rollback flag) rolls back the whole unit: every scope of it then reports Failed() and its
// Commit() returns false.
class DatabaseTransaction {
public:
    explicit DatabaseTransaction(Database& db);
    ~DatabaseTransaction();
    DatabaseTransaction(const DatabaseTransaction&) = delete;
    DatabaseTransaction& operator=(const DatabaseTransaction&) = delete;

    // True when the changes were committed (or, for a nested scope, kept for its unit).
    bool Commit();
    // Rolls the scope's part back now; the scope is ended.
    void Rollback();
    // Whether the unit was rolled back while this scope was alive.
    bool Failed() const;
    // Whether the scope began the transaction itself.
    bool OwnsTransaction() const { return owner_; }

private:
    void end(bool commit);

    Database& db_;
    bool owner_ = false;
    bool ended_ = false;
    bool begun_ = false;
    int generation_ = 0;
    int savepoint_ = 0;
};
