#include "app/WindowSport.h"

#include "app/MainWindowServices.h"
#include "sports/SportInterface.h"

namespace WindowSport {

namespace {
Builder& builder()
{
    static Builder b;
    return b;
}
} // namespace

bool Build(MainWindowServices& window, bool isNew, qint64 sportID,
           std::shared_ptr<SportInterface>& sport)
{
    sport.reset();
    if (builder())
        return builder()(window, isNew, sportID, sport);
    // The sport configures the window's stats grids through the window, so the window keeps it
    // from the moment it is built.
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

void SetBuilder(Builder b)
{
    builder() = std::move(b);
}

} // namespace WindowSport
