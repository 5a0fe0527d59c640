// The games page's operations that make rows: adding a game with its Stats rows, duplicating
// and renumbering games, and adding players to games.
#include "db/DatabaseGlobals.h"
#include "db/QuorvantGlobals.h"
#include "grids/DatabaseListbox.h"
#include "grids/GridSchema.h"
#include "panels/data/DataPages.h"
#include "panels/data/ccGames.h"
#include "platform/Database.h"
#include "platform/DatabaseTransaction.h"
#include "platform/RecordSet.h"
#include "platform/SqlText.h"
#include "window/MainWindowServices.h"

#include <limits>

using namespace DataPages;

namespace {

const QString kGames = QStringLiteral("Games");
const QString kStats = QStringLiteral("Stats");

// Sets a field of a record to insert, replacing one of the same name.
void setField(QList<DatabaseField>& record, const QString& name, const QVariant& value)
{
    for (DatabaseField& f : record)
        if (f.Name().compare(name, Qt::CaseInsensitive) == 0) {
            f.SetValue(value);
            return;
        }
    record << DatabaseField(name, value);
}

// Inserts a record; a failed insert is repaired once by rebuilding the table. False when the
// row could not be made: the error has been shown and the unit rolled back.
bool insertRepaired(Database& db, DatabaseTransaction& unit, const QString& table,
                    const QList<DatabaseField>& record)
{
    if (db.InsertRecord(table, record))
        return true;
    DatabaseGlobals::RecreateTable(db, table);
    if (unit.Failed())
        return false;
    if (db.InsertRecord(table, record))
        return true;
    DatabaseGlobals::DisplayDatabaseError(db, true);
    return false;
}

// The table's columns but its primary key, each quoted.
QStringList quotedColumns(Database& db, const QString& table)
{
    QStringList out;
    for (const QString& c : DatabaseGlobals::GetTableColumnNames(db, table, false)
                                .split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << SqlText::QuoteIdentifier(c);
    return out;
}

} // namespace

// --- Adding a game ---

void ccGames::AddGame()
{
    if (!db)
        return;
    lbGames->EndCellEdit();
    auto players = db->SQLSelect(QStringLiteral("SELECT id FROM Players"));
    if (!players || players->AtEnd())
        return;
    players.reset();
    const bool wasSaved = w->IsSaved();
    const int selected = lbGames->ListIndex();
    const qint64 selectedID = selected != -1 ? RowID(*lbGames, selected) : 0;

    // Columns the user took out of Games are left out of the new row.
    const GridSchema::Table games = GridSchema::Read(*db, kGames);
    QList<DatabaseField> record;
    auto set = [&](const char* column, const QVariant& value) {
        const QString name = games.Name(QString::fromLatin1(column));
        if (!name.isEmpty())
            setField(record, name, value);
    };
    // A number no game has: one more than the highest, whatever was deleted or renumbered.
    if (const QString gameNo = QuotedColumn(*db, kGames, QStringLiteral("GameNo"));
        !gameNo.isEmpty()) {
        auto rs =
            db->SQLSelect(QStringLiteral("SELECT MAX(CAST(%1 AS INTEGER)) FROM Games").arg(gameNo));
        const qint64 highest = rs && !rs->AtEnd() ? rs->IdxField(1).IntegerValue() : 0;
        set("GameNo", highest < std::numeric_limits<qint64>::max() ? highest + 1 : highest);
    }
    set("Opponent", QStringLiteral("[Team]"));
    set("Result", QStringLiteral("Won or Lost"));
    set("Score", QStringLiteral("xx-xx"));

    // A selected game passes on its type and place and its opponent and result.
    if (selected != -1) {
        auto rs = db->SQLSelect(QStringLiteral("SELECT * FROM Games WHERE ID = ?"), {selectedID});
        if (rs && !rs->AtEnd()) {
            QStringList fields;
            for (int i = 1; i <= rs->FieldCount(); ++i)
                fields << rs->FieldName(i).toLower();
            for (const char* column :
                 {"GameType", "StartTime", "DayOrNight", "Location", "Opponent", "Result", "Score"})
                if (fields.contains(QString::fromLatin1(column).toLower()))
                    set(column, rs->Field(QString::fromLatin1(column)).StringValue());
        }
    }

    qint64 id = 0;
    bool ok = false;
    {
        // The game and all its Stats rows are made together, or nothing is.
        DatabaseTransaction unit(*db);
        if (insertRepaired(*db, unit, kGames, record)) {
            id = db->LastRowID();
            ok = AddPlayerStatsForGame(id);
        }
        if (ok && !unit.Commit()) {
            DatabaseGlobals::DisplayDatabaseError(*db, false);
            ok = false;
        }
    }
    lbGames->UpdateList();
    if (!ok)
        return;
    selectGame(id);
    w->SetSaved(false);
    if (DatabaseGlobals::GetVariableBool(*db, QStringLiteral("Add Game Show Dialog"), true) &&
        !EditGame_Action(*lbGames))
        removeNewGame(id, wasSaved, selectedID);
}

void ccGames::removeNewGame(qint64 id, bool wasSaved, qint64 selectedID)
{
    // Cancel on the sheet of a game just added takes it back, with its Stats rows.
    bool ok = true;
    {
        DatabaseTransaction unit(*db);
        ok = deleteGame(id);
        if (ok && !unit.Commit()) {
            DatabaseGlobals::DisplayDatabaseError(*db, false);
            ok = false;
        }
    }
    lbGames->UpdateList();
    if (!ok)
        return;
    if (selectedID != 0)
        selectGame(selectedID);
    w->SetSaved(wasSaved);
}

QList<DatabaseField> ccGames::AutoInitStats(QList<DatabaseField> record)
{
    auto schema = db ? db->FieldSchema(kStats) : nullptr;
    for (; schema && !schema->AtEnd(); schema->MoveNext()) {
        if (schema->Field(QStringLiteral("IsPrimary")).BooleanValue())
            continue;
        const QString name = schema->Field(QStringLiteral("ColumnName")).StringValue();
        switch (schema->Field(QStringLiteral("FieldType")).IntegerValue()) {
        case 2:
        case 3:
        case 19:
            setField(record, name, QStringLiteral("0"));
            break;
        case 6:
        case 7:
            setField(record, name, QStringLiteral("0.0"));
            break;
        case 12:
            break; // the column's own default
        default:
            setField(record, name, QStringLiteral(" "));
            break;
        }
    }
    return record;
}

bool ccGames::AddPlayerStatsForGame(qint64 gameID)
{
    if (!db)
        return false;
    DatabaseTransaction unit(*db);
    auto players = db->SQLSelect(QStringLiteral("SELECT ID FROM Players ORDER BY ID"));
    if (!players) {
        DatabaseGlobals::DisplayDatabaseError(*db, true);
        return false;
    }
    const qint64 rosterSize = players->RecordCount();

    // Each grid's order and flag columns, as Stats declares them.
    const GridSchema::Table stats = GridSchema::Read(*db, kStats);
    const QList<DatabaseListbox*> grids = statsGrids();
    QStringList orders, flags;
    for (DatabaseListbox* g : grids) {
        orders << stats.Name(g->OrderCol);
        flags << stats.Name(g->CheckedCol);
    }
    bool canCopy = grids.size() == 2;
    QStringList terms;
    for (const QString& c : orders + flags) {
        canCopy = canCopy && !c.isEmpty();
        terms << SqlText::QuoteIdentifier(c);
    }
    const int selected = lbGames->ListIndex();
    const qint64 fromGame = selected != -1 ? RowID(*lbGames, selected) : 0;

    for (qint64 k = 1; !players->AtEnd(); players->MoveNext(), ++k) {
        const qint64 player = players->IdxField(1).IntegerValue();
        QList<DatabaseField> record = AutoInitStats({});
        setField(record, stats.Name(QStringLiteral("PlayerID")), player);
        setField(record, stats.Name(QStringLiteral("GameID")), gameID);
        if (selected == -1) {
            for (const QString& o : orders)
                if (!o.isEmpty())
                    setField(record, o, k);
        } else {
            // The player's places and flags in the game the new one follows; a player who
            // had no row there goes to the end, unflagged.
            std::unique_ptr<RecordSet> from;
            if (canCopy)
                from = db->SQLSelect(QStringLiteral("SELECT ") + terms.join(QStringLiteral(", ")) +
                                         QStringLiteral(" FROM Stats WHERE GameID = ? AND "
                                                        "PlayerID = ?"),
                                     {fromGame, player});
            const bool found = from && !from->AtEnd();
            for (int i = 0; i < orders.size(); ++i) {
                if (!orders[i].isEmpty())
                    setField(record, orders[i],
                             found ? QVariant(from->IdxField(i + 1).StringValue())
                                   : QVariant(rosterSize));
                if (!flags[i].isEmpty())
                    setField(
                        record, flags[i],
                        qint64(found && from->IdxField(int(orders.size()) + i + 1).BooleanValue()));
            }
        }
        if (!insertRepaired(*db, unit, kStats, record))
            return false;
    }
    if (!unit.Commit())
        return false;
    w->UpdateStatisticsList();
    return true;
}

// --- Duplicating and renumbering ---

void ccGames::DuplicateGame()
{
    const int row = lbGames->ListIndex();
    if (!db || row == -1)
        return;
    lbGames->EndCellEdit();
    const qint64 source = RowID(*lbGames, row);
    const QString games = quotedColumns(*db, kGames).join(QLatin1Char(','));
    QStringList statsColumns = quotedColumns(*db, kStats);
    QStringList select = statsColumns;
    for (QString& c : select)
        if (c.compare(QLatin1String("\"GameID\""), Qt::CaseInsensitive) == 0)
            c = QStringLiteral("?");

    qint64 copy = 0;
    {
        // The copy of the game and of its Stats rows is made whole or not at all.
        DatabaseTransaction unit(*db);
        if (!db->SQLExecute(QStringLiteral("INSERT INTO Games (") + games +
                                QStringLiteral(") SELECT ") + games +
                                QStringLiteral(" FROM Games WHERE ID = ?"),
                            {source})) {
            DatabaseGlobals::DisplayDatabaseError(*db, true);
            return;
        }
        if (db->Changes() != 1)
            return; // the game is gone: nothing to copy
        copy = db->LastRowID();
        if (!db->SQLExecute(QStringLiteral("INSERT INTO Stats (") +
                                statsColumns.join(QLatin1Char(',')) + QStringLiteral(") SELECT ") +
                                select.join(QLatin1Char(',')) +
                                QStringLiteral(" FROM Stats WHERE GameID = ?"),
                            {copy, source})) {
            DatabaseGlobals::DisplayDatabaseError(*db, true);
            return;
        }
        if (!unit.Commit()) {
            DatabaseGlobals::DisplayDatabaseError(*db, false);
            return;
        }
    }
    lbGames->UpdateList();
    selectGame(copy);
    w->SetSaved(false);
}

void ccGames::RenumberGamesAction()
{
    if (!db)
        return;
    lbGames->EndCellEdit();
    const QString gameNo = QuotedColumn(*db, kGames, QStringLiteral("GameNo"));
    if (gameNo.isEmpty()) {
        QuorvantGlobals::MsgBoxVQ(QStringLiteral("'GameNo' Input Field has been removed. This "
                                                 "feature is no longer available for this file"),
                                  w->Window());
        lbGames->UpdateList();
        w->SetSaved(false);
        return;
    }
    bool ok = true;
    {
        // Every game gets its new number, or none does.
        DatabaseTransaction unit(*db);
        for (int i = 0; i < lbGames->ListCount() && ok; ++i)
            if (!db->SQLExecute(QStringLiteral("UPDATE Games SET ") + gameNo +
                                    QStringLiteral(" = ? WHERE ID = ?"),
                                {qint64(i + 1), RowID(*lbGames, i)})) {
                DatabaseGlobals::DisplayDatabaseError(*db, true);
                ok = false;
            }
        if (ok && !unit.Commit()) {
            DatabaseGlobals::DisplayDatabaseError(*db, false);
            ok = false;
        }
    }
    lbGames->UpdateList();
    if (ok)
        w->SetSaved(false);
}

// --- Adding players to games ---

void ccGames::AddPlayersToGames()
{
    if (!db)
        return;
    const DatabaseListbox* roster = w ? w->RosterGrid() : nullptr;
    if (!roster || roster->ListIndex() == -1) {
        QuorvantGlobals::MsgBoxVQ(QStringLiteral("Select player(s) from the roster and then try "
                                                 "again"),
                                  w->Window());
        w->GoToPanel(0, true);
        return;
    }
    const int first = lbGames->ListIndex();
    if (first == -1)
        return;
    QList<qint64> gameIDs;
    for (int j = 0; j < lbGames->ListCount(); ++j)
        if (lbGames->Selected(j))
            gameIDs << RowID(*lbGames, j);

    // A new link sets the player's ID as both orders; every other column takes its default.
    QStringList columns{QStringLiteral("PlayerID"), QStringLiteral("GameID")};
    for (DatabaseListbox* g : statsGrids()) {
        const QString order = QuotedColumn(*db, kStats, g->OrderCol);
        if (!order.isEmpty() && !columns.contains(order, Qt::CaseInsensitive))
            columns << order;
    }
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO Stats (") +
                           columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                           marks.join(QLatin1Char(',')) + QLatin1Char(')');

    QStringList report;
    bool added = false;
    for (auto players = SelectedPlayers(*db, *roster); players && !players->AtEnd();
         players->MoveNext()) {
        const qint64 player = players->Field(QStringLiteral("ID")).IntegerValue();
        const QString who = players->Field(QStringLiteral("First")).StringValue() +
                            QLatin1Char(' ') +
                            players->Field(QStringLiteral("Last")).StringValue() +
                            QStringLiteral(" (ID=") + QString::number(player) + QLatin1Char(')');
        for (const qint64 game : gameIDs) {
            const QString where =
                QStringLiteral(" Game (ID=") + QString::number(game) + QLatin1Char(')');
            auto linked = db->SQLSelect(
                QStringLiteral("SELECT ID FROM Stats WHERE GameID = ? AND PlayerID = ?"),
                {game, player});
            if (linked && !linked->AtEnd()) {
                report << who + QStringLiteral(" is already linked to") + where;
                continue;
            }
            QList<QVariant> values{player, game};
            while (values.size() < columns.size())
                values << player;
            if (linked && db->SQLExecute(insert, values))
                added = true;
            else
                report << who + QStringLiteral(" could not be linked to") + where +
                              QStringLiteral(": ") + db->ErrorMessage();
        }
    }
    lbGames->SetListIndex(first);
    if (added)
        w->SetSaved(false);
    QuorvantGlobals::MsgBoxVQ(report.isEmpty()
                                  ? QStringLiteral("Success! Players have been added to selected "
                                                   "games")
                                  : report.join(QLatin1Char('\n')),
                              w->Window());
    w->GoToPanel(1, true);
}
