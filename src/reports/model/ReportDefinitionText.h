#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Database;

// The report definition text in which reports leave and enter a team file (export, import and
// the default reports): report blocks each ended by "<!report#>", the rows of a block separated
// by "<!line#>", the values of a row by "<!field#>". A block is a "List" row (the Lists columns
// but ID) followed by its "ListField" rows (the ListFields columns but ID), each row its tag and
// then its values.
namespace ReportDefinitionText {

extern const QString kReportEnd;      // "<!report#>"
extern const QString kLineSeparator;  // "<!line#>"
extern const QString kFieldSeparator; // "<!field#>"

// The message of a block that is not a report definition.
extern const QString kIncorrectFormat;

// One report of a definition text: the values of its List row and of its ListField rows, in
// text order, tags left off.
struct ReportBlock {
    int number = 0; // from 1, in text order
    QStringList listValues;
    QList<QStringList> fieldValues;
};

struct ParsedReports {
    int blockCount = 0;        // the number of "<!report#>" in the text
    QList<ReportBlock> blocks; // the chosen blocks that hold a report, in text order
    QString error;             // kIncorrectFormat when a chosen block is malformed, else empty
};

// The parsing core of the import. The selection names the blocks to read, as ",1,4,"; an empty
// selection reads them all. Whatever follows the last "<!report#>" is no block; empty rows are
// passed over. A chosen block whose rows are not one "List" row followed by "ListField" rows
// makes the whole text malformed.
ParsedReports ParseReports(const QString& text, const QString& selection);

// One report block, without its "<!report#>": the report's List row, "<!line#>", and its
// ListField rows in ascending row number, values joined by the separator.
QString GetReportAsText(Database& db, const QString& reportID, const QString& separator);
// The export text of several reports: each block followed by "<!report#>", in the given order.
QString GetReportsAsText(Database& db, const QStringList& reportIDs);

// Adds the chosen reports of a definition text to the database as new reports, as one unit of
// work (part of the caller's DatabaseTransaction when one is open): every report gets a new ID and
// its fields point at it. A malformed text shows kIncorrectFormat and changes nothing; a failed
// insert shows the database error and rolls the whole import back. Returns true when the import ran
// to its end (also when the selection named no block), the moment for the reports page to reload
// its list and mark the window changed; false for a text without any "<!report#>" and after a
// failure.
bool ImportReport(Database& db, const QString& text, const QString& selection);

} // namespace ReportDefinitionText
