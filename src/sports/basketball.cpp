#include "sports/basketball.h"

#include "db/DatabaseGlobals.h"
#include "db/QuorvantGlobals.h"
#include "sports/SportSchema.h"

namespace {

SportSettings basketballSettings()
{
    SportSettings s;
    s.sportID = SportSchema::kBasketball;
    s.dataResource = QStringLiteral("basketball_data.txt");
    s.reportsResource = QStringLiteral("DefaultReportsBasketball.txt");
    s.schemaVersion = 4;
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
                       "*** Points ***\rPoints\rTwoPointsMade\rTwoPointAttempts\rThreePointsMade\r"
                       "ThreePointAttempts\rFreeThrowsMade\rFreeThrowAttempts\r"
                       "*** Assists ***\rAssists\r"
                       "*** Rebounds ***\rOffensiveRebounds\rDefensiveRebounds\rRebounds\r"
                       "*** Blocks ***\rBlockedShots\r"
                       "*** Steals ***\rSteals\r"
                       "*** Deflections ***\rDeflections\r"
                       "*** Other ***\rTurnovers\rCharges\rPersonalFouls\rTechnicalFouls\r");
    return s;
}

} // namespace

basketball::basketball() : SportBase(basketballSettings()) {}

bool basketball::UpgradeStep(int step)
{
    switch (step) {
    case 2:
        return QuorvantGlobals::AddPlayerField(
                   *db, QStringLiteral("Active boolean NOT NULL DEFAULT '1'"),
                   QStringLiteral("0")) &&
               Healthy();
    case 4:
        return DatabaseGlobals::AddStatColumn(*db, QStringLiteral("Deflections"),
                                              QStringLiteral("Def"), QStringLiteral("3,4"),
                                              QStringLiteral("17,9")) &&
               DatabaseGlobals::AddStatColumn(*db, QStringLiteral("Charges"), QStringLiteral("Ch"),
                                              QStringLiteral("3,4"), QStringLiteral("18,10")) &&
               StoreCategoryNames() &&
               DatabaseGlobals::AddVarCharColumnToTable(
                   *db, QStringLiteral("Photo"), QStringLiteral("Photo URL"), QStringLiteral("1"),
                   QStringLiteral("12"), QStringLiteral("Players")) &&
               Healthy();
    default:
        return true;
    }
}
