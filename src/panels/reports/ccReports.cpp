#include "panels/reports/ccReports.h"

#include "controls/AutoButton.h"
#include "db/DatabaseGlobals.h"
#include "db/Globals.h"
#include "db/QuorvantGlobals.h"
#include "panels/reports/ChooserOrder.h"
#include "panels/reports/DBpopupClass.h"
#include "panels/reports/VQPrintTextArea.h"
#include "platform/Database.h"
#include "platform/LockedEdges.h"
#include "platform/RecordSet.h"
#include "platform/TabOrder.h"
#include "reports/model/ListClass.h"
#include "reports/model/ReportListboxClass.h"
#include "splitter/SmartSplitter.h"
#include "window/MainWindowServices.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

constexpr Qt::Edges kLeftTop = Qt::LeftEdge | Qt::TopEdge;
constexpr Qt::Edges kAll = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;

// The type of a report is the leading number of its type text ("2:3" is a game report whose
// chooser was last on its fourth entry); the entry is the number after the first colon.
qint64 TypeOf(const QString& typeText)
{
    return DatabaseGlobals::TextToInteger(typeText.trimmed());
}

qint64 EntryOf(const QString& typeText)
{
    const int colon = typeText.indexOf(QLatin1Char(':'));
    return colon < 0 ? 0 : DatabaseGlobals::TextToInteger(typeText.mid(colon + 1));
}

QPushButton* BevelButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // The small system font, so the captions fit the 22-point buttons.
    QFont f = b->font();
    f.setPointSizeF(9);
    b->setFont(f);
    return b;
}

} // namespace

ccReports::ccReports(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("cclReports"));
    BuildControls();
}

ccReports::~ccReports() = default;

