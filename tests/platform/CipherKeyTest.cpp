// The key derivation is the engine's own (PBKDF2 with HMAC-SHA1, 64,000 rounds), computed
// faster: it must give the library's bytes for every passphrase and salt.
#include "platform/CipherKey.h"
#include "db/DatabaseGlobals.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <gtest/gtest.h>
#include <openssl/evp.h>

TEST(CipherKey, TheDerivationGivesTheLibrarysKeyForEveryPassphraseAndSalt)
{
    struct Case {
        const char* what;
        QString passphrase;
        QByteArray salt;
    };
    // The team file's passphrase as the program reads it from its resource.
    const QString teamFilePassphrase = DatabaseGlobals::TeamFileKey();
    ASSERT_FALSE(teamFilePassphrase.isEmpty());
    const QList<Case> cases{
        {"the team file passphrase", teamFilePassphrase,
         QByteArray::fromHex("00112233445566778899aabbccddeeff")},
        {"empty", "", QByteArray(16, '\x7f')},
        {"a block long", QString(64, 'k'), QByteArray(16, '\0')},
        {"longer than a block", QString(65, 'k') + QString::fromUtf8("é"), QByteArray("salt")},
        {"no salt", "pass", QByteArray()},
    };
    for (const Case& c : cases) {
        const QByteArray pass = c.passphrase.toUtf8();
        QByteArray expected(CipherKey::kKeySize, '\0');
        ASSERT_EQ(PKCS5_PBKDF2_HMAC_SHA1(pass.constData(), int(pass.size()),
                                         reinterpret_cast<const unsigned char*>(c.salt.constData()),
                                         int(c.salt.size()), CipherKey::kIterations,
                                         CipherKey::kKeySize,
                                         reinterpret_cast<unsigned char*>(expected.data())),
                  1);
        EXPECT_EQ(CipherKey::Derive(c.passphrase, c.salt).toHex(), expected.toHex()) << c.what;
    }
}
