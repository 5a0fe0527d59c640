#include "sports/volleyball.h"

#include "sports/SportSchema.h"

namespace {

SportSettings volleyballSettings()
{
    SportSettings s;
    s.sportID = SportSchema::kVolleyball;
    s.dataResource = QStringLiteral("volleyball_data.txt");
    s.reportsResource = QStringLiteral("DefaultReportsVolleyball.txt");
    s.schemaVersion = 0;
    s.readOnlyColumns1 = 3;
    s.orderCol1 = QStringLiteral("OffenseOrder");
    s.checkedCol1 = QStringLiteral("Played");
    s.lockedColumns1 = QStringLiteral("0,1,2");
    s.orderCol2 = QStringLiteral("DefenseOrder");
    s.checkedCol2 = QStringLiteral("Started");
    s.lockedColumns2 = QStringLiteral("0,1,2");
    s.heading1 = QStringLiteral("Offensive Statistics");
    s.heading2 = QStringLiteral("Defensive Statistics");
    s.category1 = QStringLiteral("Offense");
    s.category2 = QStringLiteral("Defense");
    s.maxPrepsNames = SportBase::NameList({
        QStringLiteral("Jersey"),
        QStringLiteral("**** GP ****"),
        QStringLiteral("MatchGamesPlayed"),
        QStringLiteral("**** Serves ****"),
        QStringLiteral("TotalServes"), QStringLiteral("ServingAces"),
        QStringLiteral("ServingErrors"), QStringLiteral("ServingPoints"),
        QStringLiteral("**** Attacks ****"),
        QStringLiteral("AttacksAttempts"), QStringLiteral("AttacksKills"),
        QStringLiteral("AttacksErrors"),
        QStringLiteral("**** Receptions ****"),
        QStringLiteral("ServingReceivedSuccess"), QStringLiteral("ServingReceivedErrors"),
        QStringLiteral("**** Blocks ****"),
        QStringLiteral("BlocksSolo"), QStringLiteral("BlocksAssists"),
        QStringLiteral("BlocksErrors"),
        QStringLiteral("**** Ball Handling ****"),
        QStringLiteral("BallHandlingAttempt"), QStringLiteral("Assists"),
        QStringLiteral("AssistsErrors"),
        QStringLiteral("**** Digs ****"),
        QStringLiteral("Digs"), QStringLiteral("DigsErrors"),
    });
    return s;
}

} // namespace

volleyball::volleyball() : SportBase(volleyballSettings()) {}
