// The iPhone page's controls, its splitter and the events of its lists, popups and buttons.
#include "iphone/ccImportiPhone.h"

#include "db/DatabaseGlobals.h"
#include "iphone/iPhoneTexts.h"
#include "platform/Listbox.h"
#include "platform/LockedEdges.h"
#include "platform/UIServices.h"
#include "splitter/SmartSplitter.h"
#include "window/MainWindowServices.h"

#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>

namespace {

constexpr Qt::Edges kLeftTop = Qt::LeftEdge | Qt::TopEdge;
constexpr Qt::Edges kLeftTopBottom = kLeftTop | Qt::BottomEdge;
constexpr Qt::Edges kRightTop = Qt::RightEdge | Qt::TopEdge;
constexpr Qt::Edges kAll = kLeftTopBottom | Qt::RightEdge;

const QString kSplitterKey = QStringLiteral("ssiPhoneVert");
const QStringList kActions = {QStringLiteral("Add"), QStringLiteral("Update"),
                              QStringLiteral("Ignore")};

// The small system font of the page's buttons, popups, lists and texts.
void UseSmallFont(QWidget* control)
{
    QFont f = control->font();
    f.setPointSizeF(9);
    control->setFont(f);
}

QPushButton* BevelButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    UseSmallFont(b);
    return b;
}

QFrame* SeparatorLine(QWidget* parent, const char* name)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QLabel* ChangeSelectedLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(QStringLiteral("Change selected to:"), parent);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setEnabled(false);
    UseSmallFont(l);
    return l;
}

QComboBox* ActionPopup(QWidget* parent, const char* name)
{
    auto* pu = new QComboBox(parent);
    pu->setObjectName(QLatin1String(name));
    pu->addItem(QStringLiteral("<action>"));
    pu->addItems(kActions);
    pu->setCurrentIndex(0);
    pu->setEnabled(false);
    UseSmallFont(pu);
    return pu;
}

Listbox* RowList(QWidget* parent, const char* name, const QString& headings)
{
    auto* lb = new Listbox(parent);
    lb->setObjectName(QLatin1String(name));
    lb->SetColumnCount(5);
    lb->SetHasHeading(true);
    lb->SetHeading(-1, headings);
    lb->SetSelectionType(1);
    lb->setShowGrid(false);
    lb->SetDefaultRowHeight(21);
    lb->SetScrollBarHorizontal(false);
    lb->SetColumnsResizable(false);
    lb->SetColumnWidths(QStringLiteral("1*,0.55*,2*,2*,1*"));
    UseSmallFont(lb);
    return lb;
}

} // namespace

ccImportiPhone::ccImportiPhone(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cclImportiPhone"));
    BuildControls();
    ConnectEvents();
    // The controls open: the lists start empty, the status line shows how to begin, and the
    // bar takes its controls.
    lbPlayers->DeleteAllRows();
    lbGames->DeleteAllRows();
    stStatus->setText(iPhoneTexts::Instructions());
    ssiPhoneVert->initializeSmartSplitter();
}

ccImportiPhone::~ccImportiPhone() = default;

