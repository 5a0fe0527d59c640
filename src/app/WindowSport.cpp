#include "app/WindowSport.h"

#include "app/MainWindowServices.h"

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
    return false;
}

QString DefaultReports(SportInterface* sport)
{
    Q_UNUSED(sport);
    return QString();
}

QString UnknownSportMessage(qint64 sportID)
{
    Q_UNUSED(sportID);
    return QStringLiteral("Problem occurred opening a file. Be sure this is a Quorvant file.");
}

void SetBuilder(Builder b)
{
    builder() = std::move(b);
}

} // namespace WindowSport
