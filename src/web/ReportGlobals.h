#pragma once

#include <QString>

// Shared helpers of the web reports.
namespace ReportGlobals {

// The whole text of the web report template "ReportTemplate.htm" or the style sheet
// "MasterStyles.css": the older application's copy in the folder "Quorvant Files" of the
// user's preferences folder when there is one, else the built-in resource; any other name
// gives the empty text. A copy that cannot be read is reported and gives the empty text.
QString GetTemplate(const QString& name);

} // namespace ReportGlobals
