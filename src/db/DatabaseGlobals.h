#pragma once

#include "platform/Database.h"

#include <QString>
#include <memory>

class QComboBox;
class QWidget;
class Listbox;

// The team database layer: copying a team file into memory and back, the variables settings
// table, SQL execution and text, schema inspection and table rebuilds.
namespace DatabaseGlobals {

// The key of team files: the preference "Team File Key" when set, else the resource
// "teamfile.key".
QString TeamFileKey();
// Where the key comes from besides the resource; the preference file installs one.
void SetTeamFileKeySource(QString (*source)());

// --- Team file container ---
// A new in-memory database holding every table and index of the file diskDb is connected to;
// no database when the copy fails. Shows nothing.
std::unique_ptr<Database> CopyToMemory(Database& diskDb);
// Writes the in-memory database into the file, under the team file key when encrypt is true.
// The previous file is replaced only once the new one is complete. Reports its failures.
bool CopyToDisk(Database& memDb, const QString& file, bool encrypt);

// --- variables ---
QString GetVariable(Database& db, const QString& name, const QString& defaultValue);
qint64 GetVariableInt(Database& db, const QString& name, qint64 defaultValue);
bool GetVariableBool(Database& db, const QString& name, bool defaultValue);
void GetVariableWindow(Database& db, const QString& name, QWidget* w);
void SetVariable(Database& db, const QString& name, const QString& value);
void SetVariableInt(Database& db, const QString& name, qint64 value);
void SetVariableBool(Database& db, const QString& name, bool value);
void SetVariableWindow(Database& db, const QString& name, QWidget* w);
void DeleteVariable(Database& db, const QString& name);

// The integer a stored text reads as: its leading number cut toward zero, else 0.
qint64 TextToInteger(const QString& s);

// --- SQL execution and text ---
// Runs one statement; a failure shows the database error and, when asked, rolls back.
// Returns whether the statement succeeded.
bool ExecuteSQL(Database& db, const QString& sql, bool rollbackOnError);
void DisplayDatabaseError(Database& db, bool rollback);
QString EscapeSQLData(const QString& s);
QString EscapeSqlString(const QString& s);
QString ConvertToBooleanSQLData(const QString& s);
bool ValidSQLDate(const QString& s);
bool FormatIsNumber(const QString& format);

// --- Schema inspection ---
QString GetTableColumnNames(Database& db, const QString& table, bool includePrimaryKey);
QString GetTableColumnDefinitions(Database& db, const QString& table, bool withDefaults);
QString GetTableColumnPlistTypes(Database& db, const QString& table, bool includePrimaryKey);
QString FieldTypeValueToString(int code);
QString FieldTypeDefaultToString(int code);
QString FieldTypeValueToPlistString(int code);

// --- Table rebuilds ---
void RecreateTable(Database& db, const QString& table);
void RenameColumn(Database& db, const QString& table, const QString& oldName,
                  const QString& newName);
void ChangeColumnsToNotNull(Database& db, const QString& table);

// --- Column additions with list fields ---
// Each adds a column to a table together with a column of a grid list, as one unit of work
// (part of the caller's when one is open). A column of that name already there is left
// alone: nothing is changed and true is returned. A failure is shown and rolled back.
// An integer Stats column, 0 in every row and by default, hidden on each of the lists
// (comma list) at the order that goes with it (comma list of the same length).
bool AddStatColumn(Database& db, const QString& name, const QString& heading,
                   const QString& listIDs, const QString& orders);
// A text column, NOT NULL with the empty text as default, hidden on one list.
bool AddVarCharColumnToTable(Database& db, const QString& name, const QString& heading,
                             const QString& listID, const QString& order, const QString& table);

// --- Delimited text ---
QString ToDelimitedText(RecordSet& rs, const QString& fieldSeparator,
                        const QString& lineSeparator, bool withHeader, const QString& tag);

// --- Listboxes and popup menus from record sets ---
// Each empties the control first and leaves the record set at its end, open.
// One column per field headed by its name, one row per record; boolean fields become
// check-box columns holding the value as the check mark.
void PopulateList(Listbox& lb, RecordSet& rs);
// Two columns, "Name" and "Type", from the field-schema record set of one table: every column
// that is not the primary key and is of a listed kind ("Num", "String", "Date", "Bool").
void PopulateListFromSchema(Listbox& lb, RecordSet& schema);
// One item per record with field 1 as its text; with exactly two fields, field 2's text is the
// item's tag (its item data).
void PopulatePopupMenu(QComboBox& menu, RecordSet& rs);

} // namespace DatabaseGlobals
