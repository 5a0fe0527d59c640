#include "sports/baseball.h"

#include "db/DatabaseGlobals.h"
#include "db/Globals.h"
#include "db/QuorvantGlobals.h"
#include "platform/Database.h"
#include "sports/SportSchema.h"
#include "web/ReportGlobals.h"

#include <QList>
#include <utility>

namespace {

SportSettings baseballSettings()
{
    SportSettings s;
    s.sportID = SportSchema::kBaseball;
    s.dataResource = QStringLiteral("baseball_data.txt");
    s.reportsResource = QStringLiteral("DefaultReportsBaseball.txt");
    s.schemaVersion = 16;
    s.readOnlyColumns1 = 3;
    s.orderCol1 = QStringLiteral("BatOrder");
    s.checkedCol1 = QStringLiteral("Batted");
    s.lockedColumns1 = QStringLiteral("0,1,2");
    s.orderCol2 = QStringLiteral("PitchOrder");
    s.checkedCol2 = QStringLiteral("Pitched");
    s.lockedColumns2 = QStringLiteral("0,1,2");
    s.heading1 = QStringLiteral("Batting Statistics");
    s.heading2 = QStringLiteral("Pitching Statistics");
    s.category1 = QStringLiteral("Batting");
    s.category2 = QStringLiteral("Pitching");
    // One name a line, each line ended by a CR, with a CR in front of the first.
    s.maxPrepsNames = QStringLiteral(
        "\rJersey\r"
        "*** Batting Stats ***\rAtBats\rRuns\rHits\rRunsBattedIn\rDoubles\rTriples\r"
        "HomeRuns\rSacrificeFly\rSacrificeBunt\rBaseOnBalls\rStruckOut\rHitByPitch\r"
        "ReachedOnError\rFieldersChoice\r"
        "*** Baserunning Stats ***\rStolenBase\rStolenBaseAttempts\rLeftOnBase\r"
        "*** Fielding Stats ***\rPutOuts\rAssists\rErrors\rDoublePlays\r"
        "*** Catching Stats ***\rStolenBaseAttemptsCatcher\rCaughtStealing\rPassedBalls\r"
        "*** Pitching Stats ***\rStart\rWin\rLoss\rSave\rAppearances\rCompleteGame\r"
        "ShutOut\rInningsPitched\rPartialInningPitched\rBattersFaced\rRunsAgainst\r"
        "EarnedRuns\rHitsAgainst\rDoublesAgainst\rTriplesAgainst\rHomeRunsAgainst\r"
        "SacrificeFlyPitcher\rSacrificeBuntPitcher\rBaseOnBallsAgainst\rBattersStruckOut\r"
        "HitBatter\rBalks\rWildPitches\rNumberOfPitches\rPickOffs\rStolenBasesPitcher\r");
    return s;
}

// The statistics that came with schema 15: column, heading, lists, orders.
struct AddedStat {
    const char* column;
    const char* heading;
    const char* lists;
    const char* orders;
};

const AddedStat kSchema15Stats[] = {
    {"StolenBaseAttempts", "SBA", "3", "15"},
    {"LeftOnBase", "LOB", "3", "19"},
    {"CStolenBaseAttempts", "C-SBA", "3,4", "24,23"},
    {"CCaughtStealing", "C-CS", "3,4", "24,23"},
    {"CPassedBalls", "C-PB", "3,4", "24,23"},
    {"Starts", "GS", "4", "17"},
    {"CompleteGame", "CG", "4", "17"},
    {"Shutout", "ShO", "4", "17"},
    {"BattersFaced", "BF", "4", "17"},
    {"PartialInningPitched", "PIP", "4", "17"},
    {"DoublesAllowed", "2B", "4", "17"},
    {"TriplesAllowed", "3B", "4", "17"},
    {"HomeRunsAllowed", "HR", "4", "17"},
    {"SacrificeFlyPitcher", "SFA", "4", "17"},
    // Its own heading: "SFA" is the sacrifice flies' in the same list.
    {"SacrificeBuntPitcher", "SHA", "4", "17"},
    {"Balks", "BK", "4", "17"},
    {"PickOffs", "PO", "4", "17"},
    {"StolenBasesPitcher", "SBA", "4", "17"},
};

// The ID and the text of each row a query returns; the rows are read before any is written.
QList<std::pair<qint64, QString>> readTexts(Database& db, const QString& sql, bool* ok)
{
    QList<std::pair<qint64, QString>> rows;
    auto rs = db.SQLSelect(sql);
    *ok = rs != nullptr;
    for (; rs && !rs->AtEnd(); rs->MoveNext())
        rows.append({rs->IdxField(2).IntegerValue(), rs->IdxField(1).StringValue()});
    return rows;
}

// Replaces texts in one column of the rows a query returns; a database error is shown, rolled
// back and ends the repair.
bool repairTexts(Database& db, const QString& select, const QString& update,
                 const QList<std::pair<QString, QString>>& replacements)
{
    bool ok = false;
    const auto rows = readTexts(db, select, &ok);
    if (!ok) {
        DatabaseGlobals::DisplayDatabaseError(db, true);
        return false;
    }
    for (const auto& [id, text] : rows) {
        QString fixed = text;
        for (const auto& [from, to] : replacements)
            fixed = Globals::ReplaceAllText(fixed, from, to);
        if (fixed == text)
            continue;
        if (!db.SQLExecute(update, {fixed, id})) {
            DatabaseGlobals::DisplayDatabaseError(db, true);
            return false;
        }
    }
    return true;
}

} // namespace

