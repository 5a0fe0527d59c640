#pragma once

#include "support/VirtualDesktop.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

// The real program, built beside the tests, run on a virtual desktop as a user of its own: a
// home, data, settings and runtime folder in a temporary folder, which outlive each run, so
// that one run finds what the one before left (the preference and recent-items files).
class RealProgram {
public:
    explicit RealProgram(const VirtualDesktop& desktop);
    RealProgram(const RealProgram&) = delete;
    RealProgram& operator=(const RealProgram&) = delete;
    ~RealProgram();

    static QString Executable();
    QProcessEnvironment Environment() const { return env_; }
    // The user's application folder, with "quorvantdesk.prefs" and "quorvantdesk.recentitems".
    QString AppFolder() const;
    QString RuntimeFolder() const;

    // Starts a run with the documents; false when the program did not start.
    bool Start(const QStringList& documents = {});
    QProcess& Process() { return process_; }
    // Ends the run at once, as a crash does: nothing of the program's runs after the signal.
    void Kill();
    // Whether the run goes on, and the windows shown, for a failure's message.
    std::string State();

private:
    const VirtualDesktop& desktop_;
    QTemporaryDir user_;
    QProcessEnvironment env_;
    QProcess process_;
};
