#include "support/SecretStoreSession.h"

#include "support/RequiredProgram.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const char* const kChildVariable = "QRV_CHILD_TEST";

// Unlocks the login keyring with a throw-away password, waits until the secret service has
// its name on the bus, prints the bus address and keeps both alive until standard input closes.
const char* const kSessionScript = R"SH(
printf '%s' 'keyring-test' | gnome-keyring-daemon --foreground --unlock --components=secrets \
    >/dev/null 2>"$QRV_STORE_DIR/keyring.log" &
keyring=$!
tries=0
until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null \
        | grep -q true; do
    tries=$((tries + 1))
    if [ $tries -gt 100 ]; then echo "no-secret-service"; kill $keyring; exit 1; fi
    sleep 0.1
done
echo "address $DBUS_SESSION_BUS_ADDRESS"
read _
kill $keyring
)SH";

} // namespace

SecretStoreSession::SecretStoreSession() = default;

SecretStoreSession::~SecretStoreSession()
{
    Stop();
}

bool SecretStoreSession::Start()
{
    if (!RequireProgram(QStringLiteral("dbus-run-session"), QStringLiteral("dbus-daemon"),
                        &error_) ||
        !RequireProgram(QStringLiteral("dbus-send"), QStringLiteral("dbus-bin"), &error_) ||
        !RequireProgram(QStringLiteral("gnome-keyring-daemon"), QStringLiteral("gnome-keyring"),
                        &error_))
        return false;
    dir_ = std::make_unique<QTemporaryDir>();
    if (!dir_->isValid()) {
        error_ = QStringLiteral("No temporary folder for the secret store.");
        return false;
    }
    QDir d(dir_->path());
    d.mkpath(QStringLiteral("home"));
    d.mkpath(QStringLiteral("data"));
    d.mkpath(QStringLiteral("run"));
    QFile::setPermissions(d.filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), d.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), d.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), d.filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("QRV_STORE_DIR"), dir_->path());
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    env.remove(QStringLiteral("DISPLAY"));
    process_.setProcessEnvironment(env);
    process_.start(QStringLiteral("dbus-run-session"),
                   {QStringLiteral("--"), QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                    QString::fromUtf8(kSessionScript)});
    if (!process_.waitForStarted(10000)) {
        error_ = QStringLiteral("dbus-run-session did not start: %1").arg(process_.errorString());
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    QByteArray out;
    while (!out.contains('\n') && clock.elapsed() < 20000) {
        if (!process_.waitForReadyRead(500) && process_.state() != QProcess::Running)
            break;
        out += process_.readAllStandardOutput();
    }
    const QString line = QString::fromUtf8(out).trimmed();
    if (!line.startsWith(QLatin1String("address "))) {
        QFile log(d.filePath(QStringLiteral("keyring.log")));
        log.open(QIODevice::ReadOnly);
        error_ = QStringLiteral("The secret store did not come up: %1 %2 %3")
                     .arg(line, QString::fromUtf8(process_.readAllStandardError()),
                          QString::fromUtf8(log.readAll()));
        Stop();
        return false;
    }
    address_ = line.mid(8);
    return true;
}

void SecretStoreSession::Stop()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    address_.clear();
}

QProcessEnvironment SecretStoreSession::Environment() const
{
    QProcessEnvironment env;
    if (!dir_)
        return env;
    const QDir d(dir_->path());
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
    env.insert(QStringLiteral("HOME"), d.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), d.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), d.filePath(QStringLiteral("run")));
    return env;
}

int RunThisTestInChild(const QProcessEnvironment& extra, QString* output)
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString filter =
        QStringLiteral("--gtest_filter=%1.%2")
            .arg(QString::fromUtf8(info->test_suite_name()), QString::fromUtf8(info->name()));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& key : extra.keys())
        env.insert(key, extra.value(key));
    env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {filter});
    const bool finished = child.waitForFinished(120000);
    const QString text = QString::fromUtf8(child.readAll());
    if (output)
        *output = text;
    if (!finished) {
        child.kill();
        child.waitForFinished(5000);
        return -1;
    }
    if (child.exitStatus() != QProcess::NormalExit)
        return -1;
    // A filter that matched nothing would pass as well.
    if (child.exitCode() == 0 && !text.contains(QLatin1String("[  PASSED  ] 1 test.")))
        return -2;
    return child.exitCode();
}

bool IsChildTestProcess()
{
    return qEnvironmentVariableIsSet(kChildVariable);
}