void ccReports::BuildControls()
{
    // Designed at 850 × 502; every control keeps its distances to the edges it is locked to.
    resize(850, 502);
    LockedEdges::Of(this)->SetDesignSize(QSize(850, 502));

    lbReportsList = new Listbox(this);
    lbReportsList->setObjectName(QStringLiteral("lbReportsList"));
    lbReportsList->SetColumnCount(5);
    lbReportsList->SetColumnWidths(QStringLiteral("0,35,,0,0"));
    lbReportsList->SetHasHeading(true);
    lbReportsList->SetSelectionType(1);
    lbReportsList->SetEnableDragReorder(true);
    lbReportsList->SetColumnsResizable(false);
    lbReportsList->SetDefaultRowHeight(16);
    lbReportsList->SetTextSize(11);
    lbReportsList->setShowGrid(false);
    LockedEdges::Place(lbReportsList, {20, 40, 225, 250}, kLeftTop);

    lbFields = new Listbox(this);
    lbFields->setObjectName(QStringLiteral("lbFields"));
    lbFields->SetColumnCount(3);
    lbFields->SetColumnWidths(QStringLiteral("0,35,"));
    lbFields->SetHasHeading(true);
    lbFields->SetHeading(-1, QStringLiteral("ID\tShow\tName"));
    lbFields->SetColumnType(1, Listbox::TypeCheckBox);
    lbFields->SetSelectionType(1);
    lbFields->SetEnableDragReorder(true);
    lbFields->SetColumnsResizable(false);
    lbFields->SetDefaultRowHeight(16);
    lbFields->SetTextSize(11);
    lbFields->setShowGrid(false);
    lbFields->setToolTip(
        QStringLiteral("To re-order, select the row and drag to a new position.\n\nTo edit or "
                       "add fields choose Edit Report from the Reports menu."));
    LockedEdges::Place(lbFields, {20, 302, 225, 163}, kLeftTop | Qt::BottomEdge);

    bSaveAs = BevelButton(this, "bSaveAs", QStringLiteral("Save As..."));
    bSaveAs->setEnabled(false);
    LockedEdges::Place(bSaveAs, {258, 477, 70, 22}, Qt::LeftEdge | Qt::BottomEdge);

    ssReportsHorz = new SmartSplitter(this);
    ssReportsHorz->setObjectName(QStringLiteral("ssReportsHorz"));
    LockedEdges::Place(ssReportsHorz, {20, 291, 225, 11}, kLeftTop);

    ssReportsVert = new SmartSplitter(this);
    ssReportsVert->setObjectName(QStringLiteral("ssReportsVert"));
    LockedEdges::Place(ssReportsVert, {246, 14, 10, 451}, kLeftTop | Qt::BottomEdge);

    stReportName = new QLabel(QStringLiteral("Report"), this);
    stReportName->setObjectName(QStringLiteral("stReportName"));
    stReportName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LockedEdges::Place(stReportName, {258, 16, 571, 20}, kLeftTop | Qt::RightEdge);

    dbmenu = new DBpopupClass(this);
    dbmenu->setObjectName(QStringLiteral("dbmenu"));
    {
        QFont f = dbmenu->font();
        f.setPointSizeF(11);
        dbmenu->setFont(f);
    }
    dbmenu->hide();
    LockedEdges::Place(dbmenu, {257, 16, 175, 17}, kLeftTop);

    cRemoveReport = new AutoButton(this);
    cRemoveReport->setObjectName(QStringLiteral("cRemoveReport"));
    cRemoveReport->SetPictureResource(QStringLiteral("RemoveButton.png"));
    cRemoveReport->SetHelpTag(QStringLiteral("Remove the selected report"));
    cRemoveReport->darknessValue = 0.3;
    cRemoveReport->Enable(false);
    LockedEdges::Place(cRemoveReport, {43, 16, 23, 20}, kLeftTop);

    cAddReport = new AutoButton(this);
    cAddReport->setObjectName(QStringLiteral("cAddReport"));
    cAddReport->SetPictureResource(QStringLiteral("AddButton.png"));
    cAddReport->SetHelpTag(QStringLiteral("Create a new report"));
    cAddReport->darknessValue = 0.3;
    LockedEdges::Place(cAddReport, {20, 16, 23, 20}, kLeftTop);

    lbReport = new ReportListboxClass(this);
    lbReport->setObjectName(QStringLiteral("lbReport"));
    lbReport->SetHasHeading(true);
    lbReport->SetSelectionType(0);
    lbReport->SetTextSize(11);
    lbReport->setShowGrid(false);
    lbReport->table_is_sortable = true;
    LockedEdges::Place(lbReport, {257, 40, 572, 425}, kAll);

    bbReportActions = new QToolButton(this);
    bbReportActions->setObjectName(QStringLiteral("bbReportActions"));
    bbReportActions->setText(QStringLiteral("Reports"));
    bbReportActions->setAutoRaise(true);
    bbReportActions->setPopupMode(QToolButton::InstantPopup);
    bbReportActions->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bbReportActions->setArrowType(Qt::NoArrow);
    {
        // The menu is rebuilt each time the button is pressed; rows are told apart by place.
        auto* menu = new QMenu(bbReportActions);
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            menu->clear();
            const QStringList rows = ReportActionsMenu();
            for (int i = 0; i < rows.size(); ++i)
                menu->addAction(rows[i], this, [this, i] { bbReportActions_Action(i); });
        });
        bbReportActions->setMenu(menu);
    }
    LockedEdges::Place(bbReportActions, {66, 16, 70, 20}, kLeftTop);

    efReport = new VQPrintTextArea(this);
    efReport->setObjectName(QStringLiteral("efReport"));
    efReport->setAcceptRichText(false);
    efReport->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    efReport->hide();
    LockedEdges::Place(efReport, {664, 14, 165, 22}, kAll);

    bCreateWebReport = BevelButton(this, "bCreateWebReport", QStringLiteral("Build Website..."));
    LockedEdges::Place(bCreateWebReport, {340, 477, 100, 22}, Qt::LeftEdge | Qt::BottomEdge);
    bPrint = BevelButton(this, "bPrint", QStringLiteral("Print..."));
    bPrint->setEnabled(false);
    LockedEdges::Place(bPrint, {595, 477, 70, 22}, Qt::RightEdge | Qt::BottomEdge);
    bPreview = BevelButton(this, "bPreview", QStringLiteral("Preview..."));
    bPreview->setEnabled(false);
    LockedEdges::Place(bPreview, {677, 477, 70, 22}, Qt::RightEdge | Qt::BottomEdge);
    bStyles = BevelButton(this, "bStyles", QStringLiteral("Styles..."));
    LockedEdges::Place(bStyles, {759, 477, 70, 22}, Qt::RightEdge | Qt::BottomEdge);
    bPrintAll = BevelButton(this, "bPrintAll", QStringLiteral("Print All"));
    LockedEdges::Place(bPrintAll, {513, 477, 70, 22}, Qt::RightEdge | Qt::BottomEdge);

    // Tab follows the page: the list's action button, the two lists, the chooser and the
    // report, then the buttons below it from left to right.
    TabOrder::Set({bbReportActions, lbReportsList, lbFields, dbmenu, lbReport, efReport, bSaveAs,
                   bCreateWebReport, bPrintAll, bPrint, bPreview, bStyles});

    // The report editor comes with its own part of the application; until then its button
    // stays disabled.
    cAddReport->Enable(false);

    // --- Events ---
    Listbox::Events& list = lbReportsList->events;
    list.Change = [this] { lbReportsList_Change(); };
    list.SortColumn = [this](int) {
        lbReportsList->SetSortedColumn(-1);
        return true;
    };
    list.CellAction = [this](int row, int column) { lbReportsList_CellAction(row, column); };
    list.DropObject = [this](const QStringList& files) {
        if (files.isEmpty())
            lbReportsList_DropObject();
    };
    list.ConstructContextualMenu = [this](QStringList& items, int, int) {
        return lbReportsList_ConstructContextualMenu(items);
    };
    list.ContextualMenuAction = [this](int, const QString& item) {
        return lbReportsList_ContextualMenuAction(item);
    };
    list.ContextualMenuEnabled = [this](const QStringList& items) {
        return lbReportsList_ContextualMenuEnabled(items);
    };
    list.DoubleClick = [this] { lbReportsList_DoubleClick(); };

    Listbox::Events& fields = lbFields->events;
    fields.HeaderPressed = [](int) { return true; };
    fields.SortColumn = [](int) { return true; };
    fields.CellAction = [this](int row, int column) { lbFields_CellAction(row, column); };
    fields.DropObject = [this](const QStringList& files) {
        if (files.isEmpty())
            lbFields_DropObject();
    };
    fields.DoubleClick = [this] { lbFields_DoubleClick(); };
    fields.ConstructContextualMenu = [this](QStringList& items, int, int) {
        return lbFields_ConstructContextualMenu(items);
    };
    fields.ContextualMenuAction = [this](int, const QString& item) {
        return lbFields_ContextualMenuAction(item);
    };
    fields.ContextualMenuEnabled = [this](const QStringList& items) {
        // The field commands act on the selected fields.
        return QList<bool>(items.size(), lbFields->SelCount() > 0);
    };

    Listbox::Events& view = lbReport->events;
    view.MouseDown = [this](int x, int y) { return lbReport_MouseDown(x, y); };
    view.HeaderPressed = [this](int column) { return lbReport_HeaderPressed(column); };
    view.ConstructContextualMenu = [this](QStringList& items, int, int) {
        return lbReport_ConstructContextualMenu(items);
    };
    view.ContextualMenuAction = [this](int, const QString& item) {
        return lbReport_ContextualMenuAction(item);
    };

    // Column borders are dragged in the heading row, which is a widget of its own.
    lbReport->horizontalHeader()->viewport()->installEventFilter(this);

    connect(dbmenu, &DBpopupClass::Change, this, [this] { dbmenu_Change(); });
    connect(efReport, &QTextEdit::textChanged, this, [this] { efReport_TextChange(); });
    connect(cRemoveReport, &AutoButton::Action, this, [this] { DeleteReport(); });
    connect(cAddReport, &AutoButton::Action, this, [this] { ReportsAddReport(); });
    connect(bSaveAs, &QPushButton::clicked, this, [this] { SaveReportAsAction(); });
    connect(bPrint, &QPushButton::clicked, this, [this] { PrintSelectedReports(false); });
    connect(bPrintAll, &QPushButton::clicked, this, [this] { PrintSelectedReports(true); });
    connect(bCreateWebReport, &QPushButton::clicked, this,
            [this] { CreateAllWebReports(ShowFilesInFinder()); });
    connect(bPreview, &QPushButton::clicked, this, [this] { PreviewReport(); });
    connect(bStyles, &QPushButton::clicked, this, [this] { WebReportsModifyStyles(); });

    // --- The splitters open once every control exists ---
    connect(ssReportsHorz, &SplitterBase::Open, this, [this] {
        ssReportsHorz->setHandleType(3);
        ssReportsHorz->handleCount = 1;
        // Attaching nothing lets the bar take the lists lying against it.
    });
    connect(ssReportsVert, &SplitterBase::Open, this, [this] {
        ssReportsVert->setHandleType(3);
        ssReportsVert->handleCount = 1;
        ssReportsVert->attachNearbyControls();
        ssReportsVert->setAttachedControlShouldResize(dbmenu, false);
        ssReportsVert->attach(efReport);
        ssReportsVert->attach(bSaveAs);
        ssReportsVert->attach(bCreateWebReport);
    });
    ssReportsHorz->initializeSmartSplitter();
    ssReportsVert->initializeSmartSplitter();
}

