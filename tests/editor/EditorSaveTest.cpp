// Saving reports: validation, the stored rows, failures and the reports list afterwards.
#include "EditorFixture.h"

#include "controls/AutoButton.h"
#include "panels/editor/FormulaField2.h"
#include "panels/editor/numbersLetters.h"
#include "platform/Listbox.h"
#include "platform/RecordSet.h"
#include "reports/model/ListClass.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TEST_F(EditorTest, AReportBuiltFromFavouritesPickersAndDivideSavesLastAndRuns)
{
    page->EditReport(-1, -1);
    page->efReportName->setText(QStringLiteral("Batting Averages"));
    page->efSqlAddons->setPlainText(QStringLiteral("GROUP BY s.PlayerID"));

    page->AddField();
    PickColumn(page->lbPlayers, QStringLiteral("Last"));
    page->efFieldName->setText(QStringLiteral("Player"));
    page->cbFormat->setCurrentIndex(0);
    page->bTest->click();
    EXPECT_EQ(page->fieldStatus->text(), QStringLiteral("Syntax is Valid (Adams)"));

    AddFavourite(QStringLiteral("Batting Average"));
    page->bTest->click();
    EXPECT_EQ(page->fieldStatus->text(), QStringLiteral("Syntax is Valid (0.307692307692308)"));

    page->AddField();
    page->bResult(3)->click();
    PickColumn(page->lbStats, QStringLiteral("Single"));
    page->efFormula->SetCaretPosition(int(page->efFormula->toPlainText().size()));
    page->bResult(5)->click();
    page->bResult(3)->click();
    PickColumn(page->lbStats, QStringLiteral("Plate"));
    page->efFieldName->setText(QStringLiteral("Singles per PA"));
    page->cbFormat->setEditText(QStringLiteral("#0.000"));
    page->bTest->click();
    EXPECT_TRUE(page->fieldStatus->text().startsWith(QStringLiteral("Syntax is Valid (")));
    EXPECT_EQ(page->fieldStatus->palette().color(QPalette::WindowText), QColor(0, 128, 0));

    const qint64 id = page->report->ID;
    page->SaveReportAndReturn();
    ASSERT_FALSE(page->Editing()) << page->reportStatus->text().toStdString();
    EXPECT_EQ(shownPage, 2);
    EXPECT_FALSE(win.saved);

    // Last in the reports list, with its fields in their order.
    const auto reports =
        Rows(db(), "SELECT ID, Name FROM Lists WHERE Type > -1 ORDER BY listOrder");
    EXPECT_EQ(reports.last(), (QStringList{QString::number(id), "Batting Averages"}));
    EXPECT_EQ(reportsList->Cell(reportsList->ListCount() - 1, 1),
              QStringLiteral("Batting Averages"));
    EXPECT_EQ(reportsList->ListIndex(), 2);
    EXPECT_EQ(Rows(db(),
                   "SELECT aliasName, fieldOrder, Format FROM ListFields WHERE ListID = ? "
                   "ORDER BY fieldOrder",
                   {id}),
              (QList<QStringList>{
                  {"Player", "1", ""}, {"AVG", "2", "#.000"}, {"Singles per PA", "3", "#0.000"}}));

    // It runs, with the right numbers: 3 hits in 8 at bats, 1 in 5.
    const QString select = Value(db(), "SELECT sqlSelect FROM Lists WHERE ID = ?", {id});
    const auto rows = Rows(db(), select);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].mid(0, 2), (QStringList{"Adams", "0.375"}));
    EXPECT_EQ(rows[1].mid(0, 2), (QStringList{"Baker", "0.2"}));
    EXPECT_EQ(rows[0][2], QStringLiteral("0.25"));

    ListClass stored;
    ASSERT_TRUE(stored.CreateFromDatabase(db(), id));
    EXPECT_EQ(stored.sqlAddOns, QStringLiteral("GROUP BY s.PlayerID"));
}

