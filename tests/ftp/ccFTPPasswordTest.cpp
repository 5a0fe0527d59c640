// Where the FTP page's password lives: in a private desktop secret store (its own session bus
// with gnome-keyring), never in the team file; without a store, asked for once per run.
#include "FtpPage.h"

#include "db/Globals.h"
#include "ftp/FTPRunPasswords.h"
#include "keyvalue/FileClass.h"
#include "platform/KeychainPasswordStore.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPasswordStore.h"
#include "support/SecretStoreSession.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kPassword = QStringLiteral("Kept-0nly-In-The-Store");

FtpTestServer::Options ServerOptions()
{
    FtpTestServer::Options o;
    o.password = kPassword;
    return o;
}

FtpPage::Rows SettingsFor(int port, const QString& password = QString(),
                          const QString& host = QStringLiteral("127.0.0.1"))
{
    FtpPage::Rows rows{{QStringLiteral("FTP Server Name"), host},
                       {QStringLiteral("FTP Server Port"), QString::number(port)},
                       {QStringLiteral("FTP Login User Name"), QStringLiteral("coach")}};
    if (!password.isEmpty())
        rows << qMakePair(QStringLiteral("FTP Login Password"), password);
    return rows;
}

// Presses Connect and waits for the first listing or an error sheet. The stand-in server carries
// no protected data connections, so the page logs in to it over plain FTP.
bool PressConnect(FtpPage& f)
{
    f.page->mySocket->SetConnectionType(0);
    const int before = f.listings;
    f.page->bConnect->click();
    return QTest::qWaitFor([&] { return f.listings > before || !f.Errors().isEmpty(); }, 30000) &&
           f.listings > before;
}

int Prompts(const ScriptedUIServices& ui)
{
    int n = 0;
    for (const auto& r : ui.requests)
        n += r.kind == QLatin1String("Prompt");
    return n;
}

// One step of the secret store test, in a child process on the private bus.
void RunStoreStep(const QByteArray& step)
{
    PasswordStore::Install(std::make_unique<KeychainPasswordStore>());
    ASSERT_TRUE(KeychainPasswordStore::StoreRunning());
    const int port = qEnvironmentVariableIntValue("QRV_FTP_PORT");
    const QString fileA = qEnvironmentVariable("QRV_FTP_FILE_A");
    const QString fileB = qEnvironmentVariable("QRV_FTP_FILE_B");
    Globals::SystemPrefs().SetString(QStringLiteral("FTP Certificate File"),
                                     qEnvironmentVariable("QRV_FTP_CERT"));
    if (step == "save") {
        // A new file: the settings are typed and saved.
        FtpPage f({}, fileA);
        f.page->ServerField->setText(QStringLiteral("127.0.0.1"));
        f.page->PortField->setText(QString::number(port));
        f.page->UserField->setText(QStringLiteral("coach"));
        f.page->PassField->setText(kPassword);
        f.page->SavePrefs();
        EXPECT_EQ(f.Variable(QStringLiteral("FTP Login Password")), QStringLiteral(""));
        // The store answers later; the page keeps nothing to wait for, so ask it directly.
        bool stored = false;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                PasswordStore::Get().Read(
                    QStringLiteral("127.0.0.1"), QStringLiteral("coach"), f.page,
                    [&](const PasswordStore::Answer& a) { stored = a.secret == kPassword; });
                QTest::qWait(100);
                return stored;
            },
            20000));
    } else if (step == "migrate") {
        // An older file with the password in its row: moved to the store once, the row emptied.
        FtpPage f(
            SettingsFor(port, QStringLiteral("older-file-password"), QStringLiteral("localhost")),
            fileB);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return f.Variable(QStringLiteral("FTP Login Password")).isEmpty(); }, 20000));
        EXPECT_FALSE(f.fake.saved);
    } else if (step == "reopen") {
        FtpPage a({}, fileA);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !a.page->PassField->text().isEmpty(); }, 20000));
        EXPECT_EQ(a.page->PassField->text(), kPassword);
        ASSERT_TRUE(PressConnect(a)) << a.Errors().join('\n').toStdString();
        EXPECT_EQ(a.page->bConnect->text(), QStringLiteral("Disconnect"));
        EXPECT_EQ(Prompts(a.ui), 0);
        FtpPage b({}, fileB);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !b.page->PassField->text().isEmpty(); }, 20000));
        EXPECT_EQ(b.page->PassField->text(), QStringLiteral("older-file-password"));
    } else {
        ADD_FAILURE() << "unknown step " << step.constData();
    }
}

} // namespace

