#include "platform/CatalogueCheck.h"

#include "platform/OpenPrefetch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

#ifndef QRV_HELPER_FROM_BIN
#define QRV_HELPER_FROM_BIN "../libexec/quorvant"
#endif

namespace CatalogueCheck {

namespace {
// A catalogue that takes longer than this to read is taken for one that hangs the engine.
constexpr auto kTimeLimit = std::chrono::seconds(20);
const QString kHelperName = QStringLiteral("quorvant-catalogue-check");

QString& chosenHelper()
{
    static QString path;
    return path;
}

bool noticeGiven = false;
} // namespace

QStringList HelperPlaces(const QString& programFolder)
{
    // QRV_HELPER_FROM_BIN is where the install puts the helper, seen from the program's folder.
    return {QDir(programFolder).filePath(kHelperName),
            QDir::cleanPath(QDir(programFolder)
                                .filePath(QStringLiteral(QRV_HELPER_FROM_BIN) + QLatin1Char('/') +
                                          kHelperName))};
}

QString HelperPath()
{
    if (!chosenHelper().isEmpty())
        return chosenHelper();
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    const QStringList places = HelperPlaces(QFileInfo(self).absolutePath());
    for (const QString& p : places)
        if (::access(QFile::encodeName(p).constData(), X_OK) == 0)
            return p;
    return places.first();
}

bool Available()
{
    return ::access(QFile::encodeName(HelperPath()).constData(), X_OK) == 0;
}

void SetHelperPath(const QString& path)
{
    chosenHelper() = path;
    noticeGiven = false;
}

bool TakeUnavailableNotice()
{
    if (noticeGiven || Available())
        return false;
    noticeGiven = true;
    return true;
}

QString UnavailableMessage()
{
    return QStringLiteral("The check that keeps a damaged team file from closing Quorvant cannot "
                          "be run (%1 is missing), so files are opened without it. Installing "
                          "Quorvant again brings the check back.")
        .arg(kHelperName);
}

Result Check(const QString& path, const QString& key, int maxEntries)
{
    // Made already while the file's window was being built.
    if (const std::optional<Result> prefetched = OpenPrefetch::TakeCheck(path, key, maxEntries))
        return *prefetched;
    return Run(path, key, maxEntries);
}

Result Run(const QString& path, const QString& key, int maxEntries)
{
    const QByteArray helper = QFile::encodeName(HelperPath());
    if (::access(helper.constData(), X_OK) != 0)
        return Result::Unavailable;
    const QByteArray file = QFile::encodeName(path);
    const QByteArray limit = QByteArray::number(std::max(0, maxEntries));
    const QByteArray keyBytes = key.toUtf8();

    // The key goes into the pipe before the helper starts, so that no write can meet a
    // helper that is already gone.
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return Result::Unavailable;
    bool written = keyBytes.size() < 4096 && ::write(pipeFds[1], keyBytes.constData(),
                                                     size_t(keyBytes.size())) == keyBytes.size();
    ::close(pipeFds[1]);
    if (!written) {
        ::close(pipeFds[0]);
        return Result::Unavailable;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(helper.constData()), const_cast<char*>(file.constData()),
                    const_cast<char*>(limit.constData()), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, helper.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[0]);
    if (spawned != 0)
        return Result::Unavailable;

    const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    int status = 0;
    for (auto pause = std::chrono::microseconds(200);;
         pause = std::min(pause * 2, decltype(pause)(20000))) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (done < 0 && errno != EINTR)
            return Result::Damaged;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return Result::Damaged;
        }
        std::this_thread::sleep_for(pause);
    }
    if (!WIFEXITED(status))
        return Result::Damaged;
    switch (WEXITSTATUS(status)) {
    case 0:
        return Result::Readable;
    case 3:
        return Result::Refused;
    case 4:
        return Result::TooLarge;
    default:
        return Result::Damaged;
    }
}

} // namespace CatalogueCheck
