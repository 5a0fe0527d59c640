#include "panels/data/ccStats.h"

#include "controls/AutoButton.h"
#include "db/DatabaseGlobals.h"
#include "db/QuorvantGlobals.h"
#include "grids/DatabaseListbox.h"
#include "panels/data/DataPages.h"
#include "panels/data/placardButton.h"
#include "platform/Database.h"
#include "platform/DatabaseTransaction.h"
#include "platform/UIServices.h"
#include "splitter/SmartSplitter.h"
#include "window/MainWindowServices.h"

#include <QFileInfo>
#include <QLabel>

using namespace DataPages;

namespace {

const QString kUseArrows = QStringLiteral("Use Arrow Keys");
const QString kSplitter = QStringLiteral("SplitterStats");
const QString kNoOrderWarning = QStringLiteral("Dont Display Warning for Order Field");
const QString kSelectedSet = QStringLiteral("Selected Set lbStats");

QLabel* heading(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

ccStats::ccStats(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cclStats"));
    resize(546, 564);

    stStatHeading1 =
        heading(this, QStringLiteral("stStatHeading1"), QStringLiteral("Batting Statistics"));
    Place(stStatHeading1, 114, 0, 318, 20, kTopStretch);
    stStatHeading2 =
        heading(this, QStringLiteral("stStatHeading2"), QStringLiteral("Pitching Statistics"));
    Place(stStatHeading2, 114, 274, 318, 20, kTopStretch);
    SplitterStats = new SmartSplitter(this);
    SplitterStats->setObjectName(QStringLiteral("SplitterStats"));
    Place(SplitterStats, 0, 264, 546, 8, kTopStretch);
    cSetButton = new placardButton(this);
    cSetButton->setObjectName(QStringLiteral("cSetButton"));
    Place(cSetButton, 0, 0, 110, 20, kTopLeft);
    bAddBatStats = new AutoButton(this);
    bAddBatStats->setObjectName(QStringLiteral("bAddBatStats"));
    bAddBatStats->ButtonType = AutoButton::kColumnButton;
    Place(bAddBatStats, 524, 0, 20, 20, kTopRight);
    bAddPitchStats = new AutoButton(this);
    bAddPitchStats->setObjectName(QStringLiteral("bAddPitchStats"));
    bAddPitchStats->ButtonType = AutoButton::kColumnButton;
    Place(bAddPitchStats, 524, 274, 20, 20, kTopRight);
    lbStats1 = new DatabaseListbox(this);
    lbStats1->setObjectName(QStringLiteral("lbStats1"));
    setUpGrid(lbStats1);
    Place(lbStats1, 0, 22, 546, 240, kTopStretch);
    lbStats2 = new DatabaseListbox(this);
    lbStats2->setObjectName(QStringLiteral("lbStats2"));
    setUpGrid(lbStats2);
    Place(lbStats2, 0, 296, 546, 268, kAllEdges);

    connect(SplitterStats, &SplitterBase::Open, this, &ccStats::SplitterStats_Open);
    connect(cSetButton, &placardButton::Open, this, &ccStats::cSetButton_Open);
    cSetButton->MouseDown = [this](int x, int y) { return cSetButton_MouseDown(x, y); };
    connect(bAddBatStats, &AutoButton::Action, this, [this] {
        if (w)
            lbStats1->EditListStructure(*w);
    });
    connect(bAddPitchStats, &AutoButton::Action, this, [this] {
        if (w)
            lbStats2->EditListStructure(*w);
    });
}

void ccStats::setUpGrid(DatabaseListbox* grid)
{
    grid->SetSelectionType(1);
    grid->SetHasHeading(true);
    grid->SetColumnsResizable(true);
    grid->SetEnableDragReorder(true);
    grid->SetDefaultRowHeight(20);
    grid->SetTextSize(11);
    grid->setShowGrid(false);
    grid->SetScrollBarHorizontal(true);
    grid->setFrameShape(QFrame::StyledPanel);
    // The design's columns, the first without width, which the sport sets up before binding.
    grid->SetColumnCount(8);
    grid->SetColumnWidths(QStringLiteral("0,"));

    grid->events.HeaderPressed = [](int) { return false; };
    // A heading click sorts the grid at once, as on the other pages; the grid keeps the sort
    // in its list.
    grid->events.SortColumn = [](int) { return false; };
    grid->events.DragReorderRows = [this, grid](int) { return lbStats_DragReorderRows(grid); };
    grid->events.CellAction = [this](int, int) {
        if (w)
            w->SetSaved(false);
    };
    grid->events.DropObject = [this, grid](const QStringList& files) {
        if (files.isEmpty())
            lbStats_DropObject(grid);
    };
}

// The grids', the splitter's and the set button's own opening, after the sport has set the
// grids up.
void ccStats::openControls()
{
    if (opened_)
        return;
    opened_ = true;
    lbStats_Open(lbStats1);
    lbStats_Open(lbStats2);
    SplitterStats->initializeSmartSplitter();
    cSetButton->openButton();
}

void ccStats::lbStats_Open(DatabaseListbox* grid)
{
    for (int c = 0; c < grid->ColumnCount(); ++c) {
        grid->SetColumnSortDirection(c, 0);
        grid->SetColumnUserResizable(c, true);
    }
}

void ccStats::SplitterStats_Open()
{
    SplitterStats->attach(lbStats1);
    SplitterStats->attach(lbStats2);
    SplitterStats->attach(stStatHeading2);
    SplitterStats->attach(bAddPitchStats);
    SplitterStats->setAttachedControlShouldResize(bAddPitchStats, false);
    SplitterStats->setHandleType(3);
    SplitterStats->handleCount = 1;
}

void ccStats::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (SplitterStats->initializedSmartSplitter())
        SplitterStats->behave();
}

void ccStats::Initialize(MainWindowServices& window)
{
    openControls();
    w = &window;
    db = &window.TeamDatabase();
    const bool arrows = DatabaseGlobals::GetVariableBool(*db, kUseArrows, false);
    int list = 3;
    for (DatabaseListbox* grid : {lbStats1, lbStats2}) {
        // No game has the ID 0: the grids stay empty until a game is selected.
        grid->SetSelectAddons(StatsAddon(*db, 0, grid->OrderCol));
        grid->InitializeProperties(*db, QStringLiteral("Stats"), list++, true);
        grid->UseArrows = arrows;
    }
    SplitterStats->setPosition(
        int(DatabaseGlobals::GetVariableInt(*db, kSplitter, SplitterStats->position())));

    // A file not yet saved gets the set "Default" of the columns it shows.
    const QString file = window.TheFile();
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        lbStats1->SaveSet(QStringLiteral("Default"));
        lbStats2->SaveSet(QStringLiteral("Default"));
    }
    const QString set = DatabaseGlobals::GetVariable(*db, kSelectedSet, QString());
    if (!set.isEmpty())
        lbStats1->LoadSet(set);
    cSetButton->caption = set.isEmpty() ? QStringLiteral("Sets...") : set;
    cSetButton->update();
}

