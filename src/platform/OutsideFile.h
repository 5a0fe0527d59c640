#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Files that come from outside the program (chosen by the user, mailed by someone) are read
// only when they are regular files, after following links, and only up to a limit: a fifo, a
// device, a socket or a folder is refused at once instead of blocking or growing without end.
namespace OutsideFile {

// No real file the program reads comes near this.
constexpr qint64 kDefaultLimit = qint64(256) * 1024 * 1024;

enum class Status {
    Read,
    Missing,    // no such file
    NotRegular, // a fifo, a device, a socket, a folder (or a link to one)
    TooLarge,   // larger than the limit
    Unreadable, // the system refused to open or read it
};

// Whether the path names a regular file, after following links.
bool IsRegular(const QString& path);

// Opens the file for reading without ever waiting on it, and only when it is a regular file
// at the moment it is opened. A negative limit reads any size.
Status Open(const QString& path, QFile& file, qint64 limit = -1);

struct Result {
    Status status = Status::Unreadable;
    QByteArray bytes;  // the whole file when read
    QString errorText; // the system's reason when unreadable
};
// The whole file, at most limit bytes (a file that grows past it while read is too large).
Result ReadAll(const QString& path, qint64 limit);

} // namespace OutsideFile
