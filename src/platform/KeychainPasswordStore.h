#pragma once

#include "platform/PasswordStore.h"

// The desktop's secret store (the Secret Service or KWallet) through QtKeychain. Nothing is
// ever kept in a plain file: where no store runs, every call answers Unavailable.
class KeychainPasswordStore : public PasswordStore {
public:
    void Read(const QString& server, const QString& user, QObject* context, Callback done) override;
    void Write(const QString& server, const QString& user, const QString& secret, QObject* context,
               Callback done) override;
    void Remove(const QString& server, const QString& user, QObject* context,
                Callback done) override;

    // Whether a secret store runs on the session bus or can be started there.
    static bool StoreRunning();
};
