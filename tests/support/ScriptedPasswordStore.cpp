#include "support/ScriptedPasswordStore.h"

#include <QObject>

namespace {

void AnswerLater(QObject* context, const PasswordStore::Callback& done,
                 const PasswordStore::Answer& answer)
{
    QMetaObject::invokeMethod(
        context, [done, answer] { done(answer); }, Qt::QueuedConnection);
}

PasswordStore::Answer NoStore()
{
    return {PasswordStore::Outcome::Unavailable, QString(),
            QStringLiteral("No secret store is running on this desktop.")};
}

} // namespace

QString ScriptedPasswordStore::Key(const QString& server, const QString& user)
{
    return server.trimmed().toLower() + QLatin1Char('\n') + user;
}

void ScriptedPasswordStore::Read(const QString& server, const QString& user, QObject* context,
                                 Callback done)
{
    calls << QStringLiteral("read %1 %2").arg(server, user);
    if (!available)
        return AnswerLater(context, done, NoStore());
    const auto it = secrets.constFind(Key(server, user));
    if (it == secrets.constEnd())
        return AnswerLater(context, done, {Outcome::NotFound, QString(), QString()});
    AnswerLater(context, done, {Outcome::Done, it.value(), QString()});
}

void ScriptedPasswordStore::Write(const QString& server, const QString& user, const QString& secret,
                                  QObject* context, Callback done)
{
    calls << QStringLiteral("write %1 %2").arg(server, user);
    if (!available)
        return AnswerLater(context, done, NoStore());
    secrets.insert(Key(server, user), secret);
    AnswerLater(context, done, {Outcome::Done, QString(), QString()});
}

void ScriptedPasswordStore::Remove(const QString& server, const QString& user, QObject* context,
                                   Callback done)
{
    calls << QStringLiteral("remove %1 %2").arg(server, user);
    if (!available)
        return AnswerLater(context, done, NoStore());
    secrets.remove(Key(server, user));
    AnswerLater(context, done, {Outcome::Done, QString(), QString()});
}
