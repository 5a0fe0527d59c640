#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class FileClass;

// The container of an older (2.x) team file and its byte cipher, over bytes: a 17-byte header
// text, a big-endian 16-bit format number, a flag byte (128: the body is enciphered) and the
// body, a key-value text. Only reading: nothing here enciphers. No window and no message box:
// DecryptFile returns the message for its caller to show.
namespace VQCrypt {

// What the old-file key and the stretching of short key texts are built from. The values are
// preferences with defaults of our own; bodies enciphered by the 2.x versions decipher only
// with the values those versions used.
struct KeyMaterial {
    QByteArray base; // 26 characters
    int headCount = 0;
    int lengthMultiplier = 0;
    int runStart = 0;
    int runLength = 0;
    int tailCount = 0;
    int keyStart = 0;
    int lengthNumber = 0; // the key is (lengthNumber mod length of base) + lengthAdd bytes long
    int lengthAdd = 0;
    QByteArray padding; // 9 characters, appended to key texts below minLength bytes
    QByteArray text1;   // 5 characters
    QByteArray text2;   // 5 characters
    int multiplier1 = 0;
    int multiplier2 = 0;
    int minLength = 0; // below 64
};

// Our own values.
KeyMaterial DefaultKeyMaterial();
// The values of the preference keys "Old File Key ..." (see the README), each defaulting to
// ours.
KeyMaterial KeyMaterialFromPreferences(const FileClass& prefs);
// The same from the application's preference file.
KeyMaterial PreferredKeyMaterial();

// The old-file key: 78 bytes with the stored values.
QByteArray GenerateKey(const KeyMaterial& material);
// The key bytes of a key text: the text itself from 64 bytes on, else 64 bytes stretched
// from it.
QByteArray EncryptionKey(const QByteArray& keyText, const KeyMaterial& material);
// Deciphers the buffer in place with the key bytes of the key text.
void Decrypt(QByteArray& buffer, const QByteArray& keyText, const KeyMaterial& material);

// Whether the bytes are an old team file container: header accepted and format number of 256
// or more.
bool IsContainer(const QByteArray& file);
// The body of a container, deciphered when its flag is 128; none when the bytes are no
// container.
std::optional<QByteArray> ReadContainer(const QByteArray& file, const KeyMaterial& material);

struct FileBody {
    QByteArray fileBytes; // the whole file, when it could be read
    bool readable = false;
    QString body;    // the body text; empty when the file is no container or cannot be read
    QString message; // for the caller to show first: "File does not exist" or "File could not
                     // opened" and why
};
// Reads the file and its container body.
FileBody DecryptFile(const QString& path, const KeyMaterial& material);

} // namespace VQCrypt
