#pragma once

#include <QString>
#include <memory>

class MainWindowServices;
class SportInterface;

// The one place where a main window gets its sport object: for an opened file the sport its
// "SportID" names, brought up to the sport's schema; for a new file the chosen sport, which
// connects the window's database and creates the tables and lists of a new team file.
namespace WindowSport {

// False when the file cannot be worked on; the user has been told why.
bool Build(MainWindowServices& window, bool isNew, qint64 sportID,
           std::shared_ptr<SportInterface>& sport);
// The sport's default reports as report definition text; empty without a sport.
QString DefaultReports(SportInterface* sport);
// The message for a file of a sport this version does not know.
QString UnknownSportMessage(qint64 sportID);

} // namespace WindowSport
