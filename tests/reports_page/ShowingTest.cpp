#include "PageFixture.h"

#include "controls/AutoButton.h"
#include "panels/reports/ChooserOrder.h"
#include "panels/reports/DBpopupClass.h"
#include "panels/reports/VQPrintTextArea.h"
#include "reports/model/ReportListboxClass.h"
#include "splitter/SmartSplitter.h"

#include <QLabel>
#include <QPushButton>

using namespace PageFixture;

namespace {

QStringList Headings(const Listbox& lb)
{
    QStringList out;
    for (int c = 0; c < lb.ColumnCount(); ++c)
        out << lb.Heading(c);
    return out;
}

} // namespace

TEST(ReportsPage, ListsReportsInOrderAndShowsEachTypeInItsPlace)
{
    UI().clear();
    Page p;
    p.AddTextReport(QStringLiteral("Notes"), 3, QStringLiteral("Coach's notes\nline two"));
    p.AddTextReport(QStringLiteral("Team Site"), 4, QStringLiteral("https://example.org\nmore"));
    // Two reports of one place keep the order in which they were added.
    Exec(p.db(), "UPDATE Lists SET listOrder = 0 WHERE Name IN ('Box Score Pitching', 'Notes')");
    p.page().LoadReportList();
    EXPECT_EQ(p.Names().mid(0, 3), QStringList({"Box Score Pitching", "Notes", "Season Batting"}));
    EXPECT_EQ(p.list().ListIndex(), -1);

    ccReports& r = p.page();
    p.Select(QStringLiteral("Season Batting"));
    EXPECT_FALSE(r.lbReport->isHidden());
    EXPECT_TRUE(r.efReport->isHidden());
    EXPECT_TRUE(r.dbmenu->isHidden());
    EXPECT_EQ(r.stReportName->text(), QStringLiteral("Season Batting"));
    EXPECT_EQ(r.lbReport->ListCount(), 5); // four players and the totals row
    EXPECT_GT(r.lbFields->ListCount(), 3);
    EXPECT_TRUE(r.lbFields->isEnabled());
    EXPECT_TRUE(r.cRemoveReport->isEnabled());
    EXPECT_TRUE(r.bPrint->isEnabled() && r.bSaveAs->isEnabled());

    p.Select(QStringLiteral("Box Score Batting"));
    EXPECT_FALSE(r.dbmenu->isHidden());
    EXPECT_EQ(r.dbmenu->count(), 5);
    EXPECT_EQ(r.dbmenu->currentText(), QStringLiteral("Opp1 (W, 1-0)"));
    EXPECT_EQ(r.GetReportType(), 2);
    EXPECT_EQ(r.GetReportName(), QStringLiteral("Box Score Batting1"));

    p.Select(QStringLiteral("Notes"));
    EXPECT_TRUE(r.lbReport->isHidden());
    EXPECT_TRUE(r.dbmenu->isHidden());
    EXPECT_FALSE(r.efReport->isHidden());
    EXPECT_EQ(r.efReport->toPlainText(), QStringLiteral("Coach's notes\nline two"));
    EXPECT_EQ(r.lbFields->ListCount(), 0);
    EXPECT_FALSE(r.lbFields->isEnabled());
    // The name of a plain report never takes an entry of the chooser left from before.
    EXPECT_EQ(r.GetReportName(), QStringLiteral("Notes"));
    // Showing a text report is no edit of it.
    EXPECT_TRUE(p.window.saved);
    EXPECT_EQ(p.window.setSavedCalls, 0);
    r.efReport->setPlainText(QStringLiteral("Edited"));
    EXPECT_EQ(Value(p.db(), "SELECT sqlSelect FROM Lists WHERE Name = 'Notes'"), "Edited");
    EXPECT_FALSE(p.window.saved);

    p.Select(QStringLiteral("Team Site"));
    EXPECT_FALSE(r.efReport->isHidden());
    EXPECT_EQ(r.efReport->toPlainText(), QStringLiteral("https://example.org\nmore"));

    r.lbReportsList->SetListIndex(-1);
    EXPECT_EQ(r.reportIndex, -1);
    EXPECT_EQ(r.stReportName->text(), QStringLiteral("Select a Report"));
    EXPECT_TRUE(r.lbReport->isHidden() && r.efReport->isHidden() && r.dbmenu->isHidden());
    EXPECT_EQ(Headings(*r.lbReport), QStringList({" "}));
    EXPECT_FALSE(r.cRemoveReport->isEnabled());
    EXPECT_FALSE(r.bPrint->isEnabled() || r.bSaveAs->isEnabled() || r.bPreview->isEnabled());
    EXPECT_EQ(r.GetReportType(), 0);
    EXPECT_EQ(r.GetReportName(), QString());
    EXPECT_TRUE(UI().messages().isEmpty()) << UI().messages().join('|').toStdString();
}