void ccReports::SetShown(QWidget* control, bool shown)
{
    control->setVisible(shown);
    // The bar shows again what it hid for want of room only when the page wants it shown.
    if (ssReportsVert->attachedEntry(control))
        ssReportsVert->setAttachedControlNormallyVisible(control, shown);
}

void ccReports::Initialize(MainWindowServices& window)
{
    w = &window;
    db = &window.TeamDatabase();
    lbReport->db = db;
    lbReport->SetDefaultRowHeight(
        int(DatabaseGlobals::GetVariableInt(*db, QStringLiteral("Default Report Row Height"), -1)));
    LoadReportList();
    lbReportsList->SetListIndex(-1);
    ssReportsVert->setPosition(int(DatabaseGlobals::GetVariableInt(
        *db, QStringLiteral("ssReportsVert"), ssReportsVert->position())));
    ssReportsHorz->setPosition(int(DatabaseGlobals::GetVariableInt(
        *db, QStringLiteral("ssReportsHorz"), ssReportsHorz->position())));
    // The text area takes the report view's place as the restored bars left it.
    efReport->setGeometry(lbReport->geometry());
    LockedEdges::Reanchor(efReport, LockedEdges::Frame(lbReport));
    SetShown(efReport, false);
}

void ccReports::SaveReportPrefs()
{
    if (!db)
        return;
    DatabaseGlobals::SetVariableInt(*db, QStringLiteral("ssReportsVert"),
                                    ssReportsVert->position());
    DatabaseGlobals::SetVariableInt(*db, QStringLiteral("ssReportsHorz"),
                                    ssReportsHorz->position());
}