void ccImportiPhone::BuildControls()
{
    // Designed at 882 × 535; every control keeps its distances to the edges it is locked to.
    resize(882, 535);
    LockedEdges::Of(this)->SetDesignSize(QSize(882, 535));

    bLoad = BevelButton(this, "bLoad", QStringLiteral("Load File..."));
    LockedEdges::Place(bLoad, {20, 39, 80, 22}, kLeftTop);
    bImport = BevelButton(this, "bImport", QStringLiteral("Import"));
    bImport->setEnabled(false);
    LockedEdges::Place(bImport, {112, 39, 80, 22}, kLeftTop);
    Separator1 = SeparatorLine(this, "Separator1");
    LockedEdges::Place(Separator1, {20, 73, 168, 13}, kLeftTop);
    bSave = BevelButton(this, "bSave", QStringLiteral("Save..."));
    LockedEdges::Place(bSave, {20, 92, 80, 22}, kLeftTop);
    Separator2 = SeparatorLine(this, "Separator2");
    LockedEdges::Place(Separator2, {20, 124, 168, 13}, kLeftTop);

    stStatus = new QLabel(this);
    stStatus->setObjectName(QStringLiteral("stStatus"));
    stStatus->setWordWrap(true);
    stStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    stStatus->setTextFormat(Qt::PlainText);
    QPalette statusColours = stStatus->palette();
    statusColours.setColor(QPalette::WindowText, QColor(0, 64, 128));
    stStatus->setPalette(statusColours);
    UseSmallFont(stStatus);
    LockedEdges::Place(stStatus, {20, 149, 168, 359}, kLeftTopBottom);

    // Lies over the lower part of the status line while it shows the import's errors.
    taError = new QTextEdit(this);
    taError->setObjectName(QStringLiteral("taError"));
    taError->setAcceptRichText(false);
    taError->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    taError->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    UseSmallFont(taError);
    LockedEdges::Place(taError, {20, 186, 172, 333}, kLeftTopBottom);
    taError->hide();

    // The two list captions, one label kind addressed by index.
    const QStringList captions = {QStringLiteral("Players"), QStringLiteral("Games")};
    const QRect captionRects[] = {{200, 14, 70, 20}, {537, 14, 70, 20}};
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(captions[i], this);
        l->setObjectName(QStringLiteral("stText"));
        l->setProperty("index", i);
        LockedEdges::Place(l, captionRects[i], kLeftTop);
        stText << l;
    }

    stActionP = ChangeSelectedLabel(this, "stActionP");
    LockedEdges::Place(stActionP, {305, 13, 132, 20}, kLeftTop);
    puActionP = ActionPopup(this, "puActionP");
    LockedEdges::Place(puActionP, {440, 13, 85, 20}, kLeftTop);
    lbPlayers = RowList(this, "lbPlayers", QStringLiteral("Action\tID\tFirst\tLast\tMatch?"));
    LockedEdges::Place(lbPlayers, {200, 38, 325, 481}, kLeftTopBottom);

    ssiPhoneVert = new SmartSplitter(this);
    ssiPhoneVert->setObjectName(kSplitterKey);
    LockedEdges::Place(ssiPhoneVert, {525, 16, 11, 503}, kLeftTopBottom);

    stActionG = ChangeSelectedLabel(this, "stActionG");
    LockedEdges::Place(stActionG, {642, 13, 132, 20}, kRightTop);
    puActionG = ActionPopup(this, "puActionG");
    LockedEdges::Place(puActionG, {777, 14, 85, 20}, kRightTop);
    // "Opponet" is the heading as designed.
    lbGames = RowList(this, "lbGames", QStringLiteral("Action\tID\tOpponet\tDate\tMatch?"));
    LockedEdges::Place(lbGames, {537, 38, 325, 481}, kAll);
}

void ccImportiPhone::ConnectEvents()
{
    connect(bLoad, &QPushButton::clicked, this, [this] { bLoad_Action(); });
    connect(bImport, &QPushButton::clicked, this, [this] { bImport_Action(); });
    connect(bSave, &QPushButton::clicked, this, [this] { bSave_Action(); });

    const struct {
        Listbox* list;
        QLabel* label;
        QComboBox* popup;
    } lists[] = {{lbPlayers, stActionP, puActionP}, {lbGames, stActionG, puActionG}};
    for (const auto& l : lists) {
        Listbox* list = l.list;
        QLabel* label = l.label;
        QComboBox* popup = l.popup;
        list->events.CellBackgroundPaint = &ccImportiPhone::List_CellBackgroundPaint;
        list->events.CellClick = [this, list](int row, int column, int, int) {
            return ListCellClickAction(*list, row, column);
        };
        list->events.SortColumn = [list](int column) { return List_SortColumn(*list, column); };
        list->events.Change = [list, label, popup] { List_Change(*list, *label, *popup); };
        connect(popup, &QComboBox::currentIndexChanged, this,
                [popup, list] { PopupAction_Change(*popup, *list); });
    }

    connect(ssiPhoneVert, &SplitterBase::Open, this, [this] { ssiPhoneVert_Open(); });
    // The bar's position is stored only when the file is saved.
}

// --- The page's life cycle ---

void ccImportiPhone::Initialize(MainWindowServices& window)
{
    w = &window;
    db = &window.TeamDatabase();
    ssiPhoneVert->setPosition(
        int(DatabaseGlobals::GetVariableInt(*db, kSplitterKey, ssiPhoneVert->position())));
}

void ccImportiPhone::SavePrefs()
{
    if (db)
        DatabaseGlobals::SetVariableInt(*db, kSplitterKey, ssiPhoneVert->position());
}

void ccImportiPhone::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ssiPhoneVert->behave();
}

