// The splitters, the layout of the four lists and the text fields' menu.
#include "EditorFixture.h"

#include "controls/AutoButton.h"
#include "panels/editor/FormulaField2.h"
#include "platform/Listbox.h"
#include "splitter/SmartSplitter.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Drags a bar by a distance, the mouse moving in two steps as a hand does; the points are
// the mouse's places on the screen, wherever the bar has gone meanwhile.
void Drag(QWidget* bar, QPoint by)
{
    const QPoint start = bar->mapToGlobal(QPoint(bar->width() / 2, bar->height() / 2));
    QTest::mousePress(bar, Qt::LeftButton, {}, bar->mapFromGlobal(start));
    QTest::mouseMove(bar, bar->mapFromGlobal(start + by / 2));
    QTest::mouseMove(bar, bar->mapFromGlobal(start + by));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->mapFromGlobal(start + by));
}

QList<QRect> ListPlaces(ccAddReport* page)
{
    QList<QRect> r;
    for (Listbox* lb : {page->lbFavorites, page->lbPlayers, page->lbGames, page->lbStats})
        r << QRect(lb->x(), lb->y(), lb->width(), 0);
    return r;
}

} // namespace

TEST_F(EditorTest, TheListsShareTheGroupBoxWidth)
{
    page->ResizeListboxes();
    EXPECT_EQ(ListPlaces(page),
              (QList<QRect>{
                  {260, 217, 145, 0}, {420, 217, 145, 0}, {575, 217, 145, 0}, {730, 217, 145, 0}}));
    page->gbFields->setGeometry(260, 5, 600, 187);
    page->ResizeListboxes();
    EXPECT_EQ(page->lbStats->width(), 141);
    EXPECT_EQ(page->lbStats->geometry().right() + 1, page->gbFields->geometry().right());
    EXPECT_EQ(page->stListLabel(2)->geometry(), QRect(page->lbGames->x(), 199, 141, 20));
    page->gbFields->setGeometry(260, 5, 618, 187);
    page->ResizeListboxes();
    EXPECT_EQ(page->lbStats->width(), 145);
    page->gbFields->setGeometry(260, 5, 20, 187);
    page->ResizeListboxes();
    EXPECT_EQ(page->lbStats->width(), 0);
}

TEST_F(EditorTest, DraggingTheVerticalBarMovesTheColumnsAndResizesTheLists)
{
    const auto place = [](QWidget* c) { return c->geometry(); };
    const QRect name = place(page->efReportName), chooser = place(page->pmEditReports),
                save = place(page->cSave), cancel = place(page->cCancel),
                group = place(page->cbGroupWithNext), box = place(page->gbFields),
                fields = place(page->lbReportFields), addons = place(page->efSqlAddons),
                typeLabel = place(page->StaticText1(6)), type = place(page->puReportType),
                totals = place(page->cbTotals), add = place(page->cAddField),
                status = place(page->reportStatus), formula = place(page->efFormula),
                test = place(page->bTest);

    Drag(page->ssEditReportVert, QPoint(40, 0));
    EXPECT_EQ(page->ssEditReportVert->x(), 285);
    EXPECT_EQ(place(page->efReportName), name);
    EXPECT_EQ(place(page->pmEditReports), chooser.translated(40, 0));
    EXPECT_EQ(place(page->cSave), save.translated(40, 0));
    EXPECT_EQ(place(page->cCancel), cancel.translated(40, 0));
    EXPECT_EQ(place(page->cbGroupWithNext), group.translated(40, 0));
    EXPECT_EQ(place(page->gbFields), box.adjusted(40, 0, 0, 0));
    EXPECT_EQ(place(page->lbReportFields), fields.adjusted(0, 0, 40, 0));
    EXPECT_EQ(place(page->efSqlAddons), addons.adjusted(0, 0, 40, 0));
    for (const auto& [now, was] : {std::pair{place(page->StaticText1(6)), typeLabel},
                                   {place(page->puReportType), type},
                                   {place(page->cbTotals), totals},
                                   {place(page->cAddField), add},
                                   {place(page->reportStatus), status}})
        EXPECT_EQ(now, was);
    // Inside the group box: the formula narrows, the right-locked buttons keep their place.
    EXPECT_EQ(place(page->efFormula), formula.adjusted(0, 0, -40, 0));
    EXPECT_EQ(place(page->bTest), test.translated(-40, 0));
    EXPECT_EQ(ListPlaces(page),
              (QList<QRect>{
                  {300, 217, 135, 0}, {450, 217, 135, 0}, {595, 217, 135, 0}, {740, 217, 135, 0}}));
    EXPECT_EQ(page->stListLabel(0)->geometry(), QRect(300, 199, 135, 20));

    // A later resize of the page keeps the bar's layout.
    page->resize(1000, 600);
    EXPECT_EQ(page->gbFields->x(), 300);
    EXPECT_EQ(page->gbFields->width(), 675);
    EXPECT_EQ(page->lbStats->width(), (675 - 35) / 4);
    EXPECT_EQ(page->lbStats->height(), 235 + 101);
}