TEST(ccFTPPassword, KeptInTheDesktopStoreAndFoundWhenTheFileIsOpenedAgain)
{
    if (IsChildTestProcess()) {
        RunStoreStep(qgetenv("QRV_FTP_STEP"));
        return;
    }
    FtpTestServer server;
    ASSERT_TRUE(server.Start(ServerOptions())) << server.Error().toStdString();
    SecretStoreSession session;
    ASSERT_TRUE(session.Start()) << session.Error().toStdString();
    QTemporaryDir dir;
    QProcessEnvironment env = session.Environment();
    env.insert(QStringLiteral("QRV_FTP_PORT"), QString::number(server.Port()));
    env.insert(QStringLiteral("QRV_FTP_CERT"), server.CertificateFile());
    env.insert(QStringLiteral("QRV_FTP_FILE_A"), dir.filePath(QStringLiteral("a.team")));
    env.insert(QStringLiteral("QRV_FTP_FILE_B"), dir.filePath(QStringLiteral("b.team")));
    for (const char* step : {"save", "migrate", "reopen"}) {
        env.insert(QStringLiteral("QRV_FTP_STEP"), QString::fromLatin1(step));
        QString output;
        EXPECT_EQ(RunThisTestInChild(env, &output), 0) << step << ":\n" << output.toStdString();
    }
    // Neither team file holds a password anywhere.
    for (const char* file : {"a.team", "b.team"}) {
        const QByteArray bytes = ReadFile(dir.filePath(QString::fromLatin1(file)));
        EXPECT_FALSE(bytes.isEmpty()) << file;
        EXPECT_FALSE(bytes.contains(kPassword.toUtf8())) << file;
        EXPECT_FALSE(bytes.contains("older-file-password")) << file;
    }
    EXPECT_TRUE(server.Commands().contains(QStringLiteral("USER coach")));
}

TEST(ccFTPPassword, AskedForOncePerRunWhereNoStoreRuns)
{
    auto none = std::make_unique<ScriptedPasswordStore>();
    none->available = false;
    PasswordStore::Install(std::move(none));
    FTPRunPasswords::Clear();
    FtpTestServer server;
    ASSERT_TRUE(server.Start(ServerOptions())) << server.Error().toStdString();
    Globals::SystemPrefs().SetString(QStringLiteral("FTP Certificate File"),
                                     server.CertificateFile());
    {
        FtpPage f(SettingsFor(server.Port()));
        // A wrong answer fails and is asked for again; the right one is kept for the run.
        f.ui.texts = {QStringLiteral("wrong")};
        EXPECT_FALSE(PressConnect(f));
        ASSERT_EQ(Prompts(f.ui), 1);
        EXPECT_EQ(f.ui.requests.last().explanation,
                  QStringLiteral("Password for \u201Ccoach\u201D on 127.0.0.1:"));
        EXPECT_TRUE(f.Errors().value(0).startsWith(QStringLiteral("Login Failure: 530")));
        EXPECT_EQ(f.page->PassField->text(), QString());
        f.CloseErrors();
        f.ui.texts = {kPassword};
        ASSERT_TRUE(PressConnect(f)) << f.Errors().join('\n').toStdString();
        EXPECT_EQ(Prompts(f.ui), 2);
        f.page->bConnect->click(); // Disconnect
        ASSERT_TRUE(PressConnect(f));
        EXPECT_EQ(Prompts(f.ui), 2);
        f.page->SavePrefs();
        EXPECT_EQ(f.Variable(QStringLiteral("FTP Login Password")), QStringLiteral(""));
    }
    // The file opened again in the same run: not asked again.
    FtpPage again(SettingsFor(server.Port()));
    EXPECT_EQ(again.page->PassField->text(), kPassword);
    again.page->PassField->clear();
    ASSERT_TRUE(PressConnect(again));
    EXPECT_EQ(Prompts(again.ui), 0);
    // A new run asks again.
    FTPRunPasswords::Clear();
    FtpPage nextRun(SettingsFor(server.Port()));
    nextRun.ui.texts = {QString()}; // cancelled
    nextRun.page->bConnect->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Prompts(nextRun.ui) == 1; }, 20000));
    EXPECT_EQ(nextRun.page->bConnect->text(), QStringLiteral("Connect"));
    EXPECT_TRUE(nextRun.Errors().isEmpty());
}
