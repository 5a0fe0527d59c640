#include "viewer/ViewerSandbox.h"

#include <QList>
#include <QtGlobal>
#include <unistd.h>

namespace ViewerSandbox {

namespace {

// The engine's switches that take the sandbox of its page processes away.
bool turnsSandboxOff(const QByteArray& flag)
{
    static const char* const kSwitches[] = {"--no-sandbox",
                                            "--disable-setuid-sandbox",
                                            "--disable-namespace-sandbox",
                                            "--disable-seccomp-filter-sandbox",
                                            "--single-process",
                                            "--no-zygote"};
    const QByteArray name = flag.left(flag.indexOf('=') < 0 ? flag.size() : flag.indexOf('='));
    for (const char* s : kSwitches)
        if (name == s)
            return true;
    return false;
}

const char kDisableVariable[] = "QTWEBENGINE_DISABLE_SANDBOX";
const char kFlagsVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";

} // namespace

bool Decide(uid_t realUser, uid_t effectiveUser, Environment& env)
{
    QList<QByteArray> kept;
    for (const QByteArray& flag : env.chromiumFlags.simplified().split(' '))
        if (!flag.isEmpty() && !turnsSandboxOff(flag))
            kept << flag;
    env.chromiumFlags = kept.join(' ');
    if (realUser == 0 && effectiveUser == 0) {
        env.disableSandbox = "1";
        return false;
    }
    env.disableSandbox.clear();
    return true;
}

bool Prepare()
{
    Environment env{qgetenv(kDisableVariable), qgetenv(kFlagsVariable)};
    const bool sandboxed = Decide(getuid(), geteuid(), env);
    if (env.disableSandbox.isEmpty())
        qunsetenv(kDisableVariable);
    else
        qputenv(kDisableVariable, env.disableSandbox);
    if (env.chromiumFlags.isEmpty())
        qunsetenv(kFlagsVariable);
    else
        qputenv(kFlagsVariable, env.chromiumFlags);
    return sandboxed;
}

} // namespace ViewerSandbox