void ccReports::LoadReportList()
{
    if (!db)
        return;
    // Reports of the same place keep the order in which they were added.
    auto rs = db->SQLSelect(QStringLiteral("SELECT ID, Show, Name, Type, groupWithNext FROM Lists "
                                           "WHERE Type > -1 ORDER BY listOrder, ID"));
    if (rs)
        DatabaseGlobals::PopulateList(*lbReportsList, *rs);
    lbReportsList->SetColumnType(1, Listbox::TypeCheckBox);
}

void ccReports::ReloadReportList()
{
    const int row = lbReportsList->ListIndex();
    LoadReportList();
    if (row >= 0 && row < lbReportsList->ListCount())
        lbReportsList->SetListIndex(row);
}

void ccReports::AttachEditor(std::function<void(qint64 reportID, int fieldRow)> editReport)
{
    EditReport = std::move(editReport);
    cAddReport->Enable(true);
}

bool ccReports::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress &&
        watched == lbReport->horizontalHeader()->viewport())
        colWidthsChanged = true;
    return QWidget::eventFilter(watched, event);
}

void ccReports::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Event_Resized();
}

void ccReports::Event_Resized()
{
    ssReportsHorz->behave();
    ssReportsVert->behave();
}

// --- Showing the selected report ---

void ccReports::lbReportsList_Change()
{
    if (!db)
        return;
    StoreColumnWidths();
    const int row = lbReportsList->ListIndex();
    if (row >= 0) {
        const qint64 id = DatabaseGlobals::TextToInteger(lbReportsList->Cell(row, 0));
        if (id == reportIndex)
            return;
        SetShown(lbReport, false);
        SetShown(efReport, false);
        SetShown(dbmenu, false);
        lbReport->SetSortedColumn(-1);
        reportIndex = id;
        LoadReport();
        cRemoveReport->Enable(true);
        bPrint->setEnabled(true);
        bSaveAs->setEnabled(true);
        bPreview->setEnabled(true);
        lbReport->setEnabled(true);
        stReportName->setText(lbReportsList->Cell(row, 2));
        return;
    }
    reportIndex = -1;
    lbFields->DeleteAllRows();
    cRemoveReport->Enable(false);
    stReportName->setText(QStringLiteral("Select a Report"));
    lbReport->DeleteAllRows();
    lbReport->setEnabled(false);
    lbReport->SetColumnCount(1);
    lbReport->SetHeading(0, QStringLiteral(" "));
    bPrint->setEnabled(false);
    bSaveAs->setEnabled(false);
    bPreview->setEnabled(false);
    SetShown(lbReport, false);
    SetShown(efReport, false);
    SetShown(dbmenu, false);
}

