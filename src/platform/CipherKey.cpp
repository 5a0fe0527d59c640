#include "platform/CipherKey.h"

#include "platform/OpenPrefetch.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace CipherKey {

namespace {

constexpr int kBlock = 64;  // SHA-1's block
constexpr int kDigest = 20; // and digest

struct DigestContexts {
    EVP_MD* md = EVP_MD_fetch(nullptr, "SHA1", nullptr);
    EVP_MD_CTX* inner = EVP_MD_CTX_new();
    EVP_MD_CTX* outer = EVP_MD_CTX_new();
    EVP_MD_CTX* work = EVP_MD_CTX_new();
    ~DigestContexts()
    {
        EVP_MD_CTX_free(work);
        EVP_MD_CTX_free(outer);
        EVP_MD_CTX_free(inner);
        EVP_MD_free(md);
    }
    bool valid() const { return md && inner && outer && work; }
};

} // namespace

QByteArray Derive(const QString& passphrase, const QByteArray& salt)
{
    // PBKDF2 with HMAC-SHA1, the HMAC's inner and outer digests of the padded key made once:
    // each round then hashes 20 bytes twice, where the library's own PBKDF2 keys the HMAC
    // afresh every round, at over twice the time.
    const QByteArray pass = passphrase.toUtf8();
    QByteArray key(kKeySize, '\0');
    DigestContexts d;
    if (!d.valid())
        return QByteArray();
    unsigned char padded[kBlock] = {};
    if (pass.size() > kBlock) {
        unsigned int n = 0;
        EVP_Digest(pass.constData(), size_t(pass.size()), padded, &n, d.md, nullptr);
    } else {
        std::memcpy(padded, pass.constData(), size_t(pass.size()));
    }
    unsigned char pad[kBlock];
    for (int i = 0; i < kBlock; ++i)
        pad[i] = padded[i] ^ 0x36;
    EVP_DigestInit_ex(d.inner, d.md, nullptr);
    EVP_DigestUpdate(d.inner, pad, kBlock);
    for (int i = 0; i < kBlock; ++i)
        pad[i] = padded[i] ^ 0x5c;
    EVP_DigestInit_ex(d.outer, d.md, nullptr);
    EVP_DigestUpdate(d.outer, pad, kBlock);
    // One HMAC of the message in u, into u.
    auto hmac = [&d](unsigned char* u, const unsigned char* message, size_t size,
                     const unsigned char* more, size_t moreSize) {
        EVP_MD_CTX_copy_ex(d.work, d.inner);
        EVP_DigestUpdate(d.work, message, size);
        if (more)
            EVP_DigestUpdate(d.work, more, moreSize);
        EVP_DigestFinal_ex(d.work, u, nullptr);
        EVP_MD_CTX_copy_ex(d.work, d.outer);
        EVP_DigestUpdate(d.work, u, kDigest);
        EVP_DigestFinal_ex(d.work, u, nullptr);
    };
    for (int block = 1, done = 0; done < kKeySize; ++block) {
        const unsigned char index[4] = {uchar(block >> 24), uchar(block >> 16), uchar(block >> 8),
                                        uchar(block)};
        unsigned char u[kDigest], t[kDigest];
        hmac(u, reinterpret_cast<const unsigned char*>(salt.constData()), size_t(salt.size()),
             index, sizeof index);
        std::memcpy(t, u, kDigest);
        for (int round = 1; round < kIterations; ++round) {
            hmac(u, u, kDigest, nullptr, 0);
            for (int i = 0; i < kDigest; ++i)
                t[i] ^= u[i];
        }
        const int n = std::min(kDigest, kKeySize - done);
        std::memcpy(key.data() + done, t, size_t(n));
        done += n;
    }
    OPENSSL_cleanse(padded, sizeof padded);
    OPENSSL_cleanse(pad, sizeof pad);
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