void ccImportiPhone::ssiPhoneVert_Open()
{
    ssiPhoneVert->setHandleType(3);
    ssiPhoneVert->handleCount = 1;
    // The players list's right edge follows the bar and its popup rides at the list's right
    // end; the games list's left edge follows the bar with its caption. The games popup stays
    // locked to the page's right edge.
    ssiPhoneVert->attach(lbPlayers);
    for (QWidget* rider : {static_cast<QWidget*>(puActionP), static_cast<QWidget*>(stActionP)}) {
        ssiPhoneVert->attach(rider);
        ssiPhoneVert->setAttachedControlShouldMove(rider, true);
        ssiPhoneVert->setAttachedControlShouldResize(rider, false);
    }
    ssiPhoneVert->attach(lbGames);
    ssiPhoneVert->attach(stText[1]);
    ssiPhoneVert->setAttachedControlShouldMove(stText[1], true);
    ssiPhoneVert->setAttachedControlShouldResize(stText[1], false);
}

// --- Buttons ---

void ccImportiPhone::bLoad_Action()
{
    taError->hide();
    LoadiPhonePlistFile();
}

void ccImportiPhone::bImport_Action()
{
    DoTheImport();
    // Also after a declined confirmation: a new load is needed for another import.
    bImport->setEnabled(false);
    if (w)
        w->SetSaved(false);
}

void ccImportiPhone::bSave_Action()
{
    taError->hide();
    SaveiPhoneDialog();
}

// --- The two lists ---

bool ccImportiPhone::List_CellBackgroundPaint(QPainter& g, int row, int column)
{
    Q_UNUSED(column);
    const QRect cell = g.clipBoundingRect().toAlignedRect();
    g.fillRect(cell, row % 2 == 0 ? QColor(255, 255, 255) : QColor(237, 243, 254));
    g.setPen(QColor(230, 230, 230));
    g.drawLine(cell.width() - 1, 0, cell.width() - 1, cell.height());
    // The list still draws the highlight of selected rows and the text.
    return false;
}

bool ccImportiPhone::List_SortColumn(Listbox& list, int column)
{
    // Each row belongs to the loaded record at the same position, so the rows never move.
    list.SetColumnSortDirection(column, 0);
    list.SetSortedColumn(-1);
    return true;
}

void ccImportiPhone::List_Change(Listbox& list, QLabel& label, QComboBox& popup)
{
    const bool any = list.SelCount() > 0;
    popup.setEnabled(any);
    label.setEnabled(any);
}

void ccImportiPhone::PopupAction_Change(QComboBox& popup, Listbox& list)
{
    const int chosen = popup.currentIndex();
    if (chosen <= 0)
        return;
    const QString action = popup.itemText(chosen);
    for (int r = list.ListCount() - 1; r >= 0; --r)
        if (list.Selected(r))
            list.SetCell(r, 0, action);
    popup.setCurrentIndex(0);
}

bool ccImportiPhone::ListCellClickAction(Listbox& list, int row, int column)
{
    if (column != 0 || row < 0 || row >= list.ListCount())
        return false;
    const int chosen =
        UIServices::Get().ChooseFromMenu(w ? w->Window() : window(), QCursor::pos(), kActions);
    if (chosen < 0 || chosen >= kActions.size())
        return true;
    const QString& action = kActions[chosen];
    if (list.SelCount() == 0) {
        list.SetCell(row, 0, action);
        return true;
    }
    for (int r = list.ListCount() - 1; r >= 0; --r)
        if (r == row || list.Selected(r))
            list.SetCell(r, 0, action);
    // The click chose an action, not a row: the selection stays.
    return true;
}

// --- Menu items ---

const QStringList& ccImportiPhone::MenuItems()
{
    static const QStringList items = {QStringLiteral("FileSaveiPhoneFile"),
                                      QStringLiteral("FileImportiPhoneFile")};
    return items;
}

bool ccImportiPhone::MenuItemEnabled(const QString& item) const
{
    return MenuItemEnabled(item, db != nullptr);
}

bool ccImportiPhone::MenuItemEnabled(const QString& item, bool open)
{
    // Both commands work on the window's team file whatever the page shows.
    return open && MenuItems().contains(item);
}

bool ccImportiPhone::HandleMenuItem(const QString& item)
{
    if (!MenuItemEnabled(item))
        return false;
    if (item == QLatin1String("FileSaveiPhoneFile"))
        return FileSaveiPhoneFile();
    return FileImportiPhoneFile();
}

bool ccImportiPhone::FileImportiPhoneFile()
{
    if (!db)
        return false;
    if (GoToPanel)
        GoToPanel(8, true);
    LoadiPhonePlistFile();
    return true;
}

bool ccImportiPhone::FileSaveiPhoneFile()
{
    if (!db)
        return false;
    SaveiPhoneDialog();
    return true;
}
