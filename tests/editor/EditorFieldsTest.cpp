// The field list, the field inputs, the formula builder and the favourites.
#include "EditorFixture.h"

#include "controls/AutoButton.h"
#include "panels/editor/FormulaField2.h"
#include "panels/editor/numbersLetters.h"
#include "platform/Listbox.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

QString FormulaWithCaret(FormulaField2* f)
{
    QString t = f->toPlainText();
    t.insert(f->CaretPosition(), QLatin1Char('|'));
    return t;
}

} // namespace

TEST_F(EditorTest, AddingFieldsNumbersThemAndMarksTheReportChanged)
{
    page->EditReport(-1, -1);
    page->SetSaveTo(true);
    page->AddField();
    page->AddField();
    EXPECT_EQ(FieldRows(), (QStringList{"0|x|Field0|2|5%", "1|x|Field1|2|5%"}));
    EXPECT_EQ(page->lbReportFields->ListIndex(), 1);
    EXPECT_TRUE(page->cSave->isEnabled());
    EXPECT_TRUE(page->cRemoveField->isEnabled());
    EXPECT_TRUE(page->gbFields->isEnabled());
    ASSERT_EQ(page->field, page->report->Fields[1]);
    const ListFieldsClass& f = *page->field;
    EXPECT_EQ(f.aliasName, QStringLiteral("Field1"));
    EXPECT_EQ(f.ListID, page->report->ID);
    EXPECT_EQ(f.Alignment, 2);
    EXPECT_EQ(f.fieldOrder, 2);
    EXPECT_TRUE(f.Show);
    EXPECT_EQ(f.colWidth, QStringLiteral("5%"));
    EXPECT_EQ(f.Format, QStringLiteral("#0"));
    EXPECT_TRUE(f.colExpression.isEmpty());
    EXPECT_EQ(page->efFieldName->text(), QStringLiteral("Field1"));
    EXPECT_EQ(page->cbFormat->currentText(), QStringLiteral("#0"));
    EXPECT_EQ(page->pmAlign->currentIndex(), 2);
}

TEST_F(EditorTest, RemovingRowsKeepsEveryRowOnItsOwnField)
{
    page->EditReport(-1, -1);
    for (int i = 0; i < 5; ++i)
        page->AddField();
    // Drag the last row to the top: E, A, B, C, D.
    page->lbReportFields->MoveRow(4, 0);
    page->lbReportFields_DropObject({});
    QStringList orders;
    for (const auto& f : page->report->Fields)
        orders << f->aliasName + "=" + QString::number(f->fieldOrder);
    EXPECT_EQ(orders.join(' '), QStringLiteral("Field0=2 Field1=3 Field2=4 Field3=5 Field4=1"));

    page->lbReportFields->SetListIndex(1);
    page->lbReportFields->SetSelected(3, true);
    page->DeleteField();
    EXPECT_EQ(FieldRows(), (QStringList{"2|x|Field4|2|5%", "0|x|Field1|2|5%", "1|x|Field3|2|5%"}));
    EXPECT_EQ(page->report->Fields.size(), 3);
    EXPECT_EQ(page->lbReportFields->ListIndex(), 1);
    EXPECT_EQ(page->efFieldName->text(), QStringLiteral("Field1"));

    // Every row still edits its own field.
    page->lbReportFields->SetListIndex(0);
    page->efFieldName->setText(QStringLiteral("Top"));
    EXPECT_EQ(page->report->Fields[2]->aliasName, QStringLiteral("Top"));

    // The bottom row removed: no row selected, the inputs empty and disabled.
    page->lbReportFields->SetListIndex(2);
    page->DeleteField();
    EXPECT_EQ(page->lbReportFields->ListIndex(), -1);
    EXPECT_FALSE(page->field);
    EXPECT_FALSE(page->gbFields->isEnabled());
    EXPECT_FALSE(page->cRemoveField->isEnabled());
    EXPECT_TRUE(page->efFieldName->text().isEmpty());
    EXPECT_EQ(page->cbFormat->currentText(), QStringLiteral("<none>"));
    EXPECT_EQ(page->pmAlign->currentIndex(), -1);
}

