#include "platform/FTPModule.h"

#include <QStringList>
#include <cmath>

namespace FTPModule {

QString FormatBytes(double bytes, const QLocale& locale)
{
    if (std::isnan(bytes))
        bytes = 0;
    if (bytes < 1024.0)
        return locale.toString(static_cast<qlonglong>(bytes)) + QLatin1Char('B');
    if (bytes < 1048576.0)
        return QString::number(std::llround(bytes / 1024.0)) + QLatin1Char('K');
    if (bytes < 1073741824.0)
        return locale.toString(bytes / 1048576.0, 'f', 1) + QStringLiteral("MB");
    return locale.toString(bytes / 1073741824.0, 'f', 1) + QStringLiteral("GB");
}

QString ParentDirectory(const QString& path, const QString& whenNone)
{
    QString p = path;
    if (p.endsWith(QLatin1Char('/')))
        p.chop(1);
    const QStringList fields = p.split(QLatin1Char('/'));
    if (fields.size() < 2)
        return whenNone;
    if (fields.size() == 2 && p.startsWith(QLatin1Char('/')))
        return QStringLiteral("/");
    QString parent = p.left(p.lastIndexOf(QLatin1Char('/')));
    if (!parent.startsWith(QLatin1Char('/')))
        parent.prepend(QLatin1Char('/'));
    return parent;
}

bool IsSafeName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\r') || c == QLatin1Char('\n') ||
            c == QChar(0))
            return false;
    }
    return true;
}

QString NormalizePath(const QString& path, const QString& base)
{
    const QString full = path.startsWith(QLatin1Char('/')) ? path : base + QLatin1Char('/') + path;
    QStringList kept;
    for (const QString& segment : full.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (!IsSafeName(segment))
            return QString();
        kept << segment;
    }
    return QLatin1Char('/') + kept.join(QLatin1Char('/'));
}

QString JoinPath(const QString& folder, const QString& name)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

QString BaseName(const QString& path)
{
    QString p = path;
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p.mid(p.lastIndexOf(QLatin1Char('/')) + 1);
}

bool IsTextFileName(const QString& name)
{
    static const QStringList kText{QStringLiteral("html"), QStringLiteral("htm"),
                                   QStringLiteral("css"),  QStringLiteral("js"),
                                   QStringLiteral("xml"),  QStringLiteral("txt")};
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    return kText.contains(name.mid(dot + 1), Qt::CaseInsensitive);
}

} // namespace FTPModule
