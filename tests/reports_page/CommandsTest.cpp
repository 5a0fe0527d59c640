#include "PageFixture.h"

#include "reports/model/ReportListboxClass.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMouseEvent>

using namespace PageFixture;

namespace {

QStringList FieldRows(Database& db, qint64 listID)
{
    QStringList out;
    for (const QStringList& r :
         Rows(db,
              "SELECT colExpression, aliasName, Alignment, fieldOrder, Show, colWidth, Format, "
              "GroupName FROM ListFields WHERE ListID = ? ORDER BY ID",
              {listID}))
        out << r.join('|');
    return out;
}

} // namespace

TEST(ReportsPageCommands, DuplicateDeleteAndReorderEachRunAsOneUnit)
{
    UI().clear();
    Page p;
    ccReports& r = p.page();
    // Duplicate with no selected row does nothing.
    r.DuplicateReport();
    EXPECT_EQ(p.window.setSavedCalls, 0);

    p.Select(QStringLiteral("Season Pitching"));
    const int row = p.list().ListIndex();
    const qint64 source = p.IdOf(QStringLiteral("Season Pitching"));
    r.DuplicateReport();
    const auto copies = Rows(p.db(), "SELECT ID, Type, listOrder FROM Lists WHERE Name = "
                                     "'Season Pitching' ORDER BY ID");
    ASSERT_EQ(copies.size(), 2);
    const qint64 copy = copies[1][0].toLongLong();
    EXPECT_EQ(copies[1][1], copies[0][1]);
    EXPECT_EQ(copies[1][2], copies[0][2]);
    EXPECT_EQ(FieldRows(p.db(), copy), FieldRows(p.db(), source));
    EXPECT_FALSE(FieldRows(p.db(), copy).isEmpty());
    EXPECT_EQ(p.list().ListIndex(), row + 1);
    EXPECT_EQ(r.reportIndex, copy);
    EXPECT_FALSE(p.window.saved);

    // Delete: Cancel changes nothing; Delete removes every selected report with its fields.
    const qint64 lists = Value(p.db(), "SELECT COUNT(*) FROM Lists").toLongLong();
    p.window.saved = true;
    p.list().SetListIndex(0);
    p.list().SetSelected(1, true);
    const qint64 first = p.list().Cell(0, 0).toLongLong(),
                 second = p.list().Cell(1, 0).toLongLong();
    UI().buttons = {kButtonCancel};
    r.DeleteReport();
    EXPECT_EQ(Value(p.db(), "SELECT COUNT(*) FROM Lists").toLongLong(), lists);
    EXPECT_TRUE(p.window.saved);
    EXPECT_EQ(UI().requests.last().text,
              QStringLiteral("Are you sure you want to delete the selected Report(s)?"));
    UI().buttons = {kButtonAction};
    r.DeleteReport();
    EXPECT_EQ(Value(p.db(), "SELECT COUNT(*) FROM Lists").toLongLong(), lists - 2);
    EXPECT_EQ(
        Value(p.db(), "SELECT COUNT(*) FROM ListFields WHERE ListID IN (?, ?)", {first, second}),
        "0");
    EXPECT_FALSE(p.window.saved);

    // Dragging the last report to the top: listOrder runs 0, 1, 2 ... in list order.
    const int n = p.list().ListCount();
    p.list().MoveRow(n - 1, 0);
    r.lbReportsList_DropObject();
    QStringList expected, stored;
    for (int i = 0; i < n; ++i) {
        expected << QString::number(i);
        stored << Value(p.db(), "SELECT listOrder FROM Lists WHERE ID = ?",
                        {p.list().Cell(i, 0).toLongLong()});
    }
    EXPECT_EQ(stored, expected);

    // A failure part way leaves every report's order as it was.
    const auto before = Rows(p.db(), "SELECT ID, listOrder FROM Lists ORDER BY ID");
    Exec(p.db(), QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF listOrder ON Lists WHEN "
                                "NEW.ID = %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                     .arg(p.list().Cell(n - 1, 0)));
    UI().clear();
    p.list().MoveRow(0, n - 1);
    r.lbReportsList_DropObject();
    EXPECT_EQ(UI().messages().size(), 1);
    EXPECT_EQ(Rows(p.db(), "SELECT ID, listOrder FROM Lists ORDER BY ID"), before);
}

TEST(ReportsPageCommands, FieldBoxesAndDragRewriteTheReport)
{
    UI().clear();
    Page p;
    ccReports& r = p.page();
    p.Select(QStringLiteral("Season Batting"));
    const qint64 id = r.reportIndex;
    Listbox& f = *r.lbFields;
    ASSERT_GE(f.ListCount(), 3);

    // One box of a selection of two, and a row outside it, all take the new state.
    f.SetListIndex(0);
    f.SetSelected(1, true);
    f.SetCellCheck(2, 1, false);
    r.lbFields_CellAction(2, 1);
    EXPECT_EQ(Value(p.db(),
                    "SELECT COUNT(*) FROM ListFields WHERE ListID = ? AND Show = 0 AND "
                    "fieldOrder <= 3",
                    {id}),
              "3");
    EXPECT_TRUE(f.Selected(0) && f.Selected(1) && f.Selected(2));
    EXPECT_EQ(r.lbReport->ColumnWidthExpression(0), QStringLiteral("0"));
    r.Fields_CheckAll();
    EXPECT_EQ(Value(p.db(), "SELECT COUNT(*) FROM ListFields WHERE ListID = ? AND Show = 0", {id}),
              "0");
    EXPECT_EQ(f.SelCount(), 0);

    // Dragging the third field to the top rewrites fieldOrder and the SELECT together.
    const QString third = f.Cell(2, 2);
    f.MoveRow(2, 0);
    r.lbFields_DropObject();
    EXPECT_EQ(
        Value(p.db(), "SELECT aliasName FROM ListFields WHERE ListID = ? AND fieldOrder = 1", {id}),
        third);
    const QString select = Value(p.db(), "SELECT sqlSelect FROM Lists WHERE ID = ?", {id});
    EXPECT_TRUE(select.startsWith("SELECT ")) << select.toStdString();
    EXPECT_EQ(r.lbReport->Heading(0), third);

    // A forced failure of the SELECT's write leaves both as they were.
    const auto orders = Rows(p.db(), "SELECT ID, fieldOrder FROM ListFields ORDER BY ID");
    Exec(p.db(), "CREATE TRIGGER refuse BEFORE UPDATE OF sqlSelect ON Lists BEGIN "
                 "SELECT RAISE(ABORT, 'refused'); END");
    UI().clear();
    f.MoveRow(0, 2);
    r.lbFields_DropObject();
    EXPECT_EQ(UI().messages().size(), 1);
    EXPECT_EQ(Rows(p.db(), "SELECT ID, fieldOrder FROM ListFields ORDER BY ID"), orders);
    EXPECT_EQ(Value(p.db(), "SELECT sqlSelect FROM Lists WHERE ID = ?", {id}), select);
    EXPECT_EQ(f.Cell(0, 2), third); // the list shows the stored order again
}

TEST(ReportsPageCommands, PercentageModeSumsToHundredAndSkipsTextReports)
{
    UI().clear();
    Page p;
    ccReports& r = p.page();
    const qint64 notes = p.AddTextReport(QStringLiteral("Notes"), 3, QStringLiteral("Body"));
    // One hidden field: its relative width becomes the percentage form.
    const qint64 batting = p.IdOf(QStringLiteral("Season Batting"));
    Exec(p.db(),
         "UPDATE ListFields SET Show = 0, colWidth = '3*' WHERE ListID = ? AND "
         "fieldOrder = 2",
         {batting});
    p.Select(QStringLiteral("Box Score Batting"));
    const int selected = p.list().ListIndex();
    p.window.saved = true;
    UI().buttons = {kButtonAction}; // "Percentage (%)"
    r.ChangeColumnWidthMode(true);
    EXPECT_EQ(UI().requests.last().buttons,
              QStringList({"Percentage (%)", "Don't Change", "Relative (*)"}));
    EXPECT_EQ(DatabaseGlobals::GetVariable(p.db(), "Report Column Widths Mode", ""), "Percentage");
    for (const QStringList& report :
         Rows(p.db(), "SELECT ID, Name FROM Lists WHERE Type > -1 AND Type NOT IN (3, 4)")) {
        double sum = 0;
        for (const QStringList& w : Rows(p.db(),
                                         "SELECT colWidth, Show FROM ListFields WHERE "
                                         "ListID = ?",
                                         {report[0].toLongLong()})) {
            EXPECT_TRUE(w[0].endsWith('%')) << report[1].toStdString() << " " << w[0].toStdString();
            if (w[1] != "0")
                sum += w[0].chopped(1).toDouble();
        }
        EXPECT_NEAR(sum, 100.0, 0.01) << report[1].toStdString();
    }
    EXPECT_EQ(Value(p.db(), "SELECT colWidth FROM ListFields WHERE ListID = ? AND fieldOrder = 2",
                    {batting}),
              "15%");
    EXPECT_EQ(Value(p.db(), "SELECT COUNT(*) FROM ListFields WHERE ListID = ?", {notes}), "0");
    EXPECT_EQ(p.list().ListIndex(), selected);
    EXPECT_FALSE(p.window.saved);

    // "Don't Change" changes nothing; the selected-report form with no selection neither.
    p.window.saved = true;
    UI().buttons = {kButtonCancel};
    r.ChangeColumnWidthMode(false);
    r.lbReportsList->SetListIndex(-1);
    r.ChangeReportModes(QStringLiteral("Relative"), false);
    EXPECT_EQ(DatabaseGlobals::GetVariable(p.db(), "Report Column Widths Mode", ""), "Percentage");
    EXPECT_TRUE(p.window.saved);
}

TEST(ReportsPageCommands, MenuItemsEnableAsTheSelectionSays)
{
    UI().clear();
    Page p;
    ccReports& r = p.page();
    p.AddTextReport(QStringLiteral("Notes"), 3, QStringLiteral("Body"));
    const QStringList always{"FilePageSetup",
                             "ReportsRestoreDefaultReports",
                             "ReportsImport",
                             "ReportsGotoReports",
                             "ReportsRestoreTemplates",
                             "ReportsAddDefaultReport",
                             "ReportsAutoFitColumnWidths",
                             "ChangeColumnWidthModeAll",
                             "FilePrint",
                             "WebReportsCreateAll",
                             "WebReportsModifyStyles",
                             "ReportsEditTemplates"};
    const QStringList withReport{"ReportsDeleteReport", "ReportsDuplicateReport",
                                 "ReportsExport",       "FieldsCheckAll",
                                 "FieldsUncheckAll",    "FieldsToggleSelected",
                                 "ReportsSaveAs",       "ChangeColumnWidthModeSelected",
                                 "WebReportsPreview"};
    // Their commands come with the report editor.
    const QStringList later{"ReportsAddReport", "ReportsEditReport"};
    struct Case {
        const char* report; // none: no selection
    };
    for (const Case& c : {Case{nullptr}, Case{"Season Batting"}, Case{"Notes"}}) {
        if (c.report)
            p.Select(QString::fromLatin1(c.report));
        else
            r.lbReportsList->SetListIndex(-1);
        SCOPED_TRACE(c.report ? c.report : "none");
        for (const QString& item : always)
            EXPECT_TRUE(r.MenuItemEnabled(item)) << item.toStdString();
        for (const QString& item : withReport)
            EXPECT_EQ(r.MenuItemEnabled(item), c.report != nullptr) << item.toStdString();
        for (const QString& item : later)
            EXPECT_FALSE(r.MenuItemEnabled(item)) << item.toStdString();
    }
    QStringList all = always + withReport + later;
    all.sort();
    QStringList items = ccReports::MenuItems();
    items.sort();
    EXPECT_EQ(items, all);

    // Once the window gives the report editor, its commands open it.
    QList<std::pair<qint64, int>> opened;
    r.EditReport = [&](qint64 id, int field) { opened.append({id, field}); };
    p.Select(QStringLiteral("Season Batting"));
    EXPECT_TRUE(r.MenuItemEnabled("ReportsEditReport") && r.MenuItemEnabled("ReportsAddReport"));
    EXPECT_TRUE(r.HandleMenuItem("ReportsEditReport"));
    r.lbReportsList_DoubleClick();
    EXPECT_EQ(opened, (QList<std::pair<qint64, int>>{{r.reportIndex, -1}, {r.reportIndex, -1}}));

    // The action menu's commands that need a report say so when none is selected.
    UI().clear();
    r.lbReportsList->SetListIndex(-1);
    const qint64 lists = Value(p.db(), "SELECT COUNT(*) FROM Lists").toLongLong();
    r.bbReportActions_Action(1);
    r.bbReportActions_Action(3);
    r.bbReportActions_Action(-1);
    EXPECT_EQ(UI().messages(),
              QStringList(2, "A report must be slected before calling this action."));
    EXPECT_EQ(Value(p.db(), "SELECT COUNT(*) FROM Lists").toLongLong(), lists);
    r.bbReportActions_Action(2); // Import... asks for its file all the same
    EXPECT_EQ(UI().requests.last().kind, QStringLiteral("Open"));
}

TEST(ReportsPageCommands, DraggedWidthsAreStoredWhenTheReportIsLeft)
{
    UI().clear();
    Page p;
    ccReports& r = p.page();
    p.Select(QStringLiteral("Season Batting"));
    const qint64 id = r.reportIndex;
    // A press in the rows is no drag of a border; one in the heading row may be.
    r.lbReport_MouseDown(10, 17);
    EXPECT_FALSE(r.colWidthsChanged);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(r.lbReport->horizontalHeader()->viewport(), &press);
    EXPECT_TRUE(r.colWidthsChanged);
    r.lbReport->SetColumnWidthExpression(0, QStringLiteral("7*"));
    p.Select(QStringLiteral("Season Pitching"));
    EXPECT_FALSE(r.colWidthsChanged);
    EXPECT_EQ(
        Value(p.db(), "SELECT colWidth FROM ListFields WHERE ListID = ? ORDER BY fieldOrder", {id}),
        "7*");
}

TEST(ReportsPageCommands, ContextMenusShowTheCommandsThatNeedASelectionDisabled)
{
    UI().clear();
    Page p;
    // The editor is not attached here, so Edit stays off even with a report selected.
    auto menuOn = [](Listbox& list, int choice) {
        UI().menuChoices.push_back(choice);
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                                list.viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(list.viewport(), &click);
        return UI().requests.isEmpty() ? ScriptedUIServices::Request{} : UI().requests.last();
    };
    p.list().SetListIndex(-1);
    ScriptedUIServices::Request menu = menuOn(p.list(), -1);
    ASSERT_EQ(menu.kind, "Menu");
    EXPECT_EQ(menu.buttons, (QStringList{"Edit Report...", "Duplicate Report", "Delete Report...",
                                         "-", "Import...", "Export..."}));
    EXPECT_EQ(menu.enabled, (QList<bool>{false, false, false, true, true, true}));

    const int before = p.list().ListCount();
    p.Select(p.Names().value(0));
    menu = menuOn(p.list(), 1); // Duplicate Report
    EXPECT_EQ(menu.enabled, (QList<bool>{false, true, true, true, true, true}));
    EXPECT_EQ(p.list().ListCount(), before + 1);

    // The fields' commands act on the selected fields.
    Listbox& fields = *p.page().lbFields;
    fields.SetListIndex(-1);
    menu = menuOn(fields, -1);
    EXPECT_EQ(menu.enabled, (QList<bool>{false, false, false}));
    fields.SetListIndex(0);
    menu = menuOn(fields, -1);
    EXPECT_EQ(menu.enabled, (QList<bool>{true, true, true}));
}