void ccReports::StoreColumnWidths()
{
    if (colWidthsChanged && reportIndex != 0) {
        lbReport->UpdateColWidths(Globals::Str(reportIndex),
                                  WidthsMode() != QLatin1String("Percentage"));
        colWidthsChanged = false;
    }
}

void ccReports::LoadReport()
{
    if (!db)
        return;
    auto rs =
        db->SQLSelect(QStringLiteral("SELECT Name, Type FROM Lists WHERE ID = ?"), {reportIndex});
    if (!rs || rs->AtEnd())
        return;
    const QString name = rs->IdxField(1).StringValue();
    const QString typeText = rs->IdxField(2).StringValue();
    const qint64 type = TypeOf(typeText);
    if (type == 3 || type == 4) {
        LoadTextAreaReport();
        return;
    }
    LoadPopupMenu(name, typeText);
    LoadReportFields(reportIndex);
    if (dbmenu->isHidden())
        lbReport->ShowReport(reportIndex, 0);
    SetShown(lbReport, true);
    lbFields->setEnabled(true);
}

void ccReports::LoadReportFields(qint64 listID)
{
    auto rs = db->SQLSelect(QStringLiteral("SELECT ID, Show, aliasName FROM ListFields "
                                           "WHERE ListID = ? ORDER BY fieldOrder"),
                            {listID});
    if (rs)
        DatabaseGlobals::PopulateList(*lbFields, *rs);
    lbFields->SetColumnType(1, Listbox::TypeCheckBox);
}

void ccReports::LoadTextAreaReport()
{
    lbFields->DeleteAllRows();
    SetShown(efReport, true);
    lbFields->setEnabled(false);
    SetShown(dbmenu, false);
    auto rs =
        db->SQLSelect(QStringLiteral("SELECT sqlSelect FROM Lists WHERE ID = ?"), {reportIndex});
    const QString text = rs && !rs->AtEnd() ? rs->IdxField(1).StringValue() : QString();
    // Showing a report is no edit of it: nothing is written back and the file stays unchanged.
    loadingText_ = true;
    efReport->setPlainText(text);
    loadingText_ = false;
}

