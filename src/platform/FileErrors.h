#pragma once

#include <QFileDevice>
#include <QString>

// The file error codes the application's messages know (Globals::GetLastErrorCodeMessage):
// 0 no error, 32 a lock held by another process, 100 the destination does not exist, 101 the
// file was not found, 102 access denied, 103 out of memory (or room), 104 in use, 105 an
// invalid name. Any other failure is kUnknown, which has no text of its own.
namespace FileErrors {

constexpr int kNone = 0;
constexpr int kLockViolation = 32;
constexpr int kDestinationMissing = 100;
constexpr int kNotFound = 101;
constexpr int kAccessDenied = 102;
constexpr int kOutOfMemory = 103;
constexpr int kInUse = 104;
constexpr int kInvalidName = 105;
constexpr int kUnknown = 1;

// The code of a failed operation's errno; a missing file or folder is the destination's when
// the operation was writing there.
int FromErrno(int error, bool writingDestination = false);
// The code of a failed QFile operation; errno, when the failing call left one, says more.
int FromFileError(QFileDevice::FileError error, int savedErrno, bool writingDestination = false);

// The system's own words for an errno value ("Permission denied", "No space left on device").
QString Reason(int error);

// A failed file operation: its code, the file the failing call was about, whether the call was
// writing that file, and the system's reason. code is kNone when nothing failed.
struct Failure {
    int code = kNone;
    QString file;
    bool writing = false;
    QString reason;
};
Failure FailureOf(int error, const QString& file, bool writing);
// What failed, for a message: "Could not write '/path/Tigers.qrv': No space left on device."
QString Describe(const Failure& failure);

// Whether a new file can be made in the folder by this process (its effective user): a
// Failure with the system's reason when not (a folder without write access, a read-only disk).
Failure CheckFolderWritable(const QString& folder);

// The permissions of a copy: the source's, or readable and writable by the user alone (for
// backups, which may hold a team nobody else was meant to read).
enum class CopyPermissions { Source, OwnerOnly };
// Copies a file to a new file (which must not exist yet, nor be a link), flushed to the disk.
// 0 on success, else the code of what failed, and in *failed what failed and why; a partial
// copy is removed.
int CopyFile(const QString& from, const QString& to, Failure* failed = nullptr,
             CopyPermissions permissions = CopyPermissions::Source);

} // namespace FileErrors
