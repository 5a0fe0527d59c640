#include "platform/KeychainPasswordStore.h"

#include "platform/SessionBus.h"

#include <QObject>
#include <qt6keychain/keychain.h>

namespace {

const char* const kNoStore = "No secret store is running on this desktop.";

QString Service(const QString& server)
{
    return QStringLiteral("Quorvant FTP: ") + server.trimmed().toLower();
}

void AnswerLater(QObject* context, const PasswordStore::Callback& done,
                 const PasswordStore::Answer& answer)
{
    QMetaObject::invokeMethod(
        context, [done, answer] { done(answer); }, Qt::QueuedConnection);
}

PasswordStore::Answer Unavailable(const QString& message)
{
    return PasswordStore::Answer{PasswordStore::Outcome::Unavailable, QString(), message};
}

// Runs the job and turns its end into an answer.
void Run(QKeychain::Job* job, const QString& user, QObject* context,
         const PasswordStore::Callback& done, bool reading)
{
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(user);
    QObject::connect(job, &QKeychain::Job::finished, context, [done, reading](QKeychain::Job* j) {
        PasswordStore::Answer answer;
        switch (j->error()) {
        case QKeychain::NoError:
            answer.outcome = PasswordStore::Outcome::Done;
            if (reading)
                answer.secret = static_cast<QKeychain::ReadPasswordJob*>(j)->textData();
            break;
        case QKeychain::EntryNotFound:
            answer.outcome =
                reading ? PasswordStore::Outcome::NotFound : PasswordStore::Outcome::Done;
            break;
        default:
            answer = Unavailable(j->errorString());
        }
        done(answer);
    });
    job->start();
}

} // namespace

bool KeychainPasswordStore::StoreRunning()
{
    return SessionBus::Offers({QStringLiteral("org.freedesktop.secrets"),
                               QStringLiteral("org.kde.kwalletd6"),
                               QStringLiteral("org.kde.kwalletd5")});
}

void KeychainPasswordStore::Read(const QString& server, const QString& user, QObject* context,
                                 Callback done)
{
    if (!StoreRunning()) {
        AnswerLater(context, done, Unavailable(QString::fromUtf8(kNoStore)));
        return;
    }
    Run(new QKeychain::ReadPasswordJob(Service(server)), user, context, done, true);
}

void KeychainPasswordStore::Write(const QString& server, const QString& user, const QString& secret,
                                  QObject* context, Callback done)
{
    if (!StoreRunning()) {
        AnswerLater(context, done, Unavailable(QString::fromUtf8(kNoStore)));
        return;
    }
    auto* job = new QKeychain::WritePasswordJob(Service(server));
    job->setTextData(secret);
    Run(job, user, context, done, false);
}

void KeychainPasswordStore::Remove(const QString& server, const QString& user, QObject* context,
                                   Callback done)
{
    if (!StoreRunning()) {
        AnswerLater(context, done, Unavailable(QString::fromUtf8(kNoStore)));
        return;
    }
    Run(new QKeychain::DeletePasswordJob(Service(server)), user, context, done, false);
}
