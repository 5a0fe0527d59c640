#include "web/WebTemplates.h"

#include "db/DatabaseGlobals.h"
#include "platform/ResourceFiles.h"
#include "platform/UIServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

namespace WebTemplates {

QString BuiltIn(const QString& name)
{
    static QHash<QString, QString> texts;
    auto it = texts.find(name);
    if (it == texts.end())
        it = texts.insert(name, ResourceFiles::ReadText(name));
    return it.value();
}

QString StoredTemplate(Database& db)
{
    return DatabaseGlobals::GetVariable(db, kTemplate, BuiltIn(kTemplate));
}

QString StoredStyleSheet(Database& db)
{
    return DatabaseGlobals::GetVariable(db, kStyleSheet, BuiltIn(kStyleSheet));
}

QString OldTemplateFolder()
{
    const QString prefs = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return prefs.isEmpty() ? QString() : QDir(prefs).filePath(QStringLiteral("Quorvant Files"));
}

TemplateRead ReadOldTemplate(const QString& name, const QString& folder)
{
    if (folder.isEmpty())
        return {false, QString()};
    const QFileInfo old(QDir(folder).filePath(name));
    if (old.exists()) {
        QFile f(old.filePath());
        if (!old.isFile() || !f.open(QIODevice::ReadOnly))
            return {false, QString()};
        const QByteArray bytes = f.readAll();
        if (f.error() != QFileDevice::NoError)
            return {false, QString()};
        return {true, QString::fromUtf8(bytes)};
    }
    if (name.compare(kStyleSheet, Qt::CaseInsensitive) == 0)
        return {true, BuiltIn(kStyleSheet)};
    if (name.compare(kTemplate, Qt::CaseInsensitive) == 0)
        return {true, BuiltIn(kTemplate)};
    return {true, QString()};
}

QString GetTemplate(const QString& name)
{
    const TemplateRead read = ReadOldTemplate(name, OldTemplateFolder());
    if (!read.ok) {
        UIServices::Get().MsgBox(QStringLiteral("ERROR: Problem occured in GetTemplate method."));
        return QString();
    }
    return read.text;
}

} // namespace WebTemplates
