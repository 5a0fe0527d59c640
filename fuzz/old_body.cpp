// The body of an older team file: its key-value text read into the three wizard texts, and
// those imported into a team database.
#include "FuzzSupport.h"
#include "import/DelimitedTextImport.h"
#include "import/OldTeamReader.h"
#include "platform/DatabaseTransaction.h"
#include "platform/Listbox.h"
#include "support/TeamDatabase.h"

#include <cstdlib>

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
    const bool erase = data[0] & 1;
    Listbox lbGames;
    const WizardTexts::ReadResult r =
        OldTeamReader::ReadBody(FuzzSupport::Text(data + 1, size - 1), lbGames, *db, erase);
    if (r.status != WizardTexts::ReadResult::Status::Read)
        return 0;
    {
        // Every run starts from the same team.
        DatabaseTransaction unit(*db);
        DelimitedTextImport::Format f;
        f.escapedValues = true;
        QList<WizardTexts::Page> pages;
        const QString tables[] = {"Players", "Games", "Stats"};
        const QString texts[] = {r.texts.players, r.texts.games, r.texts.stats};
        for (int i = 0; i < 3; ++i)
            pages.append({tables[i],
                          DelimitedTextImport::Targets(DelimitedTextImport::MapText(
                              *db, texts[i], tables[i], f, true, i < 2, 1)),
                          texts[i]});
        WizardTexts::Import(*db, erase, pages);
    }
    if (db->InTransaction())
        abort();
    return 0;
}
