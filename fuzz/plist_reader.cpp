// The companion file on arbitrary bytes: the property-list reader, the loader's checks and
// the import of what it loaded. Whatever the reader accepts must write out and read back as
// the same tree (reals as the format writes them, to fifteen decimals; dates from their text).
#include "FuzzSupport.h"
#include "iphone/CompanionPlistLoader.h"
#include "iphone/iPhoneImport.h"
#include "platform/Database.h"
#include "platform/DatabaseTransaction.h"
#include "platform/XMLDictionary.h"
#include "support/TeamDatabase.h"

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

bool same(const PlistValue& a, const PlistValue& b)
{
    if (a.kind() != b.kind())
        return false;
    switch (a.kind()) {
    case PlistValue::Kind::Real:
        return XMLDictionary::FormatReal(a.RealValue()) == XMLDictionary::FormatReal(b.RealValue());
    case PlistValue::Kind::Array: {
        const PlistArray &x = a.ArrayValue(), &y = b.ArrayValue();
        if (x.size() != y.size())
            return false;
        for (size_t i = 0; i < x.size(); ++i)
            if (!same(x[i], y[i]))
                return false;
        return true;
    }
    case PlistValue::Kind::Dictionary: {
        const XMLDictionary &x = a.DictionaryValue(), &y = b.DictionaryValue();
        if (x.Keys() != y.Keys())
            return false;
        for (int i = 0; i < x.Count(); ++i)
            if (!same(x.ValueAt(i), y.ValueAt(i)))
                return false;
        return true;
    }
    default:
        return a == b;
    }
}

// The records of a load, with the actions proposed and every other one made an update.
QList<CompanionImportItem> items(const QList<XMLDictionary>& records,
                                 const QList<CompanionRow>& rows)
{
    QList<CompanionImportItem> out;
    for (qsizetype i = 0; i < records.size() && i < rows.size(); ++i)
        out.append({records[i], i % 2 ? QStringLiteral("Update") : rows[i].action, rows[i].match});
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::StartApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    XMLDictionary root;
    QString xmlError;
    if (root.LoadXML(text, &xmlError)) {
        XMLDictionary again;
        if (!again.LoadXML(root.ExportXMLString()) || !same(PlistValue(again), PlistValue(root)))
            std::abort();
    }
    CompanionPlistLoader loader;
    loader.ImportFromPlist(teamDatabase(), text);

    // What loads is imported into a team, which every run finds as it was.
    static std::unique_ptr<Database> team = TeamDatabase::CreateBaseballWithRows();
    const CompanionPlistLoader::Result r = loader.ImportFromPlist(*team, text);
    if (r.outcome == CompanionPlistLoader::Outcome::Loaded) {
        DatabaseTransaction unit(*team);
        iPhoneImport import;
        import.DoTheImport(*team, items(loader.Players(), r.players),
                           items(loader.Games(), r.games));
    }
    return 0;
}