TEST_F(EditorTest, FormatAlignmentAndWidthGoToEverySelectedRow)
{
    page->EditReport(-1, -1);
    for (int i = 0; i < 3; ++i)
        page->AddField();
    page->SetSaveTo(true);
    page->lbReportFields->SetListIndex(0);
    page->lbReportFields->SetSelected(2, true);
    // With two rows selected the inputs still show the first field.
    EXPECT_EQ(page->efFieldName->text(), QStringLiteral("Field0"));
    page->pmAlign->setCurrentIndex(3);
    page->cbColWidth->setEditText(QStringLiteral("20%"));
    page->cbFormat->setEditText(QStringLiteral("<none>"));
    EXPECT_EQ(FieldRows(),
              (QStringList{"0|x|Field0|3|20%", "1|x|Field1|2|5%", "2|x|Field2|3|20%"}));
    EXPECT_EQ(page->report->Fields[0]->Format, QString());
    EXPECT_EQ(page->report->Fields[2]->Format, QString());
    EXPECT_EQ(page->report->Fields[1]->Format, QStringLiteral("#0"));
    EXPECT_EQ(page->report->Fields[2]->Alignment, 3);
    EXPECT_TRUE(page->cSave->isEnabled());
    EXPECT_EQ(page->field, page->report->Fields[0]);

    page->cbFormat->setEditText(QStringLiteral("#0.00"));
    EXPECT_EQ(page->report->Fields[2]->Format, QStringLiteral("#0.00"));

    // Selecting another single row shows it and leaves the unsaved state alone.
    page->SetSaveTo(true);
    page->lbReportFields->SetListIndex(1);
    EXPECT_EQ(page->efFieldName->text(), QStringLiteral("Field1"));
    EXPECT_EQ(page->cbColWidth->currentText(), QStringLiteral("5%"));
    EXPECT_FALSE(page->cSave->isEnabled());
}

TEST_F(EditorTest, ShowBoxesAndAutoFitTouchOnlyWhatTheyShould)
{
    page->EditReport(-1, -1);
    page->AddField();
    page->AddField();
    page->lbReportFields->SetListIndex(0);
    page->SetSaveTo(true);
    page->lbReportFields->SetCellCheck(1, 1, false);
    page->lbReportFields->events.CellAction(1, 1);
    EXPECT_FALSE(page->report->Fields[1]->Show);
    EXPECT_TRUE(page->report->Fields[0]->Show);
    EXPECT_TRUE(page->cSave->isEnabled());
    EXPECT_EQ(page->lbReportFields->ListIndex(), 0);

    page->SetSaveTo(true);
    page->lbReportFields->events.CellAction(1, 2);
    EXPECT_FALSE(page->cSave->isEnabled());
    ASSERT_TRUE(page->lbReportFields->events.ContextualMenuAction(0, "Auto-Fit Column Widths"));
    EXPECT_TRUE(page->lbReportFields->ColumnWidths().contains('%'));
    EXPECT_FALSE(page->cSave->isEnabled());
}

TEST_F(EditorTest, OperatorButtonsAndPickersInsertAtTheCaret)
{
    page->EditReport(-1, -1);
    page->AddField();
    FormulaField2* f = page->efFormula;
    page->bResult(3)->click(); // sum()
    EXPECT_EQ(FormulaWithCaret(f), QStringLiteral("sum(|)"));
    PickColumn(page->lbStats, QStringLiteral("Single"));
    EXPECT_EQ(FormulaWithCaret(f), QStringLiteral("sum(s.Single|)"));
    f->SetCaretPosition(int(f->toPlainText().size()));
    page->bResult(5)->click(); // "/"
    page->bResult(3)->click();
    PickColumn(page->lbStats, QStringLiteral("Plate"));
    EXPECT_EQ(FormulaWithCaret(f), QStringLiteral("sum(s.Single)*1.0/sum(s.Plate|)"));
    EXPECT_TRUE(f->hasFocus());
    EXPECT_EQ(page->field->colExpression, QStringLiteral("sum(s.Single)*1.0/sum(s.Plate)"));

    // A selection is replaced.
    QTextCursor c = f->textCursor();
    c.setPosition(4);
    c.setPosition(12, QTextCursor::KeepAnchor);
    f->setTextCursor(c);
    PickColumn(page->lbPlayers, QStringLiteral("Last"));
    EXPECT_EQ(f->toPlainText(), QStringLiteral("sum(p.Last)*1.0/sum(s.Plate)"));

    const QStringList pieces{"+", "-", "||", "sum()", "*", "*1.0/", "#link#"};
    for (int i = 0; i < 7; ++i) {
        page->bClear->click();
        EXPECT_TRUE(page->field->colExpression.isEmpty());
        page->bResult(i)->click();
        EXPECT_EQ(f->toPlainText(), pieces[i]) << i;
    }
    PickColumn(page->lbGames, QStringLiteral("Opponent"));
    EXPECT_EQ(f->toPlainText(), QStringLiteral("#link#g.Opponent"));
}

