#include "db/WebLinks.h"

#include "db/Globals.h"
#include "keyvalue/FileClass.h"

namespace WebLinks {

namespace {

QString join(QString base, const QString& path)
{
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + path;
}

} // namespace

QString ProductSite()
{
    return Globals::SystemPrefs().GetString(QStringLiteral("Web Address Product"),
                                            QStringLiteral("https://www.quorvant.com"));
}

QString MakerSite()
{
    return Globals::SystemPrefs().GetString(QStringLiteral("Web Address Maker"),
                                            QStringLiteral("https://software.quorvant.com"));
}

QString ProductPage(const QString& path)
{
    return join(ProductSite(), path);
}

QString MakerPage(const QString& path)
{
    return join(MakerSite(), path);
}

} // namespace WebLinks
