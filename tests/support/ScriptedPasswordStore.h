#pragma once

#include "platform/PasswordStore.h"

#include <QHash>
#include <QStringList>

// A password store for tests: secrets in memory, answered on the next turn of the event loop as
// the desktop's store would, with a switch for "no store running" and a record of each call
// ("read server user", "write server user", "remove server user").
class ScriptedPasswordStore : public PasswordStore {
public:
    void Read(const QString& server, const QString& user, QObject* context, Callback done) override;
    void Write(const QString& server, const QString& user, const QString& secret, QObject* context,
               Callback done) override;
    void Remove(const QString& server, const QString& user, QObject* context,
                Callback done) override;

    bool available = true;
    QHash<QString, QString> secrets; // by Key()
    QStringList calls;

    static QString Key(const QString& server, const QString& user);
};
