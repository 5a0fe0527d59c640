#include "platform/FileErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace FileErrors {

int FromErrno(int error, bool writingDestination)
{
    switch (error) {
    case 0:
        return kNone;
    case ENOENT:
    case ENOTDIR:
        return writingDestination ? kDestinationMissing : kNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return kAccessDenied;
    case ENOMEM:
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return kOutOfMemory;
    case EBUSY:
    case ETXTBSY:
    case EISDIR:
        return kInUse;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return kInvalidName;
    case EAGAIN:
    case EDEADLK:
    case ENOLCK:
        return kLockViolation;
    default:
        return kUnknown;
    }
}

int FromFileError(QFileDevice::FileError error, int savedErrno, bool writingDestination)
{
    if (error == QFileDevice::NoError)
        return kNone;
    if (savedErrno != 0)
        return FromErrno(savedErrno, writingDestination);
    switch (error) {
    case QFileDevice::OpenError:
        return writingDestination ? kDestinationMissing : kNotFound;
    case QFileDevice::PermissionsError:
        return kAccessDenied;
    case QFileDevice::ResourceError:
        return kOutOfMemory;
    default:
        return kUnknown;
    }
}

QString Reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

Failure FailureOf(int error, const QString& file, bool writing)
{
    Failure f;
    f.code = FromErrno(error, writing);
    if (f.code == kNone)
        f.code = kUnknown;
    f.file = file;
    f.writing = writing;
    f.reason = Reason(error);
    return f;
}

QString Describe(const Failure& failure)
{
    if (failure.code == kNone)
        return QString();
    const QString path = QDir::toNativeSeparators(QFileInfo(failure.file).absoluteFilePath());
    return (failure.writing ? QStringLiteral("Could not write '")
                            : QStringLiteral("Could not read '")) +
           path + QStringLiteral("': ") + failure.reason + QLatin1Char('.');
}

Failure CheckFolderWritable(const QString& folder)
{
    // The effective ids decide, as they do for the write itself; a read-only file system says
    // so even to the superuser.
    if (::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0)
        return Failure();
    return FailureOf(errno, folder, true);
}

namespace {
// Closes a descriptor when it goes out of scope.
struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};
} // namespace

int CopyFile(const QString& from, const QString& to, Failure* failed, CopyPermissions permissions)
{
    Failure ignored;
    Failure& f = failed ? *failed : ignored;
    f = Failure();
    // The code of the failing call, with the file it was about.
    const auto fail = [&](int error, bool destination) {
        f = FailureOf(error, destination ? to : from, destination);
        return f.code;
    };
    const QByteArray src = QFile::encodeName(from);
    const QByteArray dst = QFile::encodeName(to);
    Fd in;
    in.fd = ::open(src.constData(), O_RDONLY | O_CLOEXEC);
    if (in.fd < 0)
        return fail(errno, false);
    struct stat st {};
    if (::fstat(in.fd, &st) != 0)
        return fail(errno, false);
    Fd out;
    out.fd = ::open(dst.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (out.fd < 0)
        return fail(errno, true);
    int code = kNone;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in.fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            code = fail(errno, false);
            break;
        }
        for (ssize_t done = 0; done < n && code == kNone;) {
            const ssize_t w = ::write(out.fd, buffer + done, size_t(n - done));
            if (w < 0) {
                if (errno != EINTR)
                    code = fail(errno, true);
                continue;
            }
            done += w;
        }
        if (code != kNone)
            break;
    }
    if (code == kNone && permissions == CopyPermissions::Source &&
        ::fchmod(out.fd, st.st_mode & 07777) != 0)
        code = fail(errno, true);
    if (code == kNone && ::fsync(out.fd) != 0)
        code = fail(errno, true);
    if (code == kNone && ::close(std::exchange(out.fd, -1)) != 0)
        code = fail(errno, true);
    if (code != kNone)
        ::unlink(dst.constData());
    return code;
}

} // namespace FileErrors
