#include "support/RealProgram.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

RealProgram::RealProgram(const VirtualDesktop& desktop) : desktop_(desktop)
{
    QDir().mkpath(RuntimeFolder());
    QFile::setPermissions(RuntimeFolder(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env_ = desktop.Environment(QProcessEnvironment::systemEnvironment());
    env_.insert(QStringLiteral("HOME"), user_.path());
    env_.insert(QStringLiteral("XDG_DATA_HOME"), user_.filePath(QStringLiteral("data")));
    env_.insert(QStringLiteral("XDG_CONFIG_HOME"), user_.filePath(QStringLiteral("config")));
    env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), RuntimeFolder());
    // Under the sanitizers freed memory is written over, so that a use after free inside the Qt
    // libraries, which the sanitizer does not watch, fails instead of reading stale data.
    const QString asan = env_.value(QStringLiteral("ASAN_OPTIONS"));
    env_.insert(QStringLiteral("ASAN_OPTIONS"),
                asan + (asan.isEmpty() ? QString() : QStringLiteral(":")) +
                    QStringLiteral("max_free_fill_size=4096:free_fill_byte=190"));
    process_.setProcessEnvironment(env_);
    process_.setProcessChannelMode(QProcess::ForwardedChannels);
}

RealProgram::~RealProgram()
{
    if (process_.state() != QProcess::NotRunning)
        Kill();
}

QString RealProgram::Executable()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/quorvant");
}

QString RealProgram::AppFolder() const
{
    return user_.filePath(QStringLiteral("data/Quorvant"));
}

QString RealProgram::RuntimeFolder() const
{
    return user_.filePath(QStringLiteral("runtime"));
}

bool RealProgram::Start(const QStringList& documents)
{
    process_.start(Executable(), documents);
    return process_.waitForStarted();
}

void RealProgram::Kill()
{
    process_.kill();
    process_.waitForFinished(30000);
}

std::string RealProgram::State()
{
    process_.waitForFinished(0);
    const std::string how = process_.state() == QProcess::Running ? "still running"
                            : process_.exitStatus() == QProcess::CrashExit
                                ? "died of signal " + std::to_string(process_.exitCode())
                                : "ended with code " + std::to_string(process_.exitCode());
    return how + "; windows: " + desktop_.Titles().toStdString();
}
