#include "db/QuorvantGlobals.h"

#include "db/DatabaseGlobals.h"
#include "db/Globals.h"
#include "keyvalue/FileClass.h"
#include "platform/UIServices.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QVariant>
#include <QWidget>

namespace QuorvantGlobals {

namespace {

std::function<QString(QWidget*)>& fileResolver()
{
    static std::function<QString(QWidget*)> resolver;
    return resolver;
}

QString defaultMainWindowFile(QWidget* w)
{
    if (!w || !w->inherits("wMainWin"))
        return QString();
    return w->property("theFile").toString();
}

// Linux file systems tell letter cases apart, so paths compare exactly: canonically when the
// file exists, else as a clean absolute path.
QString comparablePath(const QString& path)
{
    const QFileInfo fi(path);
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : canonical;
}

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace

int MsgBoxVQ(const QString& message, QWidget* parent, int kind, const QString& explanation,
             const QString& captions)
{
    MessageDialogSpec spec;
    spec.message = message;
    spec.explanation = explanation;
    spec.parent = parent;
    switch (kind) {
    case 1:
        spec.icon = MessageDialogSpec::Icon::Caution;
        spec.actionCaption = QStringLiteral("Save");
        spec.cancelCaption = QStringLiteral("Cancel");
        spec.alternateCaption = QStringLiteral("Don't Save");
        if (explanation.isEmpty())
            spec.explanation = QStringLiteral("If you don't save, your changes will be lost. ");
        break;
    case 2:
        spec.actionCaption = QStringLiteral("Yes");
        spec.cancelCaption = QStringLiteral("No");
        break;
    case 3:
        spec.actionCaption = QStringLiteral("OK");
        spec.cancelCaption = QStringLiteral("Cancel");
        break;
    case 4: {
        spec.icon = MessageDialogSpec::Icon::Caution;
        // The captions stand as written: blanks around the commas belong to them.
        const QStringList pieces = captions.split(QLatin1Char(','), Qt::KeepEmptyParts);
        spec.actionCaption = pieces.value(0);
        spec.cancelCaption = pieces.value(1);
        if (pieces.size() == 3)
            spec.alternateCaption = pieces.value(2);
        break;
    }
    default:
        spec.actionCaption = QStringLiteral("OK");
        break;
    }
    switch (UIServices::Get().ShowMessageDialog(spec)) {
    case kButtonAction:
        return 1;
    case kButtonAlternate:
        return 2;
    default:
        return 0;
    }
}

void MsgBoxVQ(const QString& message, QWidget* parent, const QString& explanation)
{
    MsgBoxVQ(message, parent, 0, explanation);
}

void MsgWarning(const QString& message, QWidget* parent, Database& db, const QString& settingName,
                const QString& captions)
{
    PromptSheetSpec spec;
    spec.message = message;
    spec.parent = parent;
    if (captions.isEmpty()) {
        spec.actionCaption = QStringLiteral("OK");
        spec.cancelVisible = false;
        spec.checkBoxCaption = QStringLiteral("Don't Show Warning Again");
    } else {
        const QStringList fields = captions.split(QLatin1Char(','), Qt::KeepEmptyParts);
        spec.actionCaption = fields.value(0);
        spec.cancelCaption = fields.value(1);
        spec.cancelVisible = true;
        spec.checkBoxCaption = QStringLiteral("Always Save. Don't show this dialog again.");
    }
    spec.alternateVisible = false;
    spec.checkBoxVisible = true;
    const PromptSheetResult result = UIServices::Get().ShowPromptSheet(spec);
    DatabaseGlobals::SetVariableBool(db, settingName, result.checked);
}

QString DefaultDirectory()
{
    const QFileInfo stored = Globals::SystemPrefs().GetFolderItem(
        QStringLiteral("Default Folder"), QFileInfo(documentsFolder()));
    if (!stored.filePath().isEmpty() && stored.isDir())
        return stored.filePath();
    return documentsFolder();
}

void DefaultDirectorySet(const QString& folder)
{
    Globals::SystemPrefs().SetFolderItem(QStringLiteral("Default Folder"),
                                         folder.isEmpty() ? QFileInfo() : QFileInfo(folder));
}

QString AppSupportFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return QString();
    const QString path = QDir(data).filePath(QStringLiteral("Quorvant"));
    const QFileInfo fi(path);
    if (fi.isDir())
        return path;
    // A file (or a link to no folder) of that name stands where the folder belongs.
    if (fi.exists() || fi.isSymLink())
        QFile::remove(path);
    if (!QDir().mkpath(path))
        return QString();
    return path;
}

bool IsFileOpen(const QString& file)
{
    if (file.isEmpty())
        return false;
    const QString wanted = comparablePath(file);
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (qsizetype i = windows.size() - 1; i >= 0; --i) {
        QWidget* w = windows.at(i);
        const QString held = fileResolver() ? fileResolver()(w) : defaultMainWindowFile(w);
        if (held.isEmpty())
            continue;
        if (comparablePath(held) == wanted) {
            w->show();
            w->raise();
            w->activateWindow();
            return true;
        }
    }
    return false;
}

void SetMainWindowFileResolver(std::function<QString(QWidget*)> resolver)
{
    fileResolver() = std::move(resolver);
}

QString GetValidWebName(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
            u == '-')
            out += c;
        else if (u == '/' || u == '(' || u == '_')
            out += QLatin1Char('_');
    }
    return out;
}

} // namespace QuorvantGlobals
