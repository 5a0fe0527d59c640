#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Database;

// The tab- or comma-delimited text that the import pages read, and its insertion into one table
// of a team database, without any window or message box: the page shows what the results say.
//
// A line is cut at every delimiter (no quoting); field i of every line belongs to text column i.
// Empty lines carry no row. Wizard texts (made from other team files) carry TAB, CR, LF and
// backslash inside values as "\t", "\r", "\n" and "\\", so that a value never splits a field.
namespace DelimitedTextImport {

extern const QString kNoTarget;      // "Must select at least one field to import"
extern const QString kErrorPrefix;   // "Error occurred: "
extern const QString kRecordsSuffix; // " records inserted."

struct Format {
    QChar delimiter = QChar(9);
    bool hasHeader = true;
    bool escapedValues = false; // a wizard text
};

// One row of the mapping list: a text column, a sample value and the target column (empty: the
// column is not imported).
struct MappingRow {
    QString column;
    QString sample;
    QString target;
};

// The lines of a text: they end at CR, LF or CR LF; empty lines are kept, so that positions are
// those of the text.
QStringList SplitLines(const QString& text);
// The fields of a line; an empty line has none.
QStringList SplitFields(const QString& line, QChar delimiter);
// The value a wizard text stores and back.
QString EscapeValue(const QString& value);
QString UnescapeValue(const QString& stored);
// A decimal numeral as a whole: optional sign, digits with an optional decimal point, optional
// exponent.
bool IsNumber(const QString& value);
// An integer numeral as a whole (optional sign, digits) that fits 64 bits.
bool IsInteger(const QString& value, qint64* number = nullptr);

// The names auto-assignment compares with: the table's columns, without its primary key unless
// asked for. Empty for a table that does not exist.
QStringList AutoAssignNames(Database& db, const QString& table, bool includePrimaryKey);

// The mapping list of a text's lines. With a header, the first non-empty line names the columns
// and the non-empty line at sampleLine (counted among the non-empty lines) gives the samples;
// when there is no such line, the samples are empty, or, with headerNeedsSample (a text held in
// memory), the text is taken as one without header. Without a header the columns are
// "Column 1", "Column 2", ... and the first line gives the samples. A column whose name (or,
// without header, whose first value) is one of autoNames, letter case ignored, gets that text
// as its target.
QList<MappingRow> BuildMapping(const QStringList& lines, const Format& format, int sampleLine,
                               const QStringList& autoNames, bool headerNeedsSample);

// The mapping list of a text held in memory (pasted, or a wizard text), as the import pages load
// it: CR LF and LF count as CR; with autoAssign the target table's columns are compared, its
// primary key only when includePrimaryKey is set; the header needs its sample line.
QList<MappingRow> MapText(Database& db, const QString& text, const QString& table,
                          const Format& format, bool autoAssign, bool includePrimaryKey,
                          int sampleLine);
// The target column of each mapping row, in order.
QStringList Targets(const QList<MappingRow>& rows);

struct ImportOptions {
    Format format;
    // Whole fields "True" and "False" (any letter case) bound to a column that is not a text
    // column become 1 and 0.
    bool convertBooleans = false;
    // A Stats line with PlayerID and GameID replaces the rows of that player and game; the IDs
    // carry over from line to line until a line sets them again. Only integer IDs delete.
    bool replaceStatsRows = false;
    // Called after every inserted row with the count so far.
    std::function<void(int)> progress;
};

struct ImportResult {
    enum class Status { Imported, NoTarget, Failed };
    Status status = Status::Imported;
    int inserted = 0;
    int errorLine = 0; // the rejected line, from 1; 0 when no line was rejected
    QString message;   // kNoTarget, or kErrorPrefix and the database's message
    bool ok() const { return status == Status::Imported; }
};

// Inserts every non-empty line (the header left out) as one row of table, field i going to
// targets[i] when that is not empty. Values are bound: text for text columns, numbers only when
// the whole field is one; targets are matched with the table's columns and written as their
// quoted names. Stops at the first rejected line; the rows before it stay, inside whatever
// transaction the caller holds.
ImportResult ImportLines(Database& db, const QString& table, const QStringList& targets,
                         const QStringList& lines, const ImportOptions& options);

// Reads a whole text file as UTF-8; false when it cannot be read: not a regular file, not
// readable, or larger than the largest file read, which *tooLarge (when given) then names.
bool ReadTextFile(const QString& path, QString& text, QString* tooLarge = nullptr);

} // namespace DelimitedTextImport
