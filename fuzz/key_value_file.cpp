// The key-value text of preference files and older team file bodies: parsing, the stored form
// of values, and the typed and array readers of FileClass.
#include "FuzzSupport.h"
#include "import/PlayerClass.h"
#include "keyvalue/FileClass.h"
#include "keyvalue/KeyValueText.h"

#include <QBuffer>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::StartApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzSupport::Text(data, size);
    const KeyValueDictionary lines = KeyValueText::ParseLines(text);
    const KeyValueDictionary records = KeyValueText::ParseDataString(text);

    // Whatever is stored reads back as it was written.
    if (KeyValueText::Unescape(KeyValueText::Escape(text)) != text)
        abort();
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    if (!KeyValueText::Write(out, lines))
        abort();
    out.close();
    out.open(QIODevice::ReadOnly);
    KeyValueDictionary again;
    if (!KeyValueText::Read(out, again) || again.Count() != lines.Count())
        abort();

    const FileClass file(text);
    for (const QString& key : records.Keys()) {
        file.GetString(key, QString());
        file.GetInteger(key, 0);
        file.GetDouble(key, 0);
        file.GetSingle(key, 0);
        file.GetBoolean(key, false);
        file.GetColor(key, QColor());
        QDateTime date;
        file.GetDate(key, date);
        const QString name = key.section(QLatin1Char(' '), 0, 0);
        QStringList strings;
        QList<qint64> integers;
        QList<double> doubles;
        try {
            file.GetArrayString(name, strings);
            file.GetArrayInteger(name, integers);
            file.GetArrayDouble(name, doubles);
            QList<PlayerClass> players;
            file.Get_Players_Array(name, players);
        } catch (const FileClass::Failure&) {
            // A damaged count or record is reported to the caller.
        }
    }
    return 0;
}
