#pragma once

#include <QString>

// The backups a save makes of the previous team file (FileErrors::CopyFile, owner only): kept in
// a private temporary folder of the user's (mode 0700, under an unpredictable name) while the
// save runs and, after a failed write, copied beside the team file.
namespace TeamFileBackup {

// The private folder, made when it is not there; the one a failed save left its backup in is
// used again. Empty when it cannot be made.
QString Folder();
// A save has ended: the folder goes unless it holds a backup (kept for the user after a failed
// write).
void Release();

} // namespace TeamFileBackup
