#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A private desktop secret store for a test: a session bus of its own (dbus-run-session) with
// gnome-keyring-daemon's secret service, its login keyring unlocked. Keyrings and sockets live
// in a temporary folder; the bus and the daemon stop with the object, so a real user's keyring
// is never touched.
class SecretStoreSession {
public:
    SecretStoreSession();
    ~SecretStoreSession();

    // False with Error() when a program is missing or the store does not come up.
    bool Start();
    void Stop();
    QString Error() const { return error_; }

    // What a process needs to use the store: the bus address and the private folders.
    QProcessEnvironment Environment() const;

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QProcess process_;
    QString address_;
    QString error_;
};

// Runs the current test again in a child process of the test executable, with env added to
// this process's environment; returns the child's exit code (0 when the test passed there) and
// its output in *output. Used where a test needs a process whose session bus differs from the
// one the test runner started with.
int RunThisTestInChild(const QProcessEnvironment& env, QString* output);

// Whether this process is such a child.
bool IsChildTestProcess();
