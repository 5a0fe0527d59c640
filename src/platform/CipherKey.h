#pragma once

#include <QByteArray>
#include <QString>

// The keys of encrypted database files, derived once and handed to the engine as raw keys, so
// that opening or writing a file costs one key derivation. The derivation is the engine's own
// for its version-3 files (PBKDF2 with HMAC-SHA1, 64,000 rounds, the file's 16-byte salt), so
// files keep opening with the passphrase anywhere.
namespace CipherKey {

constexpr int kSaltSize = 16;
constexpr int kKeySize = 32;
constexpr int kIterations = 64000;

// The 32-byte key of a passphrase and a salt.
QByteArray Derive(const QString& passphrase, const QByteArray& salt);
// A fresh random salt.
QByteArray NewSalt();
// The salt a file starts with; empty when the file is shorter.
QByteArray SaltOfFile(const QString& path);
// The engine's text of a raw key: x'<key in hex>' or, for a new file, x'<key><salt>'.
QString RawText(const QByteArray& key, const QByteArray& salt = QByteArray());
// Whether a key text is a raw key already.
bool IsRawText(const QString& key);
// The raw key text of a passphrase for a file: its own salt when the file has one, else a new
// salt that the engine writes into the new file.
QString ForFile(const QString& passphrase, const QString& path);

} // namespace CipherKey