void ccStats::SavePrefs()
{
    if (!db)
        return;
    FinishEditing(*lbStats1, -1);
    FinishEditing(*lbStats2, -1);
    lbStats1->UpdateColWidths();
    lbStats2->UpdateColWidths();
    DatabaseGlobals::SetVariableInt(*db, kSplitter, SplitterStats->position());
}

// --- Reordering rows by dragging ---

void ccStats::lbStats_DropObject(DatabaseListbox* grid)
{
    if (!db)
        return;
    const int c = grid->FindColumn(QStringLiteral("Stats.") + grid->OrderCol);
    if (c == -1) {
        DisplayOrderWarning();
        return;
    }
    // The shown order becomes 1, 2, 3, ... in one unit: all rows or none.
    DatabaseTransaction unit(*db);
    for (int i = 0; i < grid->ListCount(); ++i) {
        grid->SetCell(i, c, QString::number(i + 1));
        if (!grid->UpdateDatabaseCell(i, c, false)) {
            unit.Rollback();
            grid->UpdateList();
            return;
        }
    }
    if (!unit.Commit()) {
        DatabaseGlobals::DisplayDatabaseError(*db, false);
        grid->UpdateList();
        return;
    }
    w->SetSaved(false);
}

bool ccStats::lbStats_DragReorderRows(DatabaseListbox* grid)
{
    // A drop numbers the rows as they stand, so it is refused while they are sorted by
    // anything but the order column: it would renumber an order the coach does not see.
    const int order = grid->FindColumn(QStringLiteral("Stats.") + grid->OrderCol);
    const int sorted = grid->SortedColumn();
    if (order < 0 || sorted < 0 || grid->ColumnSortDirection(sorted) == 0)
        return false;
    if (sorted == order && grid->ColumnSortDirection(sorted) > 0)
        return false;
    const QString orderHeading = grid->Heading(order);
    const QString shown =
        sorted == order
            ? QStringLiteral("The rows are shown in reverse order.")
            : QStringLiteral("The rows are shown sorted by \"%1\".").arg(grid->Heading(sorted));
    UIServices::Get().MsgBox(
        shown + QStringLiteral(" Rows can be dragged to a new order only while they are shown "
                               "in their order: click the \"%1\" heading first, then drag.")
                    .arg(orderHeading),
        w ? w->Window() : nullptr);
    return true;
}

void ccStats::DisplayOrderWarning()
{
    if (DatabaseGlobals::GetVariableBool(*db, kNoOrderWarning, false))
        return;
    QuorvantGlobals::MsgWarning(
        QStringLiteral("The 'Order' field is currently not shown so ordering of rows will not be "
                       "saved to the database. See the 'Games' menu, 'Modify Stats' item to show "
                       "the 'Order' field."),
        w->Window(), *db, kNoOrderWarning);
}

// --- Games menu ---

const QStringList& ccStats::MenuItems()
{
    static const QStringList items{
        QStringLiteral("GamesEditStats1"), QStringLiteral("GamesEditStats2"),
        QStringLiteral("GamesNextSet"), QStringLiteral("GamesPreviousSet")};
    return items;
}

bool ccStats::MenuAction(const QString& item)
{
    if (!w)
        return false;
    if (item == QLatin1String("GamesEditStats1"))
        return GamesEditStats1();
    if (item == QLatin1String("GamesEditStats2"))
        return GamesEditStats2();
    if (item == QLatin1String("GamesNextSet"))
        return GamesNextSet();
    if (item == QLatin1String("GamesPreviousSet"))
        return GamesPreviousSet();
    return false;
}

bool ccStats::MenuItemEnabled(const QString& item) const
{
    return MenuItems().contains(item);
}

bool ccStats::GamesEditStats1()
{
    w->GoToPanel(1, true);
    lbStats1->EditListStructure(*w);
    return true;
}

bool ccStats::GamesEditStats2()
{
    w->GoToPanel(1, true);
    lbStats2->EditListStructure(*w);
    return true;
}

bool ccStats::GamesNextSet()
{
    w->GoToPanel(1, true);
    GoToSet(true);
    return true;
}

bool ccStats::GamesPreviousSet()
{
    w->GoToPanel(1, true);
    GoToSet(false);
    return true;
}
