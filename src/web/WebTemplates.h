#pragma once

#include <QString>

class Database;

// The texts web pages are made from: the built-in resources, read once per run and kept, and
// the team file's own template and style sheet, which stand in for them when present.
namespace WebTemplates {

inline const QString kTemplate = QStringLiteral("ReportTemplate.htm");
inline const QString kStyleSheet = QStringLiteral("MasterStyles.css");
inline const QString kSortScript = QStringLiteral("SortTable.js");
inline const QString kSamplePage = QStringLiteral("SampleReport.html");
inline const QString kThemes = QStringLiteral("css themes.txt");

// The whole text of a built-in resource; the empty text when it is missing.
QString BuiltIn(const QString& name);

// The team file's "ReportTemplate.htm" and "MasterStyles.css", or the built-in text of that
// name when the file has none.
QString StoredTemplate(Database& db);
QString StoredStyleSheet(Database& db);

// The folder in which the older application kept its own copies of the template and the style
// sheet: "Quorvant Files" in the user's preferences folder. Empty when there is none.
QString OldTemplateFolder();

struct TemplateRead {
    bool ok = true; // false: the file was there but could not be read, or no folder to look in
    QString text;
};
// The older application's copy of name in folder when it has one (whatever name is), else the
// built-in template or style sheet for those two names (letter case ignored) and the empty text
// for any other name.
TemplateRead ReadOldTemplate(const QString& name, const QString& folder);

// ReadOldTemplate from OldTemplateFolder(); a failure shows "ERROR: Problem occured in
// GetTemplate method." and gives the empty text. Callers that store the result keep what is
// stored when the text is empty.
QString GetTemplate(const QString& name);

} // namespace WebTemplates
