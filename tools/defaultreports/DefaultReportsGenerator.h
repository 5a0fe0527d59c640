#pragma once

#include <QString>

// Writes a sport's default reports resource from a readable definition of its reports. Every
// stored SELECT is what the report SQL builder makes of the report's fields, tested against a
// new team file of the sport, so the resource and the builder cannot disagree.
//
// The definition is TAB-separated, one item a line; empty lines and lines starting with "#"
// are skipped:
//   report <name> <type 0|1|2> <totals yes|no> <sort column> <sort direction> <shown True|False>
//   addon  <one clause of the report's add-ons, in order>
//   field  <heading> <expression> <format> <width> <alignment>
namespace DefaultReportsGenerator {

// The report definition text of the reports, or the empty text with the reason in error.
QString Generate(qint64 sportID, const QString& definition, QString* error);

// The resource the sport's reports go into ("DefaultReportsBaseball.txt") and the definition
// file they come from ("Baseball.reports").
QString ResourceName(qint64 sportID);
QString DefinitionName(qint64 sportID);

} // namespace DefaultReportsGenerator