TEST_F(EditorTest, TypographicQuotesBecomePlainWithTheCaretInPlace)
{
    page->EditReport(-1, -1);
    page->AddField();
    page->efFormula->setFocus();
    page->efFormula->setPlainText(QStringLiteral("p.Last || "));
    page->efFormula->SetCaretPosition(10);
    Type(page->efFormula, QStringLiteral("\u201C, \u201D"));
    EXPECT_EQ(page->efFormula->toPlainText(), QStringLiteral("p.Last || \", \""));
    EXPECT_EQ(page->efFormula->CaretPosition(), 14);
    EXPECT_EQ(page->field->colExpression, QStringLiteral("p.Last || \", \""));

    page->efSqlAddons->setFocus();
    Type(page->efSqlAddons, QStringLiteral("WHERE g.Opponent = \u2018Owls\u2019"));
    QTest::keyClick(page->efSqlAddons, Qt::Key_Return);
    QTest::keyClicks(page->efSqlAddons, QStringLiteral("GROUP BY s.PlayerID"));
    EXPECT_EQ(page->report->sqlAddOns,
              QStringLiteral("WHERE g.Opponent = 'Owls'\r\nGROUP BY s.PlayerID"));
}

TEST_F(EditorTest, FavouritesFillTheFieldInputsFromTheLastAs)
{
    page->EditReport(-1, -1);
    page->SetSaveTo(true);
    AddFavourite(QStringLiteral("Batting Average"));
    const ListFieldsClass& f = *page->field;
    EXPECT_EQ(f.aliasName, QStringLiteral("AVG"));
    EXPECT_EQ(f.colExpression,
              QStringLiteral("sum(s.Single+s.Double+s.Triple+s.HomeRun)*1.0/"
                             "sum(s.Plate-s.Walks-s.HitByPitch-s.Sacrifice-s.SacrificeFly-"
                             "s.Interference)"));
    EXPECT_EQ(f.Format, QStringLiteral("#.000"));
    EXPECT_EQ(page->lbReportFields->Cell(0, 2), QStringLiteral("AVG"));
    EXPECT_TRUE(page->cSave->isEnabled());

    // The last " AS " splits; a text without one is all name and no formula.
    page->FillFavoritesList(QStringLiteral("A\tCAST(s.Single AS real) AS Singles\t#0\r"
                                           "B\tJust a name\r"
                                           "       Heading\t1 AS x\t"));
    page->lbFavorites_CellClick(0, 0);
    EXPECT_EQ(page->field->colExpression, QStringLiteral("CAST(s.Single AS real)"));
    EXPECT_EQ(page->field->aliasName, QStringLiteral("Singles"));
    page->lbFavorites_CellClick(1, 0);
    EXPECT_EQ(page->field->colExpression, QString());
    EXPECT_EQ(page->field->aliasName, QStringLiteral("Just a name"));
    EXPECT_EQ(page->field->Format, QString()); // a missing format reads as none

    // A heading row takes no click and is not selected.
    EXPECT_TRUE(page->lbFavorites_CellClick(2, 0));
    EXPECT_EQ(page->field->aliasName, QStringLiteral("Just a name"));
    page->lbFavorites->SetListIndex(1);
    page->lbFavorites->resize(145, 200);
    const QRect headingCell =
        page->lbFavorites->visualRect(page->lbFavorites->model()->index(2, 0));
    QTest::mouseClick(page->lbFavorites->viewport(), Qt::LeftButton, {}, headingCell.center());
    EXPECT_EQ(page->lbFavorites->ListIndex(), 1);
    // Headings are drawn on light blue.
    const QImage shot = page->lbFavorites->viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(headingCell.left() + 2, headingCell.center().y()),
              QColor(200, 217, 253));
}

