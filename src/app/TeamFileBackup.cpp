#include "app/TeamFileBackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace TeamFileBackup {

namespace {

QString& current()
{
    static QString path;
    return path;
}

} // namespace

QString Folder()
{
    QString& path = current();
    if (path.isEmpty() || !QFileInfo(path).isDir()) {
        path.clear();
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/quorvant-backups-XXXXXX"));
        // Backups left behind after a failed save are the user's to keep; Release removes the
        // folder once it is empty.
        dir.setAutoRemove(false);
        if (!dir.isValid())
            return QString();
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        path = dir.path();
    }
    return path;
}

void Release()
{
    QString& path = current();
    // Only an empty folder can be removed: one holding a backup stays, and is used again.
    if (!path.isEmpty() && QDir().rmdir(path))
        path.clear();
}

} // namespace TeamFileBackup
