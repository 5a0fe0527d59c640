#pragma once

#include <QString>

// The login passwords the user gave during this run, by server (letter case ignored) and user
// name, in memory only: where no secret store runs, a password is asked for once per run.
namespace FTPRunPasswords {

// The password remembered for the server and user; a null text when there is none.
QString Find(const QString& server, const QString& user);
void Remember(const QString& server, const QString& user, const QString& password);
void Forget(const QString& server, const QString& user);
// Forgets every password (the run's end, and tests that start a run afresh).
void Clear();

} // namespace FTPRunPasswords
