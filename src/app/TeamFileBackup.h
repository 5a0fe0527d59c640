#pragma once

#include "platform/FileErrors.h"

#include <QString>

// The backups a save makes of the previous team file: kept in a private temporary folder of the
// user's (mode 0700, made once per run under an unpredictable name, files 0600) and, after a
// failed write, copied beside the team file.
namespace TeamFileBackup {

// The private folder; made on first use. Empty when it cannot be made.
QString Folder();
// Copies a file to a path that must not exist yet, as a file only the user can read (0600).
// 0 on success, else the file error code (32, 100 to 105, or 1 for any other failure); a partial
// copy is removed. A failure, when asked for, names the file that failed and the system's reason.
int Copy(const QString& from, const QString& to, FileErrors::Failure* failure = nullptr);

} // namespace TeamFileBackup
