#pragma once

#include "import/WizardTexts.h"

#include <QString>

class Database;

// The import wizard's reader of another team file of the current version: its Players, Games
// and Stats rows as the three wizard texts. The other file is only read: it is opened
// read-only, under the team file key or, for an unencrypted copy, without one.
namespace TeamFileReader {

extern const QString kProblem; // "ERROR: Problem in ImportFile function."

// NoData for a file that is missing, is no team database or holds neither players nor games.
// Without erase, players and games get new IDs after the highest of db; a statistics row that
// refers to a player or game the file does not hold then fails the reading.
WizardTexts::ReadResult ReadFile(const QString& path, Database& db, bool erase);

} // namespace TeamFileReader