TEST_F(EditorTest, SavingTwiceLeavesOneReportRowAndOneRowPerField)
{
    const qint64 id = ReportID(QStringLiteral("Season Batting"));
    page->EditReport(id, -1);
    page->efReportName->setText(QStringLiteral("Batting"));
    page->cSave_Action();
    EXPECT_FALSE(page->cSave->isEnabled());
    EXPECT_TRUE(page->reportStatus->text().isEmpty());
    page->cbGroupWithNext->setChecked(true);
    page->cSave_Action();
    EXPECT_EQ(Value(db(), "SELECT count(*) FROM Lists WHERE ID = ?", {id}), "1");
    EXPECT_EQ(Value(db(), "SELECT count(*) FROM Lists WHERE Name = 'Batting' AND Type > -1"), "1");
    EXPECT_EQ(Value(db(), "SELECT count(*) FROM ListFields WHERE ListID = ?", {id}), "17");
    EXPECT_EQ(Value(db(), "SELECT groupWithNext FROM Lists WHERE ID = ?", {id}), "1");
    // The chooser is filled again, shows the new name and stays on the report.
    EXPECT_EQ(page->pmEditReports->currentText(), QStringLiteral("Batting"));
    EXPECT_EQ(page->pmEditReports->currentIndex(), page->currentSelection);
    // Saving does not mark the file changed; leaving does.
    EXPECT_TRUE(win.saved);
}

TEST_F(EditorTest, RefusedSavesWriteNothing)
{
    const QString before = Value(db(), "SELECT group_concat(Name || sqlSelect) FROM Lists");
    const QString fields = Value(db(), "SELECT group_concat(ID || colExpression) FROM ListFields");
    const qint64 id = ReportID(QStringLiteral("Season Batting"));
    page->EditReport(id, -1);

    page->efReportName->setText(QString());
    page->cSave_Action();
    EXPECT_EQ(page->reportStatus->text(), QStringLiteral("Report Name is required"));
    EXPECT_TRUE(page->cSave->isEnabled());

    page->efReportName->setText(QStringLiteral("Batting"));
    page->lbReportFields->SetListIndex(3);
    page->efFormula->setPlainText(QStringLiteral("s.NoSuchColumn"));
    page->cSave_Action();
    EXPECT_EQ(
        page->reportStatus->text(),
        QStringLiteral("One or more fields do not have correct syntax in the 'Result' field."));

    page->efFormula->setPlainText(QStringLiteral("sum(s.Runs)"));
    page->efSqlAddons->setPlainText(QStringLiteral("GROUP BY nothing_here"));
    page->cSave_Action();
    EXPECT_TRUE(page->reportStatus->text().startsWith(QStringLiteral("; Error: 1 - ")))
        << page->reportStatus->text().toStdString();

    page->CleanUp(); // Go Back: the edits are dropped
    page->EditReport(-1, -1);
    page->SaveReportAndReturn();
    EXPECT_EQ(page->reportStatus->text(), QStringLiteral("Report must have at least one field"));
    EXPECT_EQ(Value(db(), "SELECT group_concat(Name || sqlSelect) FROM Lists"), before);
    EXPECT_EQ(Value(db(), "SELECT group_concat(ID || colExpression) FROM ListFields"), fields);
}

TEST_F(EditorTest, ASaveForcedToFailKeepsTheOldReportWhole)
{
    const qint64 id = ReportID(QStringLiteral("Season Batting"));
    const auto before = Rows(db(), "SELECT * FROM Lists WHERE ID = ?", {id});
    const auto fieldsBefore =
        Rows(db(), "SELECT * FROM ListFields WHERE ListID = ? ORDER BY ID", {id});
    ASSERT_TRUE(db().SQLExecute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON ListFields WHEN NEW.aliasName = 'Boom' "
        "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")));

    page->EditReport(id, -1);
    page->efReportName->setText(QStringLiteral("Renamed"));
    page->AddField();
    page->efFormula->setPlainText(QStringLiteral("sum(s.Runs)"));
    page->efFieldName->setText(QStringLiteral("Boom"));
    ui().clear();
    EXPECT_FALSE(page->SaveReport(true));
    EXPECT_FALSE(ui().messages().isEmpty()); // the database's error was shown
    EXPECT_FALSE(page->reportStatus->text().isEmpty());
    EXPECT_EQ(Rows(db(), "SELECT * FROM Lists WHERE ID = ?", {id}), before);
    EXPECT_EQ(Rows(db(), "SELECT * FROM ListFields WHERE ListID = ? ORDER BY ID", {id}),
              fieldsBefore);
    EXPECT_FALSE(db().InTransaction());

    // The edits stay, and Save && Return stays in the editor.
    page->cSave_Action();
    EXPECT_TRUE(page->cSave->isEnabled());
    EXPECT_EQ(page->report->Name, QStringLiteral("Renamed"));
    page->SaveReportAndReturn();
    EXPECT_TRUE(page->Editing());

    // Once the cause is gone the same edits save.
    page->efFieldName->setText(QStringLiteral("Runs"));
    page->SaveReportAndReturn();
    EXPECT_FALSE(page->Editing());
    EXPECT_EQ(Value(db(), "SELECT Name FROM Lists WHERE ID = ?", {id}), QStringLiteral("Renamed"));
    EXPECT_EQ(Value(db(), "SELECT count(*) FROM ListFields WHERE ListID = ?", {id}), "18");
}

