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
    s.maxPrepsNames = SportBase::NameList({
        QStringLiteral("Jersey"),
        QStringLiteral("**** Offensive ****"),
        QStringLiteral("RushingNum"), QStringLiteral("RushingYards"),
        QStringLiteral("RushingLong"), QStringLiteral("ReceivingNum"),
        QStringLiteral("ReceivingYards"), QStringLiteral("ReceivingLong"),
        QStringLiteral("PassingComp"), QStringLiteral("PassingAtt"), QStringLiteral("PassingInt"),
        QStringLiteral("PassingYards"), QStringLiteral("PassingTD"),
        QStringLiteral("PassingLong"), QStringLiteral("OffensiveFumbles"),
        QStringLiteral("OffensiveFumblesLost"),
        QStringLiteral("**** Defensive ****"),
        QStringLiteral("Tackles"), QStringLiteral("Assists"), QStringLiteral("TotalTackles"),
        QStringLiteral("TacklesForLoss"), QStringLiteral("Sacks"),
        QStringLiteral("SacksYardsLost"), QStringLiteral("QBHurries"), QStringLiteral("INTs"),
        QStringLiteral("INTYards"), QStringLiteral("PassesDefensed"),
        QStringLiteral("BlockedPunts"), QStringLiteral("BlockedFG"),
        QStringLiteral("FumbleRecoveries"), QStringLiteral("FumbleRecoveryYards"),
        QStringLiteral("CausedFumbles"),
        QStringLiteral("**** Scoring ****"),
        QStringLiteral("RushingTDNum"), QStringLiteral("ReceivingTDNum"),
        QStringLiteral("MiscTDNum"), QStringLiteral("TotalTDNum"),
        QStringLiteral("PATKickingMade"), QStringLiteral("PATKickingAtt"),
        QStringLiteral("PATKickingPoints"), QStringLiteral("PATRushingNum"),
        QStringLiteral("PATReceivingNum"), QStringLiteral("PATDefReturnNum"),
        QStringLiteral("TotalConversionPoints"), QStringLiteral("FGMade"),
        QStringLiteral("FGAttempted"), QStringLiteral("FGLong"), QStringLiteral("Safeties"),
        QStringLiteral("TotalPoints"),
    });
    return s;
}

} // namespace

football::football() : SportBase(footballSettings()) {}
