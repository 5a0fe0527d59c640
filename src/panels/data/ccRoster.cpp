#include "panels/data/ccRoster.h"

#include "controls/AutoButton.h"
#include "db/DatabaseGlobals.h"
#include "grids/DatabaseListbox.h"
#include "panels/data/DataPages.h"
#include "platform/Database.h"
#include "platform/DatabaseTransaction.h"
#include "platform/RecordSet.h"
#include "window/MainWindowServices.h"

#include <QLabel>
#include <QLineEdit>

using namespace DataPages;

namespace {

const QString kTeamName = QStringLiteral("Roster Team Name");
const QString kLeagueName = QStringLiteral("Roster League Name");
const QString kUseArrows = QStringLiteral("Use Arrow Keys");

QLabel* label(QWidget* parent, const QString& text, int index, Qt::Alignment align)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("StaticText1"));
    l->setProperty("index", index);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

} // namespace

ccRoster::ccRoster(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cclRoster"));
    resize(900, 554);

    StaticText1 << label(this, QStringLiteral("Team Name:"), 0, Qt::AlignHCenter);
    Place(StaticText1[0], 4, 6, 84, 20, kTopLeft);
    efLeagueName = new QLineEdit(this);
    efLeagueName->setObjectName(QStringLiteral("efLeagueName"));
    Place(efLeagueName, 446, 5, 260, 22, kTopLeft);
    lbRoster = new DatabaseListbox(this);
    lbRoster->setObjectName(QStringLiteral("lbRoster"));
    lbRoster->SetSelectionType(1);
    lbRoster->SetColumnsResizable(true);
    lbRoster->SetHasHeading(true);
    lbRoster->SetDefaultRowHeight(20);
    lbRoster->SetTextSize(11);
    lbRoster->SetScrollBarHorizontal(true);
    Place(lbRoster, 0, 56, 900, 498, kAllEdges);
    cAddPlayer = new AutoButton(this);
    cAddPlayer->setObjectName(QStringLiteral("cAddPlayer"));
    cAddPlayer->ButtonType = AutoButton::kAddButton;
    cAddPlayer->SetHelpTag(QStringLiteral("Add Player to Roster"));
    Place(cAddPlayer, 4, 32, 20, 20, kTopLeft);
    StaticText1 << label(this, QStringLiteral("Team Roster"), 1, Qt::AlignLeft);
    Place(StaticText1[1], 56, 32, 804, 20, kTopStretch);
    StaticText1 << label(this, QStringLiteral("League Name:"), 2, Qt::AlignHCenter);
    Place(StaticText1[2], 356, 6, 88, 20, kTopLeft);
    cRemovePlayer = new AutoButton(this);
    cRemovePlayer->setObjectName(QStringLiteral("cRemovePlayer"));
    cRemovePlayer->ButtonType = AutoButton::kRemoveButton;
    cRemovePlayer->SetHelpTag(QStringLiteral("Remove Player from Roster... You may only do this "
                                             "when no games have been entered."));
    cRemovePlayer->Enable(false);
    Place(cRemovePlayer, 28, 32, 20, 20, kTopLeft);
    efTeamName = new QLineEdit(this);
    efTeamName->setObjectName(QStringLiteral("efTeamName"));
    Place(efTeamName, 90, 5, 260, 22, kTopLeft);
    bEditCols = new AutoButton(this);
    bEditCols->setObjectName(QStringLiteral("bEditCols"));
    bEditCols->ButtonType = AutoButton::kColumnButton;
    Place(bEditCols, 876, 32, 20, 20, kTopRight);

    connect(efTeamName, &QLineEdit::textChanged, this, &ccRoster::nameChanged);
    connect(efLeagueName, &QLineEdit::textChanged, this, &ccRoster::nameChanged);
    lbRoster->events.Change = [this] { lbRoster_Change(); };
    // The grid sorts by the clicked heading itself and keeps the sort in its list.
    lbRoster->events.SortColumn = [](int) { return false; };
    lbRoster->events.CellAction = [this](int, int) {
        if (w)
            w->SetSaved(false);
    };
    connect(cAddPlayer, &AutoButton::Action, this, &ccRoster::AddPlayer);
    connect(cRemovePlayer, &AutoButton::Action, this, &ccRoster::RemovePlayerAction);
    connect(bEditCols, &AutoButton::Action, this, [this] {
        if (w)
            lbRoster->EditListStructure(*w);
    });
}

void ccRoster::lbRoster_Open()
{
    lbRoster->Initialize();
    if (!lbRoster->ColumnIsEditable.isEmpty())
        lbRoster->ColumnIsEditable[0] = false;
    lbRoster->LockedColumns = QStringLiteral("0");
}

void ccRoster::Initialize(MainWindowServices& window)
{
    if (!opened_) {
        opened_ = true;
        lbRoster_Open();
    }
    w = &window;
    db = &window.TeamDatabase();
    lbRoster->InitializeProperties(*db, QStringLiteral("Players"), 1, false);
    lbRoster->UseArrows = DatabaseGlobals::GetVariableBool(*db, kUseArrows, false);
    efLeagueName->setText(DatabaseGlobals::GetVariable(*db, kLeagueName, efLeagueName->text()));
    efTeamName->setText(DatabaseGlobals::GetVariable(*db, kTeamName, efTeamName->text()));
}