TEST_F(EditorTest, TextAndLinkReportsGetTheirDefaultBodies)
{
    page->EditReport(-1, -1);
    page->efReportName->setText(QStringLiteral("Notes"));
    page->puReportType->setCurrentIndex(3);
    ASSERT_TRUE(page->SaveReport(true));
    const QString body = Value(db(), "SELECT sqlSelect FROM Lists WHERE Name = 'Notes'");
    EXPECT_EQ(body.size(), 206);
    EXPECT_TRUE(body.startsWith(QStringLiteral("{ Type or paste the custom report contents")));
    EXPECT_TRUE(body.endsWith(QStringLiteral("}\r")));
    EXPECT_EQ(Value(db(), "SELECT Type FROM Lists WHERE Name = 'Notes'"), "3");

    // An edited body is kept as it stands.
    const qint64 notes = ReportID(QStringLiteral("Notes"));
    ASSERT_TRUE(db().SQLExecute(QStringLiteral("UPDATE Lists SET sqlSelect = 'Mine' WHERE ID = ?"),
                                {notes}));
    page->CleanUp();
    page->EditReport(notes, -1);
    page->efReportName->setText(QStringLiteral("My Notes"));
    ASSERT_TRUE(page->SaveReport(true));
    EXPECT_EQ(Value(db(), "SELECT sqlSelect FROM Lists WHERE ID = ?", {notes}), "Mine");

    page->CleanUp();
    page->EditReport(-1, -1);
    page->efReportName->setText(QStringLiteral("Team Site"));
    page->puReportType->setCurrentIndex(4);
    ASSERT_TRUE(page->SaveReport(true));
    const QStringList link =
        Value(db(), "SELECT sqlSelect FROM Lists WHERE Name = 'Team Site'").split('\r');
    ASSERT_EQ(link.size(), 5);
    EXPECT_TRUE(link[0].startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(link[1].isEmpty());
    EXPECT_TRUE(link[4].endsWith(link[0] + QLatin1Char(')')));
}

TEST_F(EditorTest, SavedOrderFollowsTheRowsAndRowsKeepTheirFields)
{
    page->EditReport(-1, -1);
    page->efReportName->setText(QStringLiteral("Ordered"));
    for (const char* column : {"Single", "Double", "HomeRun"}) {
        page->AddField();
        PickColumn(page->lbStats, QLatin1String(column));
        page->efFieldName->setText(QLatin1String(column));
    }
    page->lbReportFields->MoveRow(2, 0); // HomeRun, Single, Double
    page->lbReportFields_DropObject({});
    ASSERT_TRUE(page->SaveReport(true));
    EXPECT_EQ(Rows(db(), "SELECT aliasName FROM ListFields WHERE ListID = ? ORDER BY fieldOrder",
                   {page->report->ID}),
              (QList<QStringList>{{"HomeRun"}, {"Single"}, {"Double"}}));
    // Each row still names its own field after the save put the fields in column order.
    for (int r = 0; r < 3; ++r) {
        page->lbReportFields->SetListIndex(r);
        EXPECT_EQ(page->field->aliasName, page->lbReportFields->Cell(r, 2));
        EXPECT_EQ(page->efFieldName->text(), page->lbReportFields->Cell(r, 2));
    }
}
