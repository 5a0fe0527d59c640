#include "sports/soccer.h"

#include "db/DatabaseGlobals.h"
#include "db/QuorvantGlobals.h"
#include "sports/SportSchema.h"

namespace {

SportSettings soccerSettings()
{
    SportSettings s;
    s.sportID = SportSchema::kSoccer;
    s.dataResource = QStringLiteral("soccer_data.txt");
    s.reportsResource = QStringLiteral("DefaultReportsSoccer.txt");
    s.schemaVersion = 4;
    s.readOnlyColumns1 = 4;
    s.orderCol1 = QStringLiteral("OffenseOrder");
    s.checkedCol1 = QStringLiteral("Played");
    s.lockedColumns1 = QStringLiteral("0,1,2,3");
    s.orderCol2 = QStringLiteral("DefenseOrder");
    s.checkedCol2 = QStringLiteral("Goalkeeper");
    s.lockedColumns2 = QStringLiteral("0,1,2");
    s.heading1 = QStringLiteral("Scoring Stats");
    s.heading2 = QStringLiteral("Goalkeeper Stats");
    s.category1 = QStringLiteral("Scoring");
    s.category2 = QStringLiteral("Goalkeeper");
    // One name a line, each line ended by a CR, with a CR in front of the first.
    s.maxPrepsNames = QStringLiteral(
        "\rJersey\r"
        "*** Stats ***\rGoals\rAssists\rShots\rSteals\rMinutesPlayed\rGoalsAgainst\rSaves\r"
        "Shutouts\r");
    return s;
}

} // namespace

soccer::soccer() : SportBase(soccerSettings()) {}

bool soccer::UpgradeStep(int step)
{
    switch (step) {
    case 2:
        return QuorvantGlobals::AddPlayerField(
                   *db, QStringLiteral("Active boolean NOT NULL DEFAULT '1'"),
                   QStringLiteral("0")) &&
               Healthy();
    case 4:
        return StoreCategoryNames() &&
               DatabaseGlobals::AddVarCharColumnToTable(
                   *db, QStringLiteral("Photo"), QStringLiteral("Photo URL"), QStringLiteral("1"),
                   QStringLiteral("12"), QStringLiteral("Players")) &&
               Healthy();
    default:
        return true;
    }
}
