#pragma once

#include <QString>

// Shared helpers of the web reports.
namespace ReportGlobals {

// The whole text of the web report template "ReportTemplate.htm" or the style sheet
// "MasterStyles.css": the older application's file of that name in the folder
// "Quorvant Files" of the user's preferences folder when there is one, else the built-in
// resource (the empty text while there is none). Any other name gives the empty text. A
// file that cannot be read is reported and gives the empty text.
QString GetTemplate(const QString& name);

// The folder in which the older application kept its templates.
QString OldTemplateFolder();

} // namespace ReportGlobals
