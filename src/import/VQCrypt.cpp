#include "import/VQCrypt.h"

#include "db/Globals.h"
#include "db/QuorvantGlobals.h"
#include "keyvalue/FileClass.h"
#include "platform/OutsideFile.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <algorithm>

namespace VQCrypt {

namespace {

QByteArray md5(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Md5);
}

QByteArray decimal(qint64 value)
{
    return QByteArray::number(value);
}

// Parts of a text by byte counts, cut to what the text holds.
QByteArray leftBytes(const QByteArray& s, qint64 n)
{
    return s.left(qsizetype(std::clamp<qint64>(n, 0, s.size())));
}

QByteArray rightBytes(const QByteArray& s, qint64 n)
{
    return s.right(qsizetype(std::clamp<qint64>(n, 0, s.size())));
}

QByteArray midBytes(const QByteArray& s, qint64 start, qint64 length)
{
    if (start < 0 || start >= s.size() || length <= 0)
        return {};
    return s.mid(qsizetype(start), qsizetype(std::min<qint64>(length, s.size() - start)));
}

constexpr char kHeader[] = "Baseball Quorvant";
constexpr int kHeaderLength = 17;
constexpr char kShortHeader[] = "Quorvant ";
constexpr int kBodyOffset = 20;
constexpr int kEnciphered = 128;

} // namespace

KeyMaterial DefaultKeyMaterial()
{
    KeyMaterial m;
    m.base = QByteArrayLiteral("Quorvant2xTeamFileKeyBase!");
    m.headCount = 7;
    m.lengthMultiplier = 31;
    m.runStart = 5;
    m.runLength = 9;
    m.tailCount = 6;
    m.keyStart = 1;
    m.lengthNumber = 1000;
    m.lengthAdd = 66;
    m.padding = QByteArrayLiteral("-qrv-pad-");
    m.text1 = QByteArrayLiteral("Qv2aX");
    m.text2 = QByteArrayLiteral("Qv2bY");
    m.multiplier1 = 17;
    m.multiplier2 = 23;
    m.minLength = 12;
    return m;
}

KeyMaterial KeyMaterialFromPreferences(const FileClass& prefs)
{
    const KeyMaterial d = DefaultKeyMaterial();
    auto text = [&](const char* key, const QByteArray& fallback) {
        return prefs.GetString(QLatin1String(key), QString::fromUtf8(fallback)).toUtf8();
    };
    auto number = [&](const char* key, int fallback) {
        return int(
            std::clamp<qint64>(prefs.GetInteger(QLatin1String(key), fallback), -1000000, 1000000));
    };
    KeyMaterial m;
    m.base = text("Old File Key Base", d.base);
    m.headCount = number("Old File Key Head Count", d.headCount);
    m.lengthMultiplier = number("Old File Key Length Multiplier", d.lengthMultiplier);
    m.runStart = number("Old File Key Run Start", d.runStart);
    m.runLength = number("Old File Key Run Length", d.runLength);
    m.tailCount = number("Old File Key Tail Count", d.tailCount);
    m.keyStart = number("Old File Key Start", d.keyStart);
    m.lengthNumber = number("Old File Key Length Number", d.lengthNumber);
    m.lengthAdd = number("Old File Key Length Add", d.lengthAdd);
    m.padding = text("Old File Key Padding", d.padding);
    m.text1 = text("Old File Key Text 1", d.text1);
    m.text2 = text("Old File Key Text 2", d.text2);
    m.multiplier1 = number("Old File Key Multiplier 1", d.multiplier1);
    m.multiplier2 = number("Old File Key Multiplier 2", d.multiplier2);
    m.minLength = number("Old File Key Minimum Length", d.minLength);
    return m;
}

KeyMaterial PreferredKeyMaterial()
{
    return KeyMaterialFromPreferences(Globals::SystemPrefs());
}

QByteArray GenerateKey(const KeyMaterial& m)
{
    const QByteArray& b = m.base;
    const QByteArray d1 = md5(b + leftBytes(b, m.headCount));
    const QByteArray d2 = md5(d1 + decimal(qint64(b.size()) * m.lengthMultiplier));
    const QByteArray d3 = md5(d1 + d2 + midBytes(b, m.runStart, m.runLength));
    const QByteArray d4 = md5(d1 + d2 + d3 + b);
    const QByteArray d5 = md5(d1 + d2 + d3 + d4 + rightBytes(b, m.tailCount));
    const QByteArray chain = d1 + d2 + d3 + d4 + d5;
    qint64 length = m.lengthAdd;
    if (!b.isEmpty())
        length += ((qint64(m.lengthNumber) % b.size()) + b.size()) % b.size();
    return midBytes(chain, m.keyStart, length);
}

QByteArray EncryptionKey(const QByteArray& keyText, const KeyMaterial& m)
{
    const qint64 length = keyText.size();
    if (length >= 64)
        return keyText;
    const QByteArray t = length < m.minLength ? keyText + m.padding : keyText;
    const QByteArray g = md5(t + decimal(length * m.multiplier1)) + md5(t + m.text1);
    return g + md5(g + decimal(length * m.multiplier2)) + md5(g + m.text2);
}

void Decrypt(QByteArray& buffer, const QByteArray& keyText, const KeyMaterial& material)
{
    const QByteArray key = EncryptionKey(keyText, material);
    const qsizetype n = key.size(); // never empty: a short key text is stretched to 64 bytes
    char* data = buffer.data();
    for (qsizetype j = 0; j < buffer.size(); ++j) {
        const unsigned k = static_cast<unsigned char>(key[j % n]);
        const unsigned byte = static_cast<unsigned char>(data[j]);
        data[j] = static_cast<char>((k & 1u) ? (byte - k) & 0xFFu : (byte + k) & 0xFFu);
    }
}

bool IsContainer(const QByteArray& file)
{
    if (file.size() < kBodyOffset)
        return false;
    const bool header = qstrnicmp(file.constData(), kHeader, kHeaderLength) == 0 ||
                        qstrnicmp(file.constData(), kShortHeader, 9) == 0;
    if (!header)
        return false;
    const auto hi = static_cast<unsigned char>(file[kHeaderLength]);
    const auto lo = static_cast<unsigned char>(file[kHeaderLength + 1]);
    const qint16 format = static_cast<qint16>((hi << 8) | lo);
    return format >= 256;
}

std::optional<QByteArray> ReadContainer(const QByteArray& file, const KeyMaterial& material)
{
    if (!IsContainer(file))
        return std::nullopt;
    QByteArray body = file.mid(kBodyOffset);
    if (static_cast<unsigned char>(file[kBodyOffset - 1]) == kEnciphered)
        Decrypt(body, GenerateKey(material), material);
    return body;
}

FileBody DecryptFile(const QString& path, const KeyMaterial& material)
{
    FileBody r;
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        r.message = QStringLiteral("File does not exist");
        return r;
    }
    OutsideFile::Result file = OutsideFile::ReadAll(path, QuorvantGlobals::LargestFileRead());
    r.readable = file.status == OutsideFile::Status::Read;
    if (!r.readable) {
        r.message = file.status == OutsideFile::Status::TooLarge
                        ? QuorvantGlobals::FileTooLargeMessage(path)
                        : QStringLiteral("File could not opened\n\nFile may be corrupted or is "
                                         "not the right format.");
        return r;
    }
    r.fileBytes = std::move(file.bytes);
    if (auto body = ReadContainer(r.fileBytes, material))
        r.body = QString::fromUtf8(*body);
    return r;
}

} // namespace VQCrypt
