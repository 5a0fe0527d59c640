// A created file is shown in the desktop's file manager over the session bus (the file manager
// interface's ShowItems, which selects it), and with no file manager answering nothing is
// started. Each case runs in a child process on a session bus of its own, with a PATH on which
// every program that could open a folder is a stand-in that notes it was run.
#include "platform/QtUIServices.h"
#include "support/RequiredProgram.h"
#include "support/SecretStoreSession.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const char* const kService = "org.freedesktop.FileManager1";

// The file manager as the desktop's would answer: it notes what it was asked to show.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QList<QStringList> shown;
    QStringList startupIds;

public slots:
    void ShowItems(const QStringList& uris, const QString& startupId)
    {
        shown << uris;
        startupIds << startupId;
    }
    void ShowFolders(const QStringList& uris, const QString&) { shown << uris; }
};

// The processes this one has started and that still run.
QStringList children()
{
    QStringList found;
    const QString me = QString::number(getpid());
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromLatin1(stat.readAll());
        // pid (name) state ppid ...
        const QStringList rest = text.mid(text.lastIndexOf(QLatin1Char(')')) + 2).split(' ');
        if (rest.value(1) == me)
            found << text.left(text.lastIndexOf(QLatin1Char(')')) + 1);
    }
    return found;
}

// A private session bus (dbus-daemon), stopped with the object.
class PrivateBus {
public:
    bool Start(QString* error)
    {
        if (!RequireProgram(QStringLiteral("dbus-daemon"), QStringLiteral("dbus-daemon"), error))
            return false;
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"),
                       QStringLiteral("--print-address=1")});
        if (!daemon_.waitForStarted(10000)) {
            *error = daemon_.errorString();
            return false;
        }
        while (!daemon_.canReadLine() && daemon_.waitForReadyRead(20000)) {
        }
        address_ = QString::fromLatin1(daemon_.readLine()).trimmed();
        if (address_.isEmpty())
            *error = QStringLiteral("dbus-daemon gave no address: ") +
                     QString::fromLocal8Bit(daemon_.readAllStandardError());
        return !address_.isEmpty();
    }
    ~PrivateBus()
    {
        daemon_.kill();
        daemon_.waitForFinished(5000);
    }
    QString Address() const { return address_; }

private:
    QProcess daemon_;
    QString address_;
};

} // namespace

TEST(FileManager, ShowsTheFileSelectedWhenAFileManagerAnswersAndStartsNothingOtherwise)
{
    const QByteArray step = qgetenv("QRV_FILE_MANAGER_STEP");
    if (IsChildTestProcess()) {
        const QString file = QString::fromLocal8Bit(qgetenv("QRV_SHOWN_FILE"));
        const QString marker = QString::fromLocal8Bit(qgetenv("QRV_STARTED_MARKER"));
        FakeFileManager manager;
        QDBusConnection fake = QDBusConnection::connectToBus(
            QString::fromLocal8Bit(qgetenv("DBUS_SESSION_BUS_ADDRESS")),
            QStringLiteral("fake-file-manager"));
        if (step == "answering") {
            ASSERT_TRUE(fake.isConnected());
            ASSERT_TRUE(fake.registerObject(QStringLiteral("/org/freedesktop/FileManager1"),
                                            &manager, QDBusConnection::ExportAllSlots));
            ASSERT_TRUE(fake.registerService(QString::fromLatin1(kService)));
        }
        QtUIServices ui;
        ui.ShowInFileManager(file);
        if (step == "answering") {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !manager.shown.isEmpty(); }, 20000));
            EXPECT_EQ(manager.shown, QList<QStringList>{{QUrl::fromLocalFile(file).toString()}});
            EXPECT_EQ(manager.startupIds, QStringList{QString()});
        } else {
            // Time for anything started to run and note itself.
            QTest::qWait(1000);
            EXPECT_TRUE(manager.shown.isEmpty());
        }
        QFile started(marker);
        EXPECT_FALSE(started.open(QIODevice::ReadOnly)) << "started: " << started.readAll().data();
        EXPECT_EQ(children(), QStringList());
        fake.unregisterService(QString::fromLatin1(kService));
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-file-manager"));
        return;
    }

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Season Batting.txt"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Player\tAB\n");
    }
    // Every program a desktop could open a folder or a file with.
    const QString bin = dir.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString marker = dir.filePath(QStringLiteral("started.txt"));
    for (const char* program :
         {"xdg-open", "gio", "gvfs-open", "gnome-open", "kde-open", "kde-open5", "exo-open",
          "dbus-send", "nautilus", "dolphin", "thunar", "nemo", "pcmanfm", "x-www-browser",
          "sensible-browser", "www-browser", "chromium", "firefox"}) {
        QFile s(bin + QLatin1Char('/') + QLatin1String(program));
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        s.write(QByteArray("#!/bin/sh\necho \"") + program + " $*\" >> '" + marker.toLocal8Bit() +
                "'\n");
        s.close();
        s.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    PrivateBus bus;
    QString error;
    ASSERT_TRUE(bus.Start(&error)) << error.toStdString();
    struct Case {
        const char* step;
        QString address;
    };
    const Case cases[] = {
        {"answering", bus.Address()},
        {"no file manager", bus.Address()},
        {"no session bus", QStringLiteral("unix:path=") + dir.filePath(QStringLiteral("none"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        QFile::remove(marker);
        QProcessEnvironment env;
        env.insert(QStringLiteral("QRV_FILE_MANAGER_STEP"), QString::fromLatin1(c.step));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), c.address);
        env.insert(QStringLiteral("PATH"), bin);
        env.insert(QStringLiteral("QRV_SHOWN_FILE"), file);
        env.insert(QStringLiteral("QRV_STARTED_MARKER"), marker);
        QString output;
        EXPECT_EQ(RunThisTestInChild(env, &output), 0) << output.toStdString();
    }
}

#include "FileManagerTest.moc"
