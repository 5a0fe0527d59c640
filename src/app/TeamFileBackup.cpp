#include "app/TeamFileBackup.h"

#include "platform/FileErrors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace TeamFileBackup {

QString Folder()
{
    static std::unique_ptr<QTemporaryDir> dir;
    if (!dir || !dir->isValid() || !QFileInfo(dir->path()).isDir()) {
        dir = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                              QStringLiteral("/quorvant-backups-XXXXXX"));
        // Backups left behind after a failed save are the user's to keep.
        dir->setAutoRemove(false);
        if (!dir->isValid())
            return QString();
        QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return dir->path();
}

} // namespace TeamFileBackup
