#include "ftp/FTPRunPasswords.h"

#include <QHash>

namespace FTPRunPasswords {

namespace {

QHash<QString, QString>& passwords()
{
    static QHash<QString, QString> p;
    return p;
}

QString key(const QString& server, const QString& user)
{
    return server.trimmed().toLower() + QLatin1Char('\n') + user;
}

} // namespace

QString Find(const QString& server, const QString& user)
{
    const auto it = passwords().constFind(key(server, user));
    return it == passwords().constEnd() ? QString() : *it;
}

void Remember(const QString& server, const QString& user, const QString& password)
{
    passwords().insert(key(server, user), password);
}

void Forget(const QString& server, const QString& user)
{
    passwords().remove(key(server, user));
}

void Clear()
{
    passwords().clear();
}

} // namespace FTPRunPasswords
