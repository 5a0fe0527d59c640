#include "sports/football.h"

#include "sports/SportSchema.h"

namespace {

SportSettings footballSettings()
{
    SportSettings s;
    s.sportID = SportSchema::kFootball;
    s.dataResource = QStringLiteral("football_data.txt");
    s.reportsResource = QStringLiteral("DefaultReportsFootball.txt");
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
    s.maxPrepsNames = QStringLiteral(
        "\rJersey\r"
        "**** Offensive ****\rRushingNum\rRushingYards\rRushingLong\rReceivingNum\r"
        "ReceivingYards\rReceivingLong\rPassingComp\rPassingAtt\rPassingInt\rPassingYards\r"
        "PassingTD\rPassingLong\rOffensiveFumbles\rOffensiveFumblesLost\r"
        "**** Defensive ****\rTackles\rAssists\rTotalTackles\rTacklesForLoss\rSacks\r"
        "SacksYardsLost\rQBHurries\rINTs\rINTYards\rPassesDefensed\rBlockedPunts\r"
        "BlockedFG\rFumbleRecoveries\rFumbleRecoveryYards\rCausedFumbles\r"
        "**** Scoring ****\rRushingTDNum\rReceivingTDNum\rMiscTDNum\rTotalTDNum\r"
        "PATKickingMade\rPATKickingAtt\rPATKickingPoints\rPATRushingNum\rPATReceivingNum\r"
        "PATDefReturnNum\rTotalConversionPoints\rFGMade\rFGAttempted\rFGLong\rSafeties\r"
        "TotalPoints\r");
    return s;
}

} // namespace

football::football() : SportBase(footballSettings()) {}
