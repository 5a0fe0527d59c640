#include "app/TeamFileBackup.h"

#include "platform/FileErrors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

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

int Copy(const QString& from, const QString& to, FileErrors::Failure* failed)
{
    FileErrors::Failure ignored;
    FileErrors::Failure& f = failed ? *failed : ignored;
    f = FileErrors::Failure();
    // The code of the failing call, with the file it was about.
    const auto codeOf = [&](int error, bool destination) {
        f = FileErrors::FailureOf(error, destination ? to : from, destination);
        return f.code;
    };
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return codeOf(errno, false);
    const int out = ::open(QFile::encodeName(to).constData(),
                           O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (out < 0) {
        const int e = errno;
        ::close(in);
        return codeOf(e, true);
    }
    int failure = 0;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            failure = codeOf(errno, false);
            break;
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out, buffer + done, size_t(n - done));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                failure = codeOf(errno, true);
                break;
            }
            done += w;
        }
        if (failure)
            break;
    }
    if (!failure && ::fsync(out) != 0)
        failure = codeOf(errno, true);
    ::close(in);
    if (::close(out) != 0 && !failure)
        failure = codeOf(errno, true);
    if (failure)
        QFile::remove(to);
    return failure;
}

} // namespace TeamFileBackup