void ccRoster::SaveRosterPrefs()
{
    if (!db)
        return;
    FinishEditing(*lbRoster, lbRoster->ListIndex());
    lbRoster->UpdateColWidths();
    DatabaseGlobals::SetVariable(*db, kTeamName, efTeamName->text());
    DatabaseGlobals::SetVariable(*db, kLeagueName, efLeagueName->text());
}

void ccRoster::nameChanged()
{
    if (w)
        w->SetSaved(false);
}

void ccRoster::lbRoster_Change()
{
    cRemovePlayer->Enable(lbRoster->ListIndex() != -1);
}

// --- Adding and removing players ---

void ccRoster::AddPlayer()
{
    if (!db)
        return;
    // A cell being typed into keeps its text.
    lbRoster->EndCellEdit();
    DatabaseTransaction unit(*db);
    w->SetSaved(false);
    const QString n = QString::number(lbRoster->ListCount() + 1);
    const QList<DatabaseField> record{{QStringLiteral("First"), QStringLiteral("First") + n},
                                      {QStringLiteral("Last"), QStringLiteral("Last") + n}};
    if (!db->InsertRecord(QStringLiteral("Players"), record)) {
        // One repair: the table is rebuilt from its own definition and the insert tried again.
        DatabaseGlobals::RecreateTable(*db, QStringLiteral("Players"));
        if (unit.Failed() || !db->InsertRecord(QStringLiteral("Players"), record)) {
            if (!unit.Failed())
                DatabaseGlobals::DisplayDatabaseError(*db, true);
            return;
        }
    }
    const qint64 id = db->LastRowID();
    if (!unit.Commit()) {
        DatabaseGlobals::DisplayDatabaseError(*db, false);
        lbRoster->UpdateList();
        return;
    }
    lbRoster->UpdateList();
    const int row = RowOfID(*lbRoster, id);
    if (row >= 0)
        lbRoster->EnterEditMode(row, 2);
}

void ccRoster::RemovePlayerAction()
{
    if (!db)
        return;
    lbRoster->EndCellEdit();
    if (!w->ConfirmDelete(QStringLiteral("Player(s)")))
        return;
    bool removed = false;
    bool ok = true;
    {
        // All the selected players go, or none: a failure rolls the whole removal back.
        DatabaseTransaction unit(*db);
        for (int row = lbRoster->ListCount() - 1; row >= 0 && ok; --row) {
            if (!lbRoster->Selected(row))
                continue;
            ok = RemovePlayer(row);
            removed = true;
        }
        if (ok && removed && !unit.Commit()) {
            DatabaseGlobals::DisplayDatabaseError(*db, false);
            ok = false;
        }
    }
    lbRoster->UpdateList();
    if (ok && removed) {
        w->SetSaved(false);
        // The stats grids showed the removed players' rows.
        w->UpdateStatisticsList();
    }
}

bool ccRoster::RemovePlayer(int row)
{
    const qint64 id = RowID(*lbRoster, row);
    for (const char* sql :
         {"DELETE FROM Stats WHERE PlayerID = ?", "DELETE FROM Players WHERE ID = ?"})
        if (!db->SQLExecute(QString::fromLatin1(sql), {id})) {
            DatabaseGlobals::DisplayDatabaseError(*db, true);
            return false;
        }
    return true;
}

std::unique_ptr<RecordSet> ccRoster::SelectedRecordSet()
{
    return db ? SelectedPlayers(*db, *lbRoster) : nullptr;
}

// --- Players menu ---

const QStringList& ccRoster::MenuItems()
{
    static const QStringList items{
        QStringLiteral("PlayersNewPlayer"), QStringLiteral("PlayersRemovePlayer"),
        QStringLiteral("PlayersModifyRosterFields"), QStringLiteral("PlayersImportPlayers")};
    return items;
}

bool ccRoster::MenuAction(const QString& item)
{
    if (!w)
        return false;
    if (item == QLatin1String("PlayersNewPlayer"))
        return PlayersNewPlayer();
    if (item == QLatin1String("PlayersImportPlayers"))
        return PlayersImportPlayers();
    if (item == QLatin1String("PlayersRemovePlayer"))
        return PlayersRemovePlayer();
    if (item == QLatin1String("PlayersModifyRosterFields"))
        return PlayersModifyRosterFields();
    return false;
}

bool ccRoster::MenuItemEnabled(const QString& item) const
{
    return MenuItemEnabled(item, lbRoster->ListIndex() != -1);
}

bool ccRoster::MenuItemEnabled(const QString& item, bool selected)
{
    if (item == QLatin1String("PlayersRemovePlayer"))
        return selected;
    return MenuItems().contains(item);
}

bool ccRoster::PlayersNewPlayer()
{
    w->GoToPanel(0, true);
    AddPlayer();
    return true;
}

bool ccRoster::PlayersImportPlayers()
{
    w->GoToPanel(5, true);
    return true;
}

bool ccRoster::PlayersRemovePlayer()
{
    RemovePlayerAction();
    return true;
}

bool ccRoster::PlayersModifyRosterFields()
{
    w->GoToPanel(0, true);
    lbRoster->EditListStructure(*w);
    return true;
}
