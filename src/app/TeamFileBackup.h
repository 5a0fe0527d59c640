#pragma once

#include <QString>

// The backups a save makes of the previous team file (FileErrors::CopyFile, owner only): kept in
// a private temporary folder of the user's (mode 0700, made once per run under an unpredictable
// name) and, after a failed write, copied beside the team file.
namespace TeamFileBackup {

// The private folder; made on first use. Empty when it cannot be made.
QString Folder();

} // namespace TeamFileBackup
