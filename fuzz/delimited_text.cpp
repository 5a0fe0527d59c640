// The delimited text of the import pages: the mapping list of any text and its insertion into
// a team database, as a text file, as pasted text and as a wizard text.
#include "FuzzSupport.h"
#include "import/DelimitedTextImport.h"
#include "platform/DatabaseTransaction.h"
#include "support/TeamDatabase.h"

#include <cstdlib>

using namespace DelimitedTextImport;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::StartApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static std::unique_ptr<Database> db = TeamDatabase::CreateBaseballWithRows();
    if (size < 1)
        return 0;
    // The first byte chooses the page's settings, the rest is the text.
    const uint8_t mode = data[0];
    const QString text = FuzzSupport::Text(data + 1, size - 1);
    static const QString tables[] = {"Players", "Games", "Stats"};
    const QString table = tables[(mode >> 4) % 3];

    ImportOptions o;
    o.format.delimiter = (mode & 1) ? QChar(',') : QChar(9);
    o.format.hasHeader = mode & 2;
    o.format.escapedValues = mode & 4;
    o.convertBooleans = mode & 8;
    o.replaceStatsRows = mode & 64;

    QStringList targets = Targets(MapText(*db, text, table, o.format, true, mode & 128, 1));
    // Without a named column, map the text's columns onto the table's in order.
    if (std::all_of(targets.begin(), targets.end(), [](const QString& t) { return t.isEmpty(); })) {
        const QStringList names = AutoAssignNames(*db, table, false);
        for (int i = 0; i < targets.size() && i < names.size(); ++i)
            targets[i] = names[i];
    }
    {
        // Every run starts from the same team.
        DatabaseTransaction unit(*db);
        ImportLines(*db, table, targets, text, o);
    }
    if (db->InTransaction())
        abort();

    RecordReader reader(text, o.format);
    Record record;
    int line = 0;
    while (reader.Next(record)) {
        // Records begin on later lines as the text goes on.
        if (record.line <= line)
            abort();
        line = record.line;
        for (const QString& field : record.fields)
            if (UnescapeValue(EscapeValue(field)) != field)
                abort();
    }
    return 0;
}
