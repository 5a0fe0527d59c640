#include "platform/ResourceFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace ResourceFiles {

QString Path(const QString& name)
{
    QStringList folders;
    const QString app = QCoreApplication::applicationDirPath();
    folders << app + QStringLiteral("/resources") << app + QStringLiteral("/../resources")
            << app + QStringLiteral("/../share/quorvant/resources");
    for (const QString& d : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << d + QStringLiteral("/quorvant/resources");
    folders << QStringLiteral(QRV_SOURCE_RESOURCES);
    for (const QString& f : folders) {
        const QFileInfo fi(QDir(f).filePath(name));
        if (fi.isFile())
            return fi.canonicalFilePath();
    }
    return QString();
}

QString ReadText(const QString& name)
{
    const QString path = Path(name);
    if (path.isEmpty())
        return QString();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

} // namespace ResourceFiles