void ccReports::efReport_TextChange()
{
    if (loadingText_ || !db || reportIndex <= 0)
        return;
    if (!db->SQLExecute(QStringLiteral("UPDATE Lists SET sqlSelect = ? WHERE ID = ?"),
                        {efReport->toPlainText(), reportIndex})) {
        DatabaseGlobals::DisplayDatabaseError(*db, true);
        return;
    }
    w->SetSaved(false);
}

// --- The sub-report chooser ---

void ccReports::LoadPopupMenu(const QString& linkPrefix, const QString& typeText)
{
    const qint64 type = TypeOf(typeText);
    if (type != 1 && type != 2) {
        dbmenu->DeleteAllRows();
        SetShown(dbmenu, false);
        return;
    }
    auto rs = GetPopupMenuRecordSet(type);
    if (rs)
        dbmenu->PopulatePopup(*rs, linkPrefix);
    else
        dbmenu->DeleteAllRows();
    SetShown(dbmenu, true);
    // A remembered entry beyond the players or games listed now falls back to the first.
    qint64 entry = EntryOf(typeText);
    if (entry < 0 || entry >= dbmenu->count())
        entry = 0;
    if (dbmenu->count() > 0) {
        dbmenu->SetListIndex(int(entry));
    } else {
        // No player or game to choose: the report's columns, without rows.
        lbReport->ShowReport(reportIndex, 0);
    }
}

std::unique_ptr<RecordSet> ccReports::GetPopupMenuRecordSet(qint64 type)
{
    QString format, filter, order, table;
    if (type == 1) {
        format = DatabaseGlobals::GetVariable(*db, QStringLiteral("PopupMenu Format Players"),
                                              QStringLiteral("p.Last || ', ' || p.first"));
        filter = DatabaseGlobals::GetVariable(*db, QStringLiteral("PopupMenu Player Where Clause"),
                                              QString());
        order = DatabaseGlobals::GetVariable(*db, QStringLiteral("PopupMenu Order Players"),
                                             QStringLiteral("p.Last, p.First"));
        table = QStringLiteral("Players p ");
    } else if (type == 2) {
        format = DatabaseGlobals::GetVariable(
            *db, QStringLiteral("PopupMenu Format Games"),
            QStringLiteral("Opponent || ' (' || Result || ', ' || Score || ')'"));
        filter = DatabaseGlobals::GetVariable(*db, QStringLiteral("PopupMenu Games Where Clause"),
                                              QString());
        order = DatabaseGlobals::GetVariable(*db, QStringLiteral("PopupMenu Order Games"),
                                             QStringLiteral("GameNo"));
        table = QStringLiteral("Games ");
    } else {
        return nullptr;
    }
    // The fragments are the user's own SQL; they run inside one read-only statement. The order's
    // terms come along as fields 3 on, so that texts sort as the roster sorts them; an order
    // that can not be selected so keeps the engine's order.
    const QList<ChooserOrder::Term> terms = ChooserOrder::Terms(order);
    QString keys;
    for (const ChooserOrder::Term& t : terms)
        keys += QStringLiteral(", ") + t.expression;
    const QString from = QStringLiteral(" FROM ") + table;
    const QString tail = QStringLiteral(" ORDER BY ") + order;
    const auto run = [&](const QString& where) {
        const QString head = QStringLiteral("SELECT ID, ") + format;
        if (!keys.isEmpty())
            if (auto rs = ListClass::RunReportQuery(*db, head + keys + from + where + tail)) {
                ChooserOrder::Sort(*rs, 3, terms);
                return rs;
            }
        return ListClass::RunReportQuery(*db, head + from + where + tail);
    };
    auto rs = run(filter);
    if (rs)
        return rs;
    const QString error = db->ErrorMessage();
    rs = run(QString());
    QuorvantGlobals::MsgBoxVQ(
        QStringLiteral("Incorrect WHERE clause identified under preferences (Report Popup Menu "
                       "Options, Filter). The '") +
            table.section(QLatin1Char(' '), 0, 0) +
            QStringLiteral("' filter preference has now been set to 'None'. ") +
            QStringLiteral("\r\r") + QStringLiteral("Table: ") + table + QStringLiteral(", ") +
            error,
        w ? w->Window() : nullptr);
    ClearChooserFilter(int(type));
    return rs;
}