baseball::baseball() : SportBase(baseballSettings()) {}

bool baseball::FixReports()
{
    const QList<std::pair<QString, QString>> flags{
        {QStringLiteral("s.batted='True'"), QStringLiteral("s.batted='1'")},
        {QStringLiteral("s.pitched='True'"), QStringLiteral("s.pitched='1'")}};
    if (!repairTexts(*db, QStringLiteral("SELECT sqlSelect, ID FROM Lists WHERE Type <> '-1'"),
                     QStringLiteral("UPDATE Lists SET sqlSelect = ? WHERE ID = ?"), flags))
        return false;
    if (!repairTexts(*db,
                     QStringLiteral("SELECT colExpression, ID FROM ListFields WHERE colExpression "
                                    "LIKE '%s.batted=%' OR colExpression LIKE '%s.pitched=%'"),
                     QStringLiteral("UPDATE ListFields SET colExpression = ? WHERE ID = ?"), flags))
        return false;
    db->Commit();
    return Healthy();
}

bool baseball::FixColumnSpellingMistakes()
{
    DatabaseGlobals::RenameColumn(*db, QStringLiteral("Stats"), QStringLiteral("SacraficeFly"),
                                  QStringLiteral("SacrificeFly"));
    if (!Healthy())
        return false;
    DatabaseGlobals::RenameColumn(*db, QStringLiteral("Stats"), QStringLiteral("Sacrafice"),
                                  QStringLiteral("Sacrifice"));
    if (!Healthy())
        return false;
    const QList<std::pair<QString, QString>> spelling{
        {QStringLiteral("Sacrafice"), QStringLiteral("Sacrifice")}};
    if (!repairTexts(*db, QStringLiteral("SELECT sqlSelect, ID FROM Lists"),
                     QStringLiteral("UPDATE Lists SET sqlSelect = ? WHERE ID = ?"), spelling))
        return false;
    if (!repairTexts(*db,
                     QStringLiteral("SELECT colExpression, ID FROM ListFields "
                                    "WHERE colExpression LIKE '%Sacrafice%'"),
                     QStringLiteral("UPDATE ListFields SET colExpression = ? WHERE ID = ?"),
                     spelling))
        return false;
    db->Commit();
    return Healthy();
}

