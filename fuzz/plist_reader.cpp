// The property-list reader and the companion file's checks on arbitrary bytes. Whatever the
// reader accepts must write out and read back as the same tree.
#include "iphone/CompanionPlistLoader.h"
#include "platform/Database.h"
#include "platform/XMLDictionary.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

Database& teamDatabase()
{
    static std::unique_ptr<Database> db = [] {
        auto d = std::make_unique<Database>();
        if (!d->Connect() ||
            !d->SQLExecute("CREATE TABLE Players (ID integer NOT NULL PRIMARY KEY, "
                           "First varchar, Last varchar)") ||
            !d->SQLExecute("CREATE TABLE Games (ID integer NOT NULL PRIMARY KEY, "
                           "Opponent varchar, GameDate date)") ||
            !d->SQLExecute("INSERT INTO Players (ID, First, Last) VALUES (1, 'Ann', 'Adams')") ||
            !d->SQLExecute("INSERT INTO Games (ID, Opponent) VALUES (1, 'Hawks')"))
            std::abort();
        return d;
    }();
    return *db;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    XMLDictionary root;
    QString xmlError;
    if (root.LoadXML(text, &xmlError)) {
        XMLDictionary again;
        if (!again.LoadXML(root.ExportXMLString()) || again != root)
            std::abort();
    }
    CompanionPlistLoader loader;
    loader.ImportFromPlist(teamDatabase(), text);
    return 0;
}
