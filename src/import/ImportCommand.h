#pragma once

class MainWindowServices;

// The main window's command that brings the players, games and statistics of another team
// file into the open one: the choice dialog (2.x or 3.x file, erase first), the erase
// question, the file, and then the import wizard, filled by the reader of that version and
// left open for the user.
namespace ImportCommand {

void ImportFile(MainWindowServices& w);

} // namespace ImportCommand
