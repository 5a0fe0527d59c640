#include "platform/CipherKey.h"

#include "platform/OpenPrefetch.h"

#include <QFile>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace CipherKey {

QByteArray Derive(const QString& passphrase, const QByteArray& salt)
{
    const QByteArray pass = passphrase.toUtf8();
    QByteArray key(kKeySize, '\0');
    PKCS5_PBKDF2_HMAC_SHA1(pass.constData(), int(pass.size()),
                           reinterpret_cast<const unsigned char*>(salt.constData()),
                           int(salt.size()), kIterations, kKeySize,
                           reinterpret_cast<unsigned char*>(key.data()));
    return key;
}

QByteArray NewSalt()
{
    QByteArray salt(kSaltSize, '\0');
    RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltSize);
    return salt;
}

QByteArray SaltOfFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray salt = f.read(kSaltSize);
    return salt.size() == kSaltSize ? salt : QByteArray();
}

QString RawText(const QByteArray& key, const QByteArray& salt)
{
    return QStringLiteral("x'") + QString::fromLatin1((key + salt).toHex().toUpper()) +
           QLatin1Char('\'');
}

bool IsRawText(const QString& key)
{
    const qsizetype hex = key.size() - 3;
    if (!key.startsWith(QLatin1String("x'")) || !key.endsWith(QLatin1Char('\'')) ||
        (hex != 2 * kKeySize && hex != 2 * (kKeySize + kSaltSize)))
        return false;
    for (qsizetype i = 2; i < key.size() - 1; ++i)
        if (!isxdigit(key[i].toLatin1()))
            return false;
    return true;
}

QString ForFile(const QString& passphrase, const QString& path)
{
    // Derived already while the file's window was being built.
    if (const QString prefetched = OpenPrefetch::TakeKey(passphrase, path); !prefetched.isEmpty())
        return prefetched;
    const QByteArray salt = SaltOfFile(path);
    if (!salt.isEmpty())
        return RawText(Derive(passphrase, salt));
    const QByteArray fresh = NewSalt();
    return RawText(Derive(passphrase, fresh), fresh);
}

} // namespace CipherKey
