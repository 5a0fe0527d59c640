// The desktop secret store through QtKeychain, against a private gnome-keyring on a private
// session bus, and with no store at all. Each case runs its checks in a child process whose
// session bus is the private one (or none).
#include "platform/KeychainPasswordStore.h"
#include "support/ScriptedPasswordStore.h"
#include "support/SecretStoreSession.h"

#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

PasswordStore::Answer Ask(const std::function<void(QObject*, PasswordStore::Callback)>& call)
{
    QObject context;
    bool answered = false;
    PasswordStore::Answer answer;
    call(&context, [&](const PasswordStore::Answer& a) {
        answer = a;
        answered = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 30000));
    return answer;
}

// What a child process does, chosen by QRV_STORE_STEP.
void RunStep(PasswordStore& store, const QByteArray& step)
{
    using O = PasswordStore::Outcome;
    const QString server = QStringLiteral("ftp.example.org");
    const QString user = QStringLiteral("coach");
    auto read = [&](const QString& s, const QString& u) {
        return Ask([&](QObject* c, PasswordStore::Callback cb) { store.Read(s, u, c, cb); });
    };
    if (step == "write") {
        EXPECT_EQ(read(server, user).outcome, O::NotFound);
        const auto written = Ask([&](QObject* c, PasswordStore::Callback cb) {
            store.Write(server, user, QStringLiteral("s3cret \u00e9"), c, cb);
        });
        EXPECT_EQ(written.outcome, O::Done) << written.message.toStdString();
        const auto again = read(server, user);
        EXPECT_EQ(again.outcome, O::Done) << again.message.toStdString();
        EXPECT_EQ(again.secret, QStringLiteral("s3cret \u00e9"));
    } else if (step == "read") {
        // Another run of the program finds it, under the server in any letter case; another
        // user or server has none.
        const auto found = read(QStringLiteral("FTP.Example.org"), user);
        EXPECT_EQ(found.outcome, O::Done) << found.message.toStdString();
        EXPECT_EQ(found.secret, QStringLiteral("s3cret \u00e9"));
        EXPECT_EQ(read(server, QStringLiteral("other")).outcome, O::NotFound);
        EXPECT_EQ(read(QStringLiteral("ftp.example.net"), user).outcome, O::NotFound);
        const auto removed =
            Ask([&](QObject* c, PasswordStore::Callback cb) { store.Remove(server, user, c, cb); });
        EXPECT_EQ(removed.outcome, O::Done);
        EXPECT_EQ(read(server, user).outcome, O::NotFound);
    } else if (step == "none") {
        const auto r = read(server, user);
        EXPECT_EQ(r.outcome, O::Unavailable);
        EXPECT_FALSE(r.message.isEmpty());
        const auto w = Ask([&](QObject* c, PasswordStore::Callback cb) {
            store.Write(server, user, QStringLiteral("x"), c, cb);
        });
        EXPECT_EQ(w.outcome, O::Unavailable);
    } else {
        ADD_FAILURE() << "unknown step " << step.constData();
    }
}

void RunChild(const QProcessEnvironment& base, const char* step)
{
    QProcessEnvironment env = base;
    env.insert(QStringLiteral("QRV_STORE_STEP"), QString::fromLatin1(step));
    QString output;
    EXPECT_EQ(RunThisTestInChild(env, &output), 0) << step << ":\n" << output.toStdString();
}

} // namespace

TEST(PasswordStore, KeepsTheSecretInTheDesktopStoreAcrossRuns)
{
    if (IsChildTestProcess()) {
        KeychainPasswordStore store;
        ASSERT_TRUE(KeychainPasswordStore::StoreRunning());
        RunStep(store, qgetenv("QRV_STORE_STEP"));
        return;
    }
    SecretStoreSession session;
    ASSERT_TRUE(session.Start()) << session.Error().toStdString();
    RunChild(session.Environment(), "write");
    RunChild(session.Environment(), "read");
}

TEST(PasswordStore, ReportsWhenNoStoreIsRunning)
{
    if (IsChildTestProcess()) {
        KeychainPasswordStore store;
        EXPECT_FALSE(KeychainPasswordStore::StoreRunning());
        RunStep(store, qgetenv("QRV_STORE_STEP"));
        return;
    }
    QTemporaryDir dir;
    QProcessEnvironment env;
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=") + dir.filePath(QStringLiteral("no-bus")));
    RunChild(env, "none");
}

// The tests' stand-in answers as the desktop's store does, and never at once.
TEST(PasswordStore, ScriptedStoreAnswersLikeTheDesktopOne)
{
    ScriptedPasswordStore store;
    RunStep(store, "write");
    RunStep(store, "read");
    store.available = false;
    RunStep(store, "none");

    bool answered = false;
    QObject context;
    store.Read(QStringLiteral("h"), QStringLiteral("u"), &context,
               [&](const PasswordStore::Answer&) { answered = true; });
    EXPECT_FALSE(answered);
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 20000));
    EXPECT_EQ(store.calls.last(), QStringLiteral("read h u"));
}