TEST_F(EditorTest, FavouritesTextRoundTrips)
{
    page->FillFavoritesList(QStringLiteral("Hits\ts.Single AS H\t#0\r       Pitching\t\t\r"));
    ASSERT_EQ(page->lbFavorites->ListCount(), 3);
    EXPECT_EQ(page->lbFavorites->Cell(1, 0), QStringLiteral("       Pitching"));
    EXPECT_EQ(page->lbFavorites->Cell(2, 0), QString());

    page->FillFavoritesList(QStringLiteral("A\tx AS A\t#0\rB\ty AS B"));
    EXPECT_EQ(page->lbFavorites->Cell(1, 2), QString());
    const QString text = page->FavoritesToString();
    EXPECT_EQ(text, QStringLiteral("A\tx AS A\t#0\rB\ty AS B\t"));
    page->FillFavoritesList(text);
    EXPECT_EQ(page->FavoritesToString(), text);
    page->FillFavoritesList(QString());
    EXPECT_EQ(page->lbFavorites->ListCount(), 0);
    EXPECT_EQ(page->FavoritesToString(), QString());
}

TEST_F(EditorTest, NameFieldRefusesQuotesTypedOrPasted)
{
    page->EditReport(-1, -1);
    page->AddField();
    numbersLetters* name = page->efFieldName;
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("2nd 'Avg' (\"x\")"));
    EXPECT_EQ(name->text(), QStringLiteral("2nd Avg (x)"));
    EXPECT_EQ(page->field->aliasName, QStringLiteral("2nd Avg (x)"));
    EXPECT_EQ(page->lbReportFields->Cell(0, 2), QStringLiteral("2nd Avg (x)"));

    QApplication::clipboard()->setText(QStringLiteral(" O'Neil's \"B\""));
    name->setFocus();
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(page->field->aliasName, QStringLiteral("2nd Avg (x) ONeils B"));
    // The menu's Paste goes through the same filter.
    name->selectAll();
    ui().menuChoices.push_back(2);
    page->ShowTextFieldMenu(name);
    EXPECT_EQ(page->field->aliasName, QStringLiteral(" ONeils B"));
}

TEST_F(EditorTest, ANewFieldStartsWithTheNumberFormatOnlyForANumberColumn)
{
    page->EditReport(-1, -1);
    page->AddField();
    const ListClass::FieldRef f = page->field;
    ASSERT_TRUE(f);
    // The format follows what the formula gives, as long as nobody chose one.
    const struct {
        const char* formula;
        const char* format; // of the field; the box shows "<none>" for none
    } cases[] = {
        {"p.Last", ""},               // a text column
        {"s.Plate", "#0"},            // a number column
        {"p.Last || p.First", ""},    // an expression that gives text
        {"sum(s.Plate) * 1.0", "#0"}, // one that gives a number
        {"p.Last ||", "#0"},          // unfinished: it stays as it was
        {"g.GameDate", ""},           // a date is no number
    };
    page->efFormula->setPlainText(QStringLiteral("sum(s.Plate) * 1.0"));
    for (const auto& c : cases) {
        page->efFormula->setPlainText(QLatin1String(c.formula));
        EXPECT_EQ(f->Format, QLatin1String(c.format)) << c.formula;
        EXPECT_EQ(page->cbFormat->currentText(),
                  *c.format ? QLatin1String(c.format) : QLatin1String("<none>"))
            << c.formula;
    }
    // A column picked from the players' list: its name is text.
    page->efFormula->clear();
    page->AddField();
    PickColumn(page->lbPlayers, QStringLiteral("First"));
    EXPECT_EQ(page->field->colExpression, QStringLiteral("p.First"));
    EXPECT_EQ(page->field->Format, QString());
    // A format the user chose stays, whatever the formula becomes.
    page->cbFormat->setCurrentIndex(page->cbFormat->findText(QStringLiteral("#0.00")));
    page->efFormula->setPlainText(QStringLiteral("s.Plate"));
    page->efFormula->setPlainText(QStringLiteral("p.Last"));
    EXPECT_EQ(page->field->Format, QStringLiteral("#0.00"));
    // And a field loaded with the report keeps its own.
    const qint64 id = ReportID(QStringLiteral("Season Batting"));
    page->SetSaveTo(true); // the new report is left without a question
    page->EditReport(id, -1);
    ASSERT_EQ(page->report->ID, id);
    ASSERT_GT(page->lbReportFields->ListCount(), 0);
    page->lbReportFields->SetListIndex(0);
    const QString stored = page->field->Format;
    page->efFormula->setPlainText(QStringLiteral("s.Plate"));
    EXPECT_EQ(page->field->Format, stored);
}