TEST_F(EditorTest, DraggingTheHorizontalBarSharesTheLeftColumn)
{
    const QRect label = page->stAddon->geometry(), addons = page->efSqlAddons->geometry(),
                fields = page->lbReportFields->geometry();
    Drag(page->ssAddReport2, QPoint(0, 30));
    EXPECT_EQ(page->stAddon->geometry(), label.adjusted(0, 0, 0, 30));
    EXPECT_EQ(page->efSqlAddons->geometry(), addons);
    EXPECT_EQ(page->lbReportFields->geometry(), fields.adjusted(0, 30, 0, 0));
    Drag(page->ssAddReport2, QPoint(0, -40));
    EXPECT_FALSE(page->efSqlAddons->isVisible()); // covered by the bar
    Drag(page->ssAddReport2, QPoint(0, 10));
    EXPECT_TRUE(page->efSqlAddons->isVisible());
}

TEST_F(EditorTest, TextFieldMenuOffersEditItemsAndAFindItemThatStaysOff)
{
    page->EditReport(ReportID(QStringLiteral("Season Batting")), 0);
    page->efFormula->selectAll();
    QTextCursor c = page->efFormula->textCursor();
    c.setPosition(2);
    c.setPosition(4, QTextCursor::KeepAnchor);
    page->efFormula->setTextCursor(c);
    const QString selected = c.selectedText();
    ui().menuChoices.push_back(7);
    page->ShowTextFieldMenu(page->efFormula);
    ASSERT_EQ(ui().requests.size(), 1);
    EXPECT_EQ(ui().requests[0].buttons,
              (QStringList{"Cut", "Copy", "Paste", "Clear", "-", "Select All", "-",
                           "Find \"" + selected + "\""}));
    EXPECT_EQ(ui().requests[0].enabled.last(), false);
    EXPECT_TRUE(page->Editing()); // the disabled Find item did nothing

    QStringList empty;
    page->FindContextMenuBuild(empty, QString());
    EXPECT_EQ(empty.last(), QStringLiteral("Find..."));

    // Copy and Clear act on the field and leave the editor open.
    ui().menuChoices.push_back(1);
    page->ShowTextFieldMenu(page->efFormula);
    EXPECT_EQ(QApplication::clipboard()->text(), selected);
    ui().menuChoices.push_back(3);
    const QString before = page->efFormula->toPlainText();
    page->ShowTextFieldMenu(page->efFormula);
    EXPECT_EQ(page->efFormula->toPlainText(), QString(before).remove(2, 2));
    EXPECT_EQ(page->field->colExpression, page->efFormula->toPlainText());
    EXPECT_TRUE(page->Editing());
}

TEST_F(EditorTest, FindItemLeavesTheEditorWhenTheWindowHasAFindPage)
{
    page->parts.findText = [this](const QString& text, int table) {
        finds << qMakePair(text, table);
    };
    page->EditReport(ReportID(QStringLiteral("Season Batting")), -1);
    page->FindContextMenuAction(QStringLiteral("Find \"s.Hits \"x\"\""));
    EXPECT_FALSE(page->Editing());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("s.Hits \"x\""));
    ASSERT_EQ(finds.size(), 1);
    EXPECT_EQ(finds[0], qMakePair(QStringLiteral("s.Hits \"x\""), 0));

    // "Find..." shows the page and leaves the clipboard as it was; unsaved edits are asked for.
    page->EditReport(ReportID(QStringLiteral("Season Batting")), -1);
    page->efReportName->setText(QStringLiteral("Edited"));
    ui().buttons.push_back(kButtonCancel);
    page->FindContextMenuAction(QStringLiteral("Find..."));
    EXPECT_TRUE(page->Editing());
    EXPECT_EQ(finds.size(), 1);
    ui().buttons.push_back(kButtonAction);
    page->FindContextMenuAction(QStringLiteral("Find..."));
    EXPECT_FALSE(page->Editing());
    EXPECT_EQ(finds.last(), qMakePair(QString(), 0));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("s.Hits \"x\""));
    EXPECT_EQ(ReportID(QStringLiteral("Edited")) > 0, true);
}
