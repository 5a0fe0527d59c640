#pragma once

#include "import/VQCrypt.h"
#include "import/WizardTexts.h"

#include <QString>

class Database;
class Listbox;

// The import wizard's reader of older (2.x) team files: the body (from the container, or the
// whole file as a plain key-value text), its version, its roster with the players' game
// records and its games list, turned into the three wizard texts. No window and no message
// box: the wizard shows what the result says.
namespace OldTeamReader {

extern const QString kProblem; // "ERROR: Problem in ImportFileData function."

// Reads the file: notices carry the container's messages, in the order they arose.
WizardTexts::ReadResult ReadFile(const QString& path, Listbox& lbGames, Database& db, bool erase,
                                 const VQCrypt::KeyMaterial& material);
// Reads a body text (line feeds are removed first). The games list goes into lbGames (rows
// appended). Without erase, players and games get new IDs after the highest of db.
WizardTexts::ReadResult ReadBody(const QString& bodyText, Listbox& lbGames, Database& db,
                                 bool erase);

// The games text of the games list: ID (column 0 + 1), GameNo, GameDate (in the SQL form when
// it is a date), GameType, StartTime, DayOrNight, Opponent, Location, and Result and Score split
// from column 4 at its first "," or else ";". Every line ends with CR.
QString GetGamesData(const Listbox& lb, bool heading);

} // namespace OldTeamReader
