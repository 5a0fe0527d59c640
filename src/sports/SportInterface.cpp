#include "sports/SportInterface.h"

#include "db/DatabaseGlobals.h"
#include "db/Globals.h"
#include "platform/UIServices.h"
#include "sports/SportSchema.h"
#include "sports/baseball.h"
#include "sports/basketball.h"
#include "sports/football.h"
#include "sports/soccer.h"
#include "sports/volleyball.h"
#include "window/MainWindowServices.h"

SportInterface::~SportInterface() = default;

std::unique_ptr<SportInterface> SportInterface::Create(qint64 sportID)
{
    switch (sportID) {
    case SportSchema::kBaseball:
        return std::make_unique<baseball>();
    case SportSchema::kBasketball:
        return std::make_unique<basketball>();
    case SportSchema::kSoccer:
        return std::make_unique<soccer>();
    case SportSchema::kFootball:
        return std::make_unique<football>();
    case SportSchema::kVolleyball:
        return std::make_unique<volleyball>();
    default:
        return nullptr;
    }
}

QString SportInterface::NotCompatibleMessage()
{
    return SportBase::kNotCompatible;
}

QString SportInterface::UnknownSportMessage(qint64 sportID)
{
    return QStringLiteral("This team file belongs to a sport that this version of Quorvant does "
                          "not know (sport number ") +
           Globals::Str(sportID) + QStringLiteral("), so it cannot be opened.");
}

std::unique_ptr<SportInterface> SportInterface::ForOpenedFile(MainWindowServices& window)
{
    const qint64 id =
        DatabaseGlobals::GetVariableInt(window.TeamDatabase(), QStringLiteral("SportID"), 1);
    auto sport = Create(id);
    if (!sport) {
        UIServices::Get().MsgBox(UnknownSportMessage(id), window.Window());
        return nullptr;
    }
    if (!sport->Constructor(window, false) || !sport->CheckSchemaVersion())
        return nullptr;
    return sport;
}

std::unique_ptr<SportInterface> SportInterface::ForNewFile(MainWindowServices& window,
                                                           qint64 sportID)
{
    auto sport = Create(sportID);
    if (!sport) {
        UIServices::Get().MsgBox(UnknownSportMessage(sportID), window.Window());
        return nullptr;
    }
    if (!sport->Constructor(window, true))
        return nullptr;
    DatabaseGlobals::SetVariableInt(window.TeamDatabase(), QStringLiteral("SportID"), sportID);
    return sport;
}
