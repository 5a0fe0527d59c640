#include "app/WindowSport.h"

#include "sports/SportInterface.h"
#include "window/MainWindowServices.h"

namespace WindowSport {

bool Build(MainWindowServices& window, bool isNew, qint64 sportID,
           std::shared_ptr<SportInterface>& sport)
{
    sport.reset();
    sport =
        isNew ? SportInterface::ForNewFile(window, sportID) : SportInterface::ForOpenedFile(window);
    return sport != nullptr;
}

QString DefaultReports(SportInterface* sport)
{
    return sport ? sport->DefaultReports() : QString();
}

QString UnknownSportMessage(qint64 sportID)
{
    return SportInterface::UnknownSportMessage(sportID);
}

} // namespace WindowSport
