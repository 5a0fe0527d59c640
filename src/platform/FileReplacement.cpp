#include "platform/FileReplacement.h"

#include "platform/FileErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// The file a path names after following its symbolic links (a dangling link names the file it
// would point to); loops of links end after a fixed number of steps.
QString followLinks(const QString& path)
{
    QString p = QFileInfo(path).absoluteFilePath();
    for (int i = 0; i < 40; ++i) {
        const QFileInfo info(p);
        if (!info.isSymLink())
            break;
        p = info.symLinkTarget();
    }
    return p;
}

bool flush(const QString& path, bool directory, int& error)
{
    const int fd =
        ::open(native(path).constData(), (directory ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    const bool ok = ::fsync(fd) == 0 || (directory && errno == EINVAL);
    error = ok ? 0 : errno;
    ::close(fd);
    return ok;
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

FileReplacement::FileReplacement(const QString& target) : target_(target) {}

FileReplacement::~FileReplacement()
{
    if (begun_ && !committed_)
        removeTemporary();
}

QStringList FileReplacement::LeftoversOf(const QString& target)
{
    const QFileInfo real(followLinks(target));
    const QString temp =
        real.absolutePath() + QStringLiteral("/.") + real.fileName() + QStringLiteral(".saving");
    return {temp, temp + QStringLiteral("-journal"), temp + QStringLiteral("-wal"),
            temp + QStringLiteral("-shm")};
}

void FileReplacement::removeTemporary()
{
    // A journal beside the temporary file belongs to it and must never be replayed into the
    // next one.
    for (const QString& f : LeftoversOf(real_))
        ::unlink(native(f).constData());
}

QString FileReplacement::fail(const QString& what, int error, bool destination)
{
    code_ = FileErrors::FromErrno(error, destination);
    if (code_ == FileErrors::kNone)
        code_ = FileErrors::kUnknown;
    reason_ = FileErrors::Reason(error);
    if (begun_)
        removeTemporary();
    begun_ = false;
    return what + QStringLiteral(": ") + reason_;
}

QString FileReplacement::Begin()
{
    code_ = 0;
    reason_.clear();
    committed_ = false;
    real_ = followLinks(target_);
    temp_ = LeftoversOf(real_).first();
    begun_ = true;
    removeTemporary();
    const int fd = ::open(native(temp_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        begun_ = false;
        return fail(QStringLiteral("The new file could not be created"), errno, true);
    }
    ::close(fd);
    return QString();
}

QString FileReplacement::Commit()
{
    if (!begun_ || committed_)
        return QStringLiteral("Nothing was written.");
    int error = 0;
    if (!flush(temp_, false, error))
        return fail(QStringLiteral("The new file could not be written to disk"), error, true);
    struct stat old {};
    const mode_t mode =
        ::stat(native(real_).constData(), &old) == 0 ? (old.st_mode & 07777) : newFileMode();
    if (::chmod(native(temp_).constData(), mode) != 0)
        return fail(QStringLiteral("The new file's permissions could not be set"), errno, true);
    // The folder too, so that the new file is on the disk under its own name before it takes
    // the old one's.
    const QString folder = QFileInfo(real_).absolutePath();
    if (!flush(folder, true, error))
        return fail(QStringLiteral("The folder could not be written to disk"), error, true);
    if (std::rename(native(temp_).constData(), native(real_).constData()) != 0)
        return fail(QStringLiteral("The file could not be replaced"), errno, true);
    committed_ = true;
    // The rename itself reaches the disk only with its folder.
    flush(folder, true, error);
    for (const QString& f : LeftoversOf(real_).mid(1))
        ::unlink(native(f).constData());
    return QString();
}

QString ReplaceFile(const QString& target, const std::function<QString(const QString&)>& write)
{
    FileReplacement r(target);
    QString error = r.Begin();
    if (!error.isEmpty())
        return error;
    error = write(r.TemporaryPath());
    if (!error.isEmpty())
        return error;
    return r.Commit();
}

QString ReplaceFileContents(const QString& target, const QByteArray& contents)
{
    return ReplaceFile(target, [&](const QString& temp) {
        QFile out(temp);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            return QStringLiteral("The new file could not be opened: ") + out.errorString();
        if (out.write(contents) != contents.size())
            return QStringLiteral("The new file could not be written: ") + out.errorString();
        out.close();
        return QString();
    });
}