void ccReports::dbmenu_Change()
{
    const int index = dbmenu->ListIndex();
    if (index < 0 || index >= dbmenu->id.size() || !db)
        return;
    auto rs = db->SQLSelect(QStringLiteral("SELECT Type FROM Lists WHERE ID = ?"), {reportIndex});
    if (rs && !rs->AtEnd()) {
        const QString typeText = Globals::Str(TypeOf(rs->IdxField(1).StringValue())) +
                                 QLatin1Char(':') + Globals::Str(qint64(index));
        if (!db->SQLExecute(QStringLiteral("UPDATE Lists SET Type = ? WHERE ID = ?"),
                            {typeText, reportIndex}))
            DatabaseGlobals::DisplayDatabaseError(*db, true);
        // The list's hidden type text follows, so the row reads as the database does.
        for (int r = 0; r < lbReportsList->ListCount(); ++r)
            if (DatabaseGlobals::TextToInteger(lbReportsList->Cell(r, 0)) == reportIndex)
                lbReportsList->SetCell(r, 3, typeText);
    }
    lbReport->ShowReport(reportIndex, dbmenu->id[index]);
    // A choice made while a report is being loaded, or while code walks the entries, is no
    // edit of the file.
    if (!lbReport->isHidden() && quiet_ == 0 && w)
        w->SetSaved(false);
}

void ccReports::ClearChooserFilter(int type)
{
    // The window's Preferences box, reset, stores the empty clause and marks the file changed.
    if (w && w->ResetChooserFilter(type))
        return;
    DatabaseGlobals::SetVariable(*db,
                                 type == 1 ? QStringLiteral("PopupMenu Player Where Clause")
                                           : QStringLiteral("PopupMenu Games Where Clause"),
                                 QString());
    if (w)
        w->SetSaved(false);
}

qint64 ccReports::GetReportType() const
{
    const int row = lbReportsList->ListIndex();
    return row < 0 ? 0 : TypeOf(lbReportsList->Cell(row, 3));
}

QString ccReports::GetReportName() const
{
    const int row = lbReportsList->ListIndex();
    if (row < 0)
        return QString();
    QString name = lbReportsList->Cell(row, 2);
    const int index = dbmenu->ListIndex();
    if (ReportHasSubReports() && index >= 0 && index < dbmenu->id.size())
        name += Globals::Str(dbmenu->id[index]);
    return name;
}

bool ccReports::ReportIsSelected(int row) const
{
    if (row < 0 || row >= lbReportsList->ListCount() || !lbReportsList->CellCheck(row, 1))
        return false;
    if (row == 0)
        return true;
    return DatabaseGlobals::TextToInteger(lbReportsList->Cell(row - 1, 4)) == 0;
}

bool ccReports::ReportHasSubReports() const
{
    if (!db)
        return false;
    auto rs = db->SQLSelect(QStringLiteral("SELECT Type FROM Lists WHERE ID = ?"), {reportIndex});
    if (!rs || rs->AtEnd())
        return false;
    const qint64 type = TypeOf(rs->IdxField(1).StringValue());
    return type == 1 || type == 2;
}

QString ccReports::WidthsMode() const
{
    return DatabaseGlobals::GetVariable(*db, QStringLiteral("Report Column Widths Mode"),
                                        QStringLiteral("Relative"));
}
