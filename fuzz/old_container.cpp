// The container of an older team file and its cipher: any bytes as a file, and key material of
// any values as the preferences may hold them.
#include "FuzzSupport.h"
#include "import/VQCrypt.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const VQCrypt::KeyMaterial ours = VQCrypt::DefaultKeyMaterial();
    const QByteArray file = FuzzSupport::Bytes(data, size);
    if (auto body = VQCrypt::ReadContainer(file, ours)) {
        if (body->size() != file.size() - 20)
            abort();
    }

    // Key material from the first bytes: numbers of any size and texts of any length.
    int numbers[12];
    if (size < sizeof numbers)
        return 0;
    VQCrypt::KeyMaterial m;
    std::memcpy(numbers, data, sizeof numbers);
    m.headCount = numbers[0];
    m.lengthMultiplier = numbers[1];
    m.runStart = numbers[2];
    m.runLength = numbers[3];
    m.tailCount = numbers[4];
    m.keyStart = numbers[5] % 100;
    m.lengthNumber = numbers[6];
    m.lengthAdd = numbers[7] % 200;
    m.multiplier1 = numbers[8];
    m.multiplier2 = numbers[9];
    m.minLength = numbers[10];
    const QByteArray rest = file.mid(sizeof numbers);
    const int cut = numbers[11] & 31;
    m.base = rest.left(cut);
    m.padding = rest.mid(cut, 9);
    m.text1 = rest.mid(cut + 9, 5);
    m.text2 = rest.mid(cut + 14, 5);
    QByteArray buffer = rest.mid(cut + 19);
    const qsizetype n = buffer.size();
    VQCrypt::Decrypt(buffer, VQCrypt::GenerateKey(m), m);
    VQCrypt::Decrypt(buffer, rest.left(cut), m);
    if (buffer.size() != n || VQCrypt::EncryptionKey(m.base, m).isEmpty())
        abort();
    return 0;
}
