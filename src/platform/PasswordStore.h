#pragma once

#include <QString>
#include <functional>
#include <memory>

class QObject;

// Secrets kept in the desktop's secret store, one per server and user name, so that no
// password has to be written into a team file. Every answer arrives later through the callback,
// on the thread that asked, and only while the context object still exists.
class PasswordStore {
public:
    enum class Outcome {
        Done,       // read (secret filled), written or removed
        NotFound,   // the store runs but holds no secret for the server and user
        Unavailable // no secret store is running or it refused access
    };
    struct Answer {
        Outcome outcome = Outcome::Unavailable;
        QString secret;
        QString message; // why it was unavailable, for the user
    };
    using Callback = std::function<void(const Answer&)>;

    virtual ~PasswordStore();

    virtual void Read(const QString& server, const QString& user, QObject* context,
                      Callback done) = 0;
    virtual void Write(const QString& server, const QString& user, const QString& secret,
                       QObject* context, Callback done) = 0;
    // Removing a secret that is not there is done as well.
    virtual void Remove(const QString& server, const QString& user, QObject* context,
                        Callback done) = 0;

    // The store in force: the desktop's unless another was installed.
    static PasswordStore& Get();
    // Installs a store and returns the previous one.
    static std::unique_ptr<PasswordStore> Install(std::unique_ptr<PasswordStore> store);
};
