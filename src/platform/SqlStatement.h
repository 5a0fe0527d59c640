#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement, finalized when it goes out of scope: the only place that prepares,
// binds and steps statements, for the database and its record sets alike.
class SqlStatement {
public:
    SqlStatement() = default;
    ~SqlStatement();
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement& operator=(SqlStatement&& other) noexcept;
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    // Prepares the first statement of the text; the engine's result code. tail, when given,
    // receives what follows that statement.
    int Prepare(sqlite3* db, const QByteArray& sql, QByteArray* tail = nullptr);
    // Binds values to parameters first, first + 1, ... by their type.
    int Bind(const QList<QVariant>& values, int first = 1);
    int Bind(int index, const QVariant& value);
    int ParameterCount() const;
    int Step();
    void Finalize();

    int ColumnCount() const;
    // The value of a column of the current row: integer, double, blob, text or null.
    QVariant Value(int column) const;
    // Its text as the engine converts it, without a QVariant in between.
    QString Text(int column) const;
    bool IsNull(int column) const;
    // The value read the way DatabaseField reads it (StringValue, DoubleValue, BooleanValue),
    // straight from the statement.
    QString StringValue(int column) const;
    double DoubleValue(int column) const;
    bool BooleanValue(int column) const;

    sqlite3_stmt* Handle() const { return st_; }
    explicit operator bool() const { return st_ != nullptr; }

private:
    sqlite3_stmt* st_ = nullptr;
};
