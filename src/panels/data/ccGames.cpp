#include "panels/data/ccGames.h"

#include "controls/AutoButton.h"
#include "db/DatabaseGlobals.h"
#include "grids/DatabaseListbox.h"
#include "panels/data/DataPages.h"
#include "panels/data/wGameEdit.h"
#include "platform/Database.h"
#include "platform/DatabaseTransaction.h"
#include "window/MainWindowServices.h"

#include <QLabel>
#include <QPushButton>

using namespace DataPages;

ccGames::ccGames(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cclGames"));
    resize(312, 554);

    StaticText1 = new QLabel(QStringLiteral("Games"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setAlignment(Qt::AlignCenter);
    Place(StaticText1, 96, 2, 194, 20, kTopStretch);
    lbGames = new DatabaseListbox(this);
    lbGames->setObjectName(QStringLiteral("lbGames"));
    lbGames->SetSelectionType(1);
    lbGames->SetHasHeading(true);
    lbGames->SetColumnsResizable(true);
    lbGames->SetDefaultRowHeight(20);
    lbGames->SetTextSize(11);
    lbGames->SetScrollBarHorizontal(true);
    lbGames->SetColumnCount(5);
    lbGames->SetHeading(-1, QStringLiteral("ID\tNo.\tDate\tOpponent\tResult"));
    lbGames->SetColumnWidths(QStringLiteral("0*,"));
    Place(lbGames, 0, 24, 312, 530, kAllEdges);
    cAddGame = new AutoButton(this);
    cAddGame->setObjectName(QStringLiteral("cAddGame"));
    cAddGame->SetPictureResource(QStringLiteral("AddButton.png"));
    cAddGame->SetHelpTag(QStringLiteral("Add Game"));
    Place(cAddGame, 2, 2, 20, 20, kTopLeft);
    cRemoveGame = new AutoButton(this);
    cRemoveGame->setObjectName(QStringLiteral("cRemoveGame"));
    cRemoveGame->SetPictureResource(QStringLiteral("RemoveButton.png"));
    cRemoveGame->SetHelpTag(QStringLiteral("Remove Game"));
    cRemoveGame->Enable(false);
    Place(cRemoveGame, 24, 2, 20, 20, kTopLeft);
    bEditGame = new QPushButton(QStringLiteral("Edit"), this);
    bEditGame->setObjectName(QStringLiteral("bEditGame"));
    QFont small = bEditGame->font();
    small.setPixelSize(11);
    bEditGame->setFont(small);
    bEditGame->setEnabled(false);
    Place(bEditGame, 48, 2, 44, 20, kTopLeft);
    bEditCols = new AutoButton(this);
    bEditCols->setObjectName(QStringLiteral("bEditCols"));
    bEditCols->SetPictureResource(QStringLiteral("column2_16x16.png"));
    Place(bEditCols, 292, 2, 20, 20, kTopRight);

    lbGames->events.Change = [this] { lbGames_Change(); };
    lbGames->events.SortColumn = [](int) { return false; };
    lbGames->events.CellAction = [this](int, int) {
        if (w)
            w->SetSaved(false);
    };
    connect(cAddGame, &AutoButton::Action, this, &ccGames::AddGame);
    connect(cRemoveGame, &AutoButton::Action, this, &ccGames::RemoveGameAction);
    connect(bEditGame, &QPushButton::clicked, this, [this] { EditGame_Action(*lbGames); });
    connect(bEditCols, &AutoButton::Action, this, [this] {
        if (w)
            lbGames->EditListStructure(*w);
    });
}

void ccGames::lbGames_Open()
{
    lbGames->Initialize();
    if (!lbGames->ColumnIsEditable.isEmpty())
        lbGames->ColumnIsEditable[0] = false;
    lbGames->LockedColumns = QStringLiteral("0");
}

void ccGames::Initialize(MainWindowServices& window)
{
    if (!opened_) {
        opened_ = true;
        lbGames_Open();
    }
    w = &window;
    db = &window.TeamDatabase();
    lbGames->InitializeProperties(*db, QStringLiteral("Games"), 2, false);
    lbGames->UseArrows =
        DatabaseGlobals::GetVariableBool(*db, QStringLiteral("Use Arrow Keys"), false);
}

void ccGames::SaveGamePrefs()
{
    if (!db)
        return;
    FinishEditing(*lbGames, -1);
    lbGames->UpdateColWidths();
}

QList<DatabaseListbox*> ccGames::statsGrids() const
{
    QList<DatabaseListbox*> grids;
    if (w)
        for (DatabaseListbox* g : {w->StatsGrid1(), w->StatsGrid2()})
            if (g)
                grids << g;
    return grids;
}

// The selected game is the stats grids' game.
void ccGames::lbGames_Change()
{
    const int row = lbGames->ListIndex();
    cRemoveGame->Enable(row != -1);
    bEditGame->setEnabled(row != -1);
    if (!db)
        return;
    for (DatabaseListbox* grid : statsGrids()) {
        grid->EndCellEdit();
        if (row == -1) {
            grid->DeleteAllRows();
            continue;
        }
        grid->SetSelectAddons(StatsAddon(*db, RowID(*lbGames, row), grid->OrderCol));
        grid->UpdateList();
    }
}

void ccGames::selectGame(qint64 id)
{
    lbGames->SetListIndex(RowOfID(*lbGames, id));
}

// --- Editing and removing games ---

bool ccGames::EditGame_Action(DatabaseListbox& lb)
{
    const int row = lb.ListIndex();
    if (!db || row < 0)
        return false;
    lb.EndCellEdit();
    const qint64 id = RowID(lb, row);
    wGameEdit sheet(w->Window());
    sheet.LoadObjects(*db, QString::number(id));
    sheet.ShowModalWithin(w->Window());
    lb.UpdateList();
    if (sheet.pressedOK) {
        lb.SetListIndex(RowOfID(lb, id));
        w->SetSaved(false);
    }
    return sheet.pressedOK;
}

bool ccGames::deleteGame(qint64 id)
{
    for (const char* sql : {"DELETE FROM Stats WHERE GameID = ?", "DELETE FROM Games WHERE ID = ?"})
        if (!db->SQLExecute(QString::fromLatin1(sql), {id})) {
            DatabaseGlobals::DisplayDatabaseError(*db, true);
            return false;
        }
    return true;
}

void ccGames::RemoveGameAction()
{
    if (!db)
        return;
    lbGames->EndCellEdit();
    if (!w->ConfirmDelete(QStringLiteral("Game(s)")))
        return;
    bool removed = false;
    bool ok = true;
    {
        // All the selected games go with their Stats rows, or none of them.
        DatabaseTransaction unit(*db);
        for (int row = lbGames->ListCount() - 1; row >= 0 && ok; --row) {
            if (!lbGames->Selected(row))
                continue;
            ok = deleteGame(RowID(*lbGames, row));
            removed = true;
        }
        if (ok && removed && !unit.Commit()) {
            DatabaseGlobals::DisplayDatabaseError(*db, false);
            ok = false;
        }
    }
    lbGames->UpdateList();
    if (ok && removed)
        w->SetSaved(false);
}

// --- Games menu ---

const QStringList& ccGames::MenuItems()
{
    static const QStringList items{QStringLiteral("GamesAddGame"),
                                   QStringLiteral("GamesEditGame"),
                                   QStringLiteral("GamesRemoveGame"),
                                   QStringLiteral("GamesDuplicateGame"),
                                   QStringLiteral("GamesRenumberGames"),
                                   QStringLiteral("GamesModifyGameFields"),
                                   QStringLiteral("GamesAddPlayerstoSelectedGames")};
    return items;
}

bool ccGames::MenuAction(const QString& item)
{
    if (!w)
        return false;
    if (item == QLatin1String("GamesAddGame"))
        return GamesAddGame();
    if (item == QLatin1String("GamesEditGame"))
        return GamesEditGame();
    if (item == QLatin1String("GamesRemoveGame"))
        return GamesRemoveGame();
    if (item == QLatin1String("GamesDuplicateGame"))
        return GamesDuplicateGame();
    if (item == QLatin1String("GamesRenumberGames"))
        return GamesRenumberGames();
    if (item == QLatin1String("GamesModifyGameFields"))
        return GamesModifyGameFields();
    if (item == QLatin1String("GamesAddPlayerstoSelectedGames"))
        return GamesAddPlayerstoSelectedGames();
    return false;
}

bool ccGames::MenuItemEnabled(const QString& item) const
{
    if (item == QLatin1String("GamesAddGame") || item == QLatin1String("GamesRenumberGames") ||
        item == QLatin1String("GamesModifyGameFields"))
        return true;
    return MenuItems().contains(item) && lbGames->ListIndex() != -1;
}

bool ccGames::GamesAddGame()
{
    w->GoToPanel(1, true);
    AddGame();
    return true;
}

bool ccGames::GamesEditGame()
{
    EditGame_Action(*lbGames);
    return true;
}

bool ccGames::GamesRemoveGame()
{
    RemoveGameAction();
    return true;
}

bool ccGames::GamesDuplicateGame()
{
    DuplicateGame();
    return true;
}

bool ccGames::GamesRenumberGames()
{
    w->GoToPanel(1, true);
    RenumberGamesAction();
    return true;
}

bool ccGames::GamesModifyGameFields()
{
    w->GoToPanel(1, true);
    lbGames->EditListStructure(*w);
    return true;
}

bool ccGames::GamesAddPlayerstoSelectedGames()
{
    AddPlayersToGames();
    return true;
}
