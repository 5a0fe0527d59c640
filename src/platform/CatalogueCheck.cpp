#include "platform/CatalogueCheck.h"

#include "platform/OpenPrefetch.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace CatalogueCheck {

namespace {
// A catalogue that takes longer than this to read is taken for one that hangs the engine.
constexpr auto kTimeLimit = std::chrono::seconds(20);
} // namespace

QString HelperPath()
{
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return QFileInfo(self).absolutePath() + QStringLiteral("/quorvant-catalogue-check");
}

Result Check(const QString& path, const QString& key)
{
    // Made already while the file's window was being built.
    if (const std::optional<Result> prefetched = OpenPrefetch::TakeCheck(path, key))
        return *prefetched;
    return Run(path, key);
}

Result Run(const QString& path, const QString& key)
{
    const QByteArray helper = QFile::encodeName(HelperPath());
    if (::access(helper.constData(), X_OK) != 0)
        return Result::Unavailable;
    const QByteArray file = QFile::encodeName(path);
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
                    nullptr};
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
    default:
        return Result::Damaged;
    }
}

} // namespace CatalogueCheck