bool baseball::UpgradeStep(int step)
{
    bool added = false;
    switch (step) {
    case 1:
        return AddColumn(QStringLiteral("Lists"), QStringLiteral("listOrder integer"));
    case 2:
        return AddColumn(QStringLiteral("Lists"), QStringLiteral("groupWithNext integer"));
    case 3:
        if (!AddColumn(QStringLiteral("Stats"), QStringLiteral("Position varchar"), &added))
            return false;
        return !added || AddListColumn(QStringLiteral("3;Stats.Position;Pos;2;24;FALSE;1*;"));
    case 4:
        if (!AddColumn(QStringLiteral("Stats"), QStringLiteral("FieldersChoice Integer"), &added))
            return false;
        if (added && (!Execute(QStringLiteral("UPDATE Stats SET FieldersChoice='0'")) ||
                      !AddListColumn(QStringLiteral("3;Stats.FieldersChoice;FC;2;18;FALSE;1*;"))))
            return false;
        for (int n = 1; n <= 6; ++n) {
            const QString column = QStringLiteral("PosInn") + Globals::Str(n);
            if (!AddColumn(QStringLiteral("Stats"), column + QStringLiteral(" varchar"), &added))
                return false;
            if (added &&
                !AddListColumn(QStringLiteral("3;Stats.") + column + QStringLiteral(";Inn") +
                               Globals::Str(n) + QStringLiteral(";2;") + Globals::Str(24 + n) +
                               QStringLiteral(";FALSE;1*;")))
                return false;
        }
        return true;
    case 5:
        if (!FixReports() ||
            !AddColumn(QStringLiteral("Stats"), QStringLiteral("SacraficeFly Integer"), &added))
            return false;
        return !added || AddListColumn(QStringLiteral("3;Stats.SacraficeFly;SF;2;17;FALSE;1*;"));
    case 6:
        return FixColumnSpellingMistakes() &&
               Execute(
                   QStringLiteral("UPDATE Stats SET SacrificeFly='0' WHERE SacrificeFly IsNull")) &&
               Execute(
                   QStringLiteral("UPDATE Stats SET Interference='0' WHERE Interference IsNull")) &&
               Execute(QStringLiteral(
                   "UPDATE Stats SET FieldersChoice='0' WHERE FieldersChoice IsNull"));
    case 7:
        DatabaseGlobals::ChangeColumnsToNotNull(*db, QStringLiteral("Stats"));
        return Healthy();
    case 9:
        DatabaseGlobals::RecreateTable(*db, QStringLiteral("Stats"));
        return Healthy();
    case 11:
        // The template and style sheet of the older application travel into the file; with
        // neither to be had the file keeps using the built-in ones.
        for (const QString& name :
             {QStringLiteral("ReportTemplate.htm"), QStringLiteral("MasterStyles.css")}) {
            const QString text = ReportGlobals::GetTemplate(name);
            if (!text.isEmpty())
                DatabaseGlobals::SetVariable(*db, name, text);
        }
        return Healthy();
    case 13:
        return QuorvantGlobals::AddPlayerField(
                   *db, QStringLiteral("Active boolean NOT NULL DEFAULT '1'"),
                   QStringLiteral("0")) &&
               Healthy();
    case 15:
        for (const AddedStat& a : kSchema15Stats)
            if (!DatabaseGlobals::AddStatColumn(*db, QLatin1String(a.column),
                                                QLatin1String(a.heading), QLatin1String(a.lists),
                                                QLatin1String(a.orders)) ||
                !Healthy())
                return false;
        return DatabaseGlobals::AddVarCharColumnToTable(
                   *db, QStringLiteral("Photo"), QStringLiteral("Photo URL"), QStringLiteral("1"),
                   QStringLiteral("12"), QStringLiteral("Players")) &&
               StoreCategoryNames();
    case 16:
        DatabaseGlobals::ChangeColumnsToNotNull(*db, QStringLiteral("Players"));
        return Healthy();
    default:
        return true;
    }
}
