#include "platform/OutsideFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace OutsideFile {

bool IsRegular(const QString& path)
{
    struct stat st {};
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0 &&
           S_ISREG(st.st_mode);
}

Status Open(const QString& path, QFile& file, qint64 limit)
{
    if (path.isEmpty())
        return Status::Missing;
    // Without O_NONBLOCK the open itself waits for a fifo's writer; the type is then taken
    // from what was opened, so nothing can be swapped in between.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        switch (errno) {
        case ENOENT:
        case ENOTDIR:
            return Status::Missing;
        case ENXIO: // a socket
        case ENODEV:
            return Status::NotRegular;
        default:
            return Status::Unreadable;
        }
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return Status::Unreadable;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return Status::NotRegular;
    }
    if (limit >= 0 && st.st_size > limit) {
        ::close(fd);
        return Status::TooLarge;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Status::Unreadable;
    }
    return Status::Read;
}

Result ReadAll(const QString& path, qint64 limit)
{
    Result r;
    QFile file;
    r.status = Open(path, file, limit);
    if (r.status != Status::Read) {
        if (r.status == Status::Unreadable)
            r.errorText = QString::fromLocal8Bit(std::strerror(errno));
        return r;
    }
    // Read in pieces up to one byte past the limit, which tells a file that grew while it was
    // read.
    constexpr qint64 kPiece = 1024 * 1024;
    r.bytes.reserve(qsizetype(std::max<qint64>(0, file.size())));
    while (limit < 0 || r.bytes.size() <= limit) {
        const qint64 want = limit < 0 ? kPiece : std::min(kPiece, limit + 1 - r.bytes.size());
        const QByteArray piece = file.read(want);
        if (piece.isEmpty())
            break;
        r.bytes += piece;
    }
    if (file.error() != QFileDevice::NoError) {
        r.status = Status::Unreadable;
        r.errorText = file.errorString();
        r.bytes.clear();
    } else if (limit >= 0 && r.bytes.size() > limit) {
        r.status = Status::TooLarge;
        r.bytes.clear();
    }
    return r;
}

} // namespace OutsideFile
