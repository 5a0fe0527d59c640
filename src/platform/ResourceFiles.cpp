#include "platform/ResourceFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>
#include <QSvgRenderer>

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

QPixmap Picture(const QString& name)
{
    QString path = Path(name);
    if (path.isEmpty()) {
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        const QString stem = dot > 0 ? name.left(dot) : name;
        for (const char* ext : {".svg", ".png"}) {
            path = Path(stem + QLatin1String(ext));
            if (!path.isEmpty())
                break;
        }
    }
    if (path.isEmpty())
        return QPixmap();
    if (!path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return QPixmap(path);
    QSvgRenderer svg(path);
    if (!svg.isValid())
        return QPixmap();
    // Drawn at the screen's pixel density, so the picture keeps its size in points and stays
    // sharp.
    const qreal dpr = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pm(svg.defaultSize() * dpr);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        svg.render(&p);
    }
    pm.setDevicePixelRatio(dpr);
    return pm;
}

QIcon ApplicationIcon()
{
    QIcon icon;
    QSvgRenderer svg(Path(QStringLiteral("quorvant.svg")));
    if (!svg.isValid())
        return icon;
    // Drawn here rather than left to an icon engine plug-in, which a system may lack.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        svg.render(&p);
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace ResourceFiles
