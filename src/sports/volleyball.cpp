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
    // One name a line, each line ended by a CR, with a CR in front of the first.
    s.maxPrepsNames =
        QStringLiteral("\rJersey\r"
                       "**** GP ****\rMatchGamesPlayed\r"
                       "**** Serves ****\rTotalServes\rServingAces\rServingErrors\rServingPoints\r"
                       "**** Attacks ****\rAttacksAttempts\rAttacksKills\rAttacksErrors\r"
                       "**** Receptions ****\rServingReceivedSuccess\rServingReceivedErrors\r"
                       "**** Blocks ****\rBlocksSolo\rBlocksAssists\rBlocksErrors\r"
                       "**** Ball Handling ****\rBallHandlingAttempt\rAssists\rAssistsErrors\r"
                       "**** Digs ****\rDigs\rDigsErrors\r");
    return s;
}

} // namespace

volleyball::volleyball() : SportBase(volleyballSettings()) {}
