#pragma once

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// Whether a program that a test starts is installed. When it is not, *error names the Debian
// package that brings it, so the failure says what to install instead of being skipped.
inline bool RequireProgram(const QString& program, const QString& package, QString* error)
{
    if (!QStandardPaths::findExecutable(program).isEmpty() ||
        (program.startsWith(QLatin1Char('/')) && QFile::exists(program)))
        return true;
    if (error)
        *error =
            QStringLiteral("%1 is missing: install the Debian package %2").arg(program, package);
    return false;
}

// Whether the system Python can import the modules; *error names the packages otherwise.
inline bool RequirePythonModules(const QStringList& modules, const QString& packages,
                                 QString* error)
{
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!RequireProgram(python, QStringLiteral("python3"), error))
        return false;
    QProcess p;
    p.start(python,
            {QStringLiteral("-c"), QStringLiteral("import ") + modules.join(QLatin1Char(','))});
    if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return true;
    if (error)
        *error = QStringLiteral("The Python modules %1 are missing: install the Debian packages %2")
                     .arg(modules.join(QStringLiteral(", ")), packages);
    return false;
}
