#include "web/ReportGlobals.h"

#include "web/WebTemplates.h"

namespace ReportGlobals {

QString GetTemplate(const QString& name)
{
    // The web pages read the same texts; the rule of where they come from lives there.
    return WebTemplates::GetTemplate(name);
}

} // namespace ReportGlobals
