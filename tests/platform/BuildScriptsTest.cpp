// The build scripts install only what is missing: with every package in place they reach no
// package registry at all.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(BuildScripts, NothingIsInstalledWhenEveryPackageIsThere)
{
    const QString source = QDir(QStringLiteral(QRV_FIXTURES "/../..")).absolutePath();
    QTemporaryDir fakes;
    const QString called = fakes.filePath("called");
    // Stand-ins for the installers that note any call and fail.
    for (const char* tool : {"apt-get", "apt", "sudo"}) {
        QFile f(fakes.filePath(tool));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\necho \"$0 $*\" >> '%1'\nexit 1\n").arg(called).toUtf8());
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner);
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PATH", fakes.path() + ":" + env.value("PATH"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(source);
    p.start("bash", {"tools/deps.sh"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString()
                               << p.readAllStandardOutput().toStdString();
    EXPECT_FALSE(QFile::exists(called)) << "an installer was called; install the packages "
                                           "tools/deps.sh names";
}
