#pragma once

#include "iphone/CompanionGrid.h"
#include "platform/XMLDictionary.h"

#include <QString>
#include <utility>

class Database;

// Writing the open team as the companion application's property list: its name, every player
// and game (each game with its players' statistics by category and the order of its players),
// the templates of the fields the grids show, and the attributes.
namespace iPhone {

// Where the companion application offers a sample team file: a page of the maker's web site,
// whose address the preferences may change.
QString DownloadTeamFileURL();

// The names of the two stats categories: the variables "Stat Category 1" (default "Offense")
// and "Stat Category 2" (default "Defense").
std::pair<QString, QString> StatCategories(Database& db);

// Builds the root dictionary of the companion file from the team database and the grids. Only
// reads. False when a query fails; then error receives the database's message.
bool SaveAsDictionary(Database& db, const CompanionGrids& grids, XMLDictionary& root,
                      QString* error = nullptr);

// The companion file's name for the team: the stored "Roster Team Name" ("MyTeam" when missing
// or blank) with ".plist". A folder separator or a control character becomes "-", so the name
// stays one file in the folder it is written to and one name on a server.
QString CompanionFileName(Database& db);

// Builds the dictionary and writes it as an XML property list into the file, which is replaced
// only once the whole new text is written. An empty text on success, else the message to show.
QString SaveiPhonePlistFile(Database& db, const CompanionGrids& grids, const QString& path);

} // namespace iPhone