TEST(ReportsPage, ChooserChoiceAndSplittersSurviveSaveAndReopen)
{
    UI().clear();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Team.qrv"));
    int vert = 0, horz = 0;
    {
        Page p;
        ccReports& r = p.page();
        p.Select(QStringLiteral("Box Score Batting"));
        ASSERT_TRUE(p.window.saved);
        r.dbmenu->setCurrentIndex(3); // the user chooses the fourth game
        EXPECT_EQ(Value(p.db(), "SELECT Type FROM Lists WHERE Name = 'Box Score Batting'"), "2:3");
        EXPECT_FALSE(p.window.saved);
        EXPECT_EQ(r.GetReportName(), QStringLiteral("Box Score Batting4"));
        r.ssReportsVert->setPosition(300);
        r.ssReportsHorz->setPosition(200);
        vert = r.ssReportsVert->position();
        horz = r.ssReportsHorz->position();
        EXPECT_EQ(vert, 300);
        EXPECT_EQ(horz, 200);
        // The report view and the text area narrowed with the bar, the chooser kept its width.
        EXPECT_EQ(r.lbReport->x(), 311);
        EXPECT_EQ(r.dbmenu->width(), 175);
        p.Save(file);
    }
    Page reopened(file);
    ccReports& r = reopened.page();
    EXPECT_EQ(r.ssReportsVert->position(), vert);
    EXPECT_EQ(r.ssReportsHorz->position(), horz);
    EXPECT_EQ(r.efReport->geometry(), r.lbReport->geometry());
    reopened.Select(QStringLiteral("Box Score Batting"));
    EXPECT_EQ(r.dbmenu->ListIndex(), 3);
    EXPECT_EQ(r.dbmenu->currentText(), QStringLiteral("Opp4 (W, 4-0)"));
    // Opening the report on its remembered game changes nothing of the file.
    EXPECT_TRUE(reopened.window.saved);
    EXPECT_TRUE(UI().messages().isEmpty()) << UI().messages().join('|').toStdString();
}

TEST(ReportsPage, ChooserFilterThatFailsIsResetAndFragmentsCannotWrite)
{
    UI().clear();
    Page p;
    ccReports& r = p.page();
    DatabaseGlobals::SetVariable(p.db(), QStringLiteral("PopupMenu Player Where Clause"),
                                 QStringLiteral("WHERE p.Nope = '1'"));
    p.Select(QStringLiteral("Player Game Log"));
    ASSERT_EQ(UI().messages().size(), 1);
    const QString message = UI().messages().first();
    EXPECT_TRUE(message.startsWith("Incorrect WHERE clause identified under preferences (Report "
                                   "Popup Menu Options, Filter). The 'Players' filter preference "
                                   "has now been set to 'None'. \r\rTable: Players p , "))
        << message.toStdString();
    EXPECT_TRUE(message.contains("Nope"));
    EXPECT_EQ(r.dbmenu->count(), 4);
    EXPECT_EQ(r.dbmenu->itemText(0), QStringLiteral("Adams, P1"));
    EXPECT_EQ(DatabaseGlobals::GetVariable(p.db(), "PopupMenu Player Where Clause", "x"), "");
    EXPECT_FALSE(p.window.saved);

    // The stored fragments run as one read-only statement: nothing they hold can change data.
    UI().clear();
    r.lbReportsList->SetListIndex(-1);
    DatabaseGlobals::SetVariable(p.db(), QStringLiteral("PopupMenu Games Where Clause"),
                                 QStringLiteral("WHERE 1; DELETE FROM Games"));
    p.Select(QStringLiteral("Box Score Batting"));
    EXPECT_EQ(UI().messages().size(), 1);
    EXPECT_EQ(Value(p.db(), "SELECT COUNT(*) FROM Games"), "5");
    EXPECT_EQ(r.dbmenu->count(), 5);

    // With a working filter only its players are listed.
    UI().clear();
    r.lbReportsList->SetListIndex(-1);
    DatabaseGlobals::SetVariable(p.db(), QStringLiteral("PopupMenu Player Where Clause"),
                                 QStringLiteral("WHERE p.Last > 'B'"));
    p.Select(QStringLiteral("Player Game Log"));
    EXPECT_EQ(r.dbmenu->count(), 3);
    EXPECT_TRUE(UI().messages().isEmpty());
}

TEST(ReportsPage, ReportIsSelectedFollowsShowBoxesAndGrouping)
{
    UI().clear();
    Page p;
    ccReports& r = p.page();
    Listbox& l = p.list();
    // Rows: 0 checked, grouped with 1; 1 checked; 2 unchecked; 3 checked.
    for (int row = 0; row < l.ListCount(); ++row) {
        l.SetCellCheck(row, 1, row != 2);
        l.SetCell(row, 4, row == 0 ? "1" : "0");
    }
    struct Case {
        int row;
        bool selected;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, false}, Case{3, true}})
        EXPECT_EQ(r.ReportIsSelected(c.row), c.selected) << c.row;
}

TEST(ReportsPage, ChooserOrderTermsAreReadAsTheEngineReadsThem)
{
    const struct {
        const char* order;
        const char* terms; // expression, then "+" ascending or "-" descending; "|" between
    } cases[] = {
        {"p.Last ASC, p.First ASC", "p.Last+|p.First+"},
        {"GameNo", "GameNo+"},
        {"p.Last DESC, p.First desc", "p.Last-|p.First-"},
        {"lower(p.Last || ', ' || p.First) DESC", "lower(p.Last || ', ' || p.First)-"},
        {"Opponent COLLATE NOCASE DESC, GameNo", "Opponent-|GameNo+"},
        {"\"Last, Name\" ASC", "\"Last, Name\"+"},
        {"GameDate DESC NULLS LAST", "GameDate-"},
        {"Descriptor", "Descriptor+"},
        {"p.Last,", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        QStringList terms;
        for (const ChooserOrder::Term& t : ChooserOrder::Terms(QString::fromLatin1(c.order)))
            terms << t.expression + (t.descending ? "-" : "+");
        EXPECT_EQ(terms.join('|'), QString::fromLatin1(c.terms)) << c.order;
    }
}
