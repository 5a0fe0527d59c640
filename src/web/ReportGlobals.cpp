#include "web/ReportGlobals.h"

#include "db/Globals.h"
#include "platform/ResourceFiles.h"
#include "platform/UIServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace ReportGlobals {

namespace {

QString failed()
{
    UIServices::Get().MsgBox(QStringLiteral("ERROR: Problem occured in GetTemplate method."));
    return QString(QLatin1String(""));
}

} // namespace

QString OldTemplateFolder()
{
    const QString prefs = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return prefs.isEmpty() ? QString() : QDir(prefs).filePath(QStringLiteral("Quorvant Files"));
}

QString GetTemplate(const QString& name)
{
    const QString folder = OldTemplateFolder();
    if (folder.isEmpty())
        return failed();
    const QFileInfo old(QDir(folder).filePath(name));
    if (!name.isEmpty() && old.exists()) {
        QFile f(old.filePath());
        if (!old.isFile() || !f.open(QIODevice::ReadOnly))
            return failed();
        const QByteArray bytes = f.readAll();
        if (f.error() != QFileDevice::NoError)
            return failed();
        return QString::fromUtf8(bytes);
    }
    if (Globals::SameText(name, QStringLiteral("ReportTemplate.htm")) ||
        Globals::SameText(name, QStringLiteral("MasterStyles.css"))) {
        const QString text =
            ResourceFiles::ReadText(Globals::SameText(name, QStringLiteral("MasterStyles.css"))
                                        ? QStringLiteral("MasterStyles.css")
                                        : QStringLiteral("ReportTemplate.htm"));
        return text.isNull() ? QString(QLatin1String("")) : text;
    }
    return QString(QLatin1String(""));
}

} // namespace ReportGlobals
