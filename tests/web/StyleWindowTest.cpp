// The style window: the team file's sheet edited rule by rule in the engine's list, stored only
// by Apply and Save; colours, themes, reset, the prompts and what the window keeps.
#include "WebWindowsSupport.h"

#include "controls/AutoButton.h"
#include "db/DatabaseGlobals.h"
#include "platform/Listbox.h"
#include "splitter/SmartSplitter.h"
#include "support/FakeMainWindow.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUIServices.h"
#include "support/TeamDatabase.h"
#include "web/CSSengine.h"
#include "web/WebTemplates.h"
#include "web/wCSS.h"
#include "web/wEditReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using WebWindowsSupport::whenModal;

namespace {

const QString kSheet =
    "/* Page title */\n.title {\n\tcolor: #FFFFFF;\n\tbackground-color: #E1E1E1;\n}\n"
    "/*  */\nTH {\n\tcolor: #000000;\n\tborder: 1px solid #CCCCCC;\n}\n";

class StyleWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedUIServices::Current().clear();
        for (const QString& s : TeamDatabase::BaseballTableStatements())
            ASSERT_TRUE(fake.db.SQLExecute(s));
    }

    QString stored(const QString& name)
    {
        return DatabaseGlobals::GetVariable(fake.db, name, QStringLiteral("<none>"));
    }
    std::unique_ptr<wCSS> open(const QString* sheet = &kSheet)
    {
        if (sheet)
            DatabaseGlobals::SetVariable(fake.db, WebTemplates::kStyleSheet, *sheet);
        fake.setSavedCalls = 0;
        auto w = std::make_unique<wCSS>(fake);
        w->show();
        return w;
    }
    static QStringList rows(Listbox* lb, int column = 0)
    {
        QStringList out;
        for (int r = 0; r < lb->ListCount(); ++r)
            out << lb->Cell(r, column);
        return out;
    }

    FakeMainWindow fake;
};

} // namespace

TEST_F(StyleWindowTest, OpensOnTheStoredSheetOrTheBuiltInOneWithNothingSelected)
{
    {
        auto w = open(nullptr);
        EXPECT_EQ(w->windowTitle(), "Modify Web Styles");
        EXPECT_EQ(CSSengine::SaveStylesToString(),
                  CSSengine::WriteStyles(
                      CSSengine::ReadStyles(WebTemplates::BuiltIn(WebTemplates::kStyleSheet))));
        EXPECT_GT(w->lbStyleNames->ListCount(), 10);
    }
    const QString empty;
    auto e = open(&empty);
    EXPECT_EQ(e->lbStyleNames->ListCount(), 0);

    auto w = open();
    EXPECT_EQ(rows(w->lbStyleNames), QStringList({".title", "TH"}));
    EXPECT_EQ(w->lbStyleNames->ListIndex(), -1);
    EXPECT_EQ(w->lbProperties->ListCount(), 0);
    EXPECT_TRUE(w->bAddStyle->isEnabled());
    EXPECT_FALSE(w->bDeleteStyle->isEnabled());
    EXPECT_FALSE(w->bAddProp->isEnabled());
    EXPECT_FALSE(w->bDeleteProp->isEnabled());
    EXPECT_TRUE(w->bApply->isEnabled());
    EXPECT_TRUE(w->cbColor->isChecked());

    // A style shows its properties in sheet order and its comment; an empty comment empties
    // the label; no selection empties the list and keeps the label's text.
    w->lbStyleNames->SetListIndex(0);
    EXPECT_EQ(rows(w->lbProperties), QStringList({"color", "background-color"}));
    EXPECT_EQ(rows(w->lbProperties, 1), QStringList({"#FFFFFF", "#E1E1E1"}));
    EXPECT_EQ(w->stComment->text(), "Page title");
    EXPECT_TRUE(w->bDeleteStyle->isEnabled());
    EXPECT_TRUE(w->bAddProp->isEnabled());
    w->lbProperties->SetListIndex(1);
    EXPECT_TRUE(w->bDeleteProp->isEnabled());
    w->lbStyleNames->SetListIndex(1);
    EXPECT_EQ(w->stComment->text(), "");
    EXPECT_FALSE(w->bDeleteProp->isEnabled());
    w->lbStyleNames->SetListIndex(0);
    w->lbStyleNames->SetListIndex(-1);
    EXPECT_EQ(w->lbProperties->ListCount(), 0);
    EXPECT_EQ(w->stComment->text(), "Page title");
    EXPECT_FALSE(w->bAddProp->isEnabled());

    // A heading click changes neither the order nor the selection.
    w->lbStyleNames->SetListIndex(1);
    QTest::mouseClick(w->lbStyleNames->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(20, 5));
    EXPECT_EQ(rows(w->lbStyleNames), QStringList({".title", "TH"}));
    EXPECT_EQ(w->lbStyleNames->ListIndex(), 1);
}

TEST_F(StyleWindowTest, ValueEditsReachTheEngineAtOnceAndTheFileOnlyThroughApply)
{
    auto w = open();
    w->bApply->click();
    EXPECT_FALSE(w->bApply->isEnabled());
    EXPECT_EQ(fake.setSavedCalls, 1);
    EXPECT_FALSE(fake.saved);

    w->lbStyleNames->SetListIndex(0);
    w->lbProperties->EditCell(0, 1);
    QLineEdit* editor = w->lbProperties->ActiveCell();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "red");
    EXPECT_EQ(CSSengine::ReturnStyleValue(".title", "color"), "red");
    EXPECT_TRUE(w->bApply->isEnabled());
    EXPECT_EQ(stored(WebTemplates::kStyleSheet), kSheet);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(w->lbProperties->Cell(0, 1), "red");

    // Escape puts the old text back, and the engine follows the cell.
    w->lbProperties->EditCell(1, 1);
    editor = w->lbProperties->ActiveCell();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "X");
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(w->lbProperties->Cell(1, 1), "#E1E1E1");
    EXPECT_EQ(CSSengine::ReturnStyleValue(".title", "background-color"), "#E1E1E1");

    w->bApply->click();
    EXPECT_TRUE(stored(WebTemplates::kStyleSheet).contains("\tcolor: red;"));
    EXPECT_FALSE(w->bApply->isEnabled());
}

TEST_F(StyleWindowTest, PickingAColourReplacesOnlyTheColourToken)
{
    struct Case {
        bool picker;
        int row, column;
        QColor answer; // invalid: the picker is cancelled
        bool asked;
        QString value;
    };
    const QList<Case> cases{
        {true, 1, 1, QColor(255, 0, 0), true, "1px solid #FF0000"},
        {true, 0, 1, QColor(0x12, 0x34, 0x56), true, "#123456"},
        {true, 1, 1, QColor(), true, "1px solid #CCCCCC"},
        {false, 1, 1, QColor(255, 0, 0), false, "1px solid #CCCCCC"},
        {true, 1, 0, QColor(255, 0, 0), false, "1px solid #CCCCCC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString() + (c.picker ? " picker" : " no picker"));
        auto w = open();
        auto& ui = ScriptedUIServices::Current();
        ui.clear();
        ui.colors.push_back(c.answer);
        w->cbColor->setChecked(c.picker);
        w->lbStyleNames->SetListIndex(1);
        w->bApply->click();
        const QRect cell =
            w->lbProperties->visualRect(w->lbProperties->model()->index(c.row, c.column));
        QTest::mouseClick(w->lbProperties->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(ui.requests.size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(ui.requests[0].kind, "PickColor");
            EXPECT_EQ(ui.requests[0].text, "Select a Color");
        }
        const QString property = c.row == 0 ? "color" : "border";
        EXPECT_EQ(CSSengine::ReturnStyleValue("TH", property),
                  c.row == 0 && !c.answer.isValid() ? "#000000" : c.value);
        EXPECT_EQ(w->bApply->isEnabled(), c.asked && c.answer.isValid());
        EXPECT_EQ(stored(WebTemplates::kStyleSheet), kSheet);
    }
}

TEST_F(StyleWindowTest, ColourValuesArePaintedAsSwatches)
{
    auto w = open();
    w->lbStyleNames->SetListIndex(1);
    auto paint = [&](int row, int column, QColor& colour) {
        QImage image(40, 16, QImage::Format_RGB32);
        image.fill(Qt::green);
        QPainter p(&image);
        p.setClipRect(image.rect());
        const bool done = w->lbProperties->CellBackgroundPaint(p, row, column);
        p.end();
        colour = image.pixelColor(20, 8);
        return done;
    };
    QColor c;
    EXPECT_TRUE(paint(1, 1, c));
    EXPECT_EQ(c, QColor(0xCC, 0xCC, 0xCC));
    EXPECT_TRUE(paint(0, 1, c));
    EXPECT_EQ(c, QColor(0, 0, 0));
    EXPECT_FALSE(paint(0, 0, c)); // "color" is not a colour value
    EXPECT_EQ(c, QColor(Qt::green));
}

TEST_F(StyleWindowTest, AddingAndRemovingStylesAndPropertiesThroughThePrompt)
{
    auto w = open();
    w->bApply->click();

    // Add Style: a one-field prompt; OK with the prefilled text adds "[Style Name]" last.
    QString title, first, second;
    bool secondShown = true;
    whenModal([&](QWidget* m) {
        auto* p = qobject_cast<wEditReport*>(m);
        ASSERT_NE(p, nullptr);
        title = p->windowTitle();
        first = p->stLabel(0)->text();
        secondShown = p->efWebName->isVisible() || p->stLabel(1)->isVisible();
        EXPECT_EQ(p->size(), QSize(300, 125));
        EXPECT_EQ(p->efName->selectedText(), "[Style Name]");
        QTest::keyClick(p->efName, Qt::Key_Return);
    });
    QTest::mouseClick(w->bAddStyle, Qt::LeftButton);
    EXPECT_EQ(title, "Add Style");
    EXPECT_EQ(first, "Property Name:");
    EXPECT_FALSE(secondShown);
    EXPECT_EQ(rows(w->lbStyleNames), QStringList({".title", "TH", "[Style Name]"}));
    EXPECT_EQ(w->lbStyleNames->ListIndex(), -1);

    // Cancel adds nothing.
    whenModal([](QWidget* m) { QTest::keyClick(m, Qt::Key_Escape); });
    QTest::mouseClick(w->bAddStyle, Qt::LeftButton);
    EXPECT_EQ(w->lbStyleNames->ListCount(), 3);

    // Add Property: two fields; OK adds the texts as the selected style's last property.
    w->lbStyleNames->SetListIndex(0);
    whenModal([&](QWidget* m) {
        auto* p = qobject_cast<wEditReport*>(m);
        ASSERT_NE(p, nullptr);
        title = p->windowTitle();
        second = p->stLabel(1)->text();
        EXPECT_EQ(p->width(), 300);
        EXPECT_EQ(p->efWebName->text(), "[Prop Value]");
        p->efName->setText("border-color");
        QTest::mouseClick(p->bOK, Qt::LeftButton);
    });
    QTest::mouseClick(w->bAddProp, Qt::LeftButton);
    EXPECT_EQ(title, "Add Property");
    EXPECT_EQ(second, "Property Value:");
    EXPECT_EQ(rows(w->lbProperties), QStringList({"color", "background-color", "border-color"}));
    EXPECT_EQ(w->lbProperties->Cell(2, 1), "[Prop Value]");

    // Removing a property and then every style; adding and removing leave Apply as it was.
    w->lbProperties->SetListIndex(0);
    QTest::mouseClick(w->bDeleteProp, Qt::LeftButton);
    EXPECT_EQ(rows(w->lbProperties), QStringList({"background-color", "border-color"}));
    EXPECT_EQ(w->lbStyleNames->ListIndex(), 0);
    while (w->lbStyleNames->ListCount() > 0) {
        w->lbStyleNames->SetListIndex(0);
        QTest::mouseClick(w->bDeleteStyle, Qt::LeftButton);
    }
    EXPECT_TRUE(CSSengine::styles().isEmpty());
    EXPECT_FALSE(w->bDeleteStyle->isEnabled());
    EXPECT_FALSE(w->bAddProp->isEnabled());
    EXPECT_FALSE(w->bDeleteProp->isEnabled());
    EXPECT_FALSE(w->bApply->isEnabled());
    EXPECT_EQ(stored(WebTemplates::kStyleSheet), kSheet);
}

TEST_F(StyleWindowTest, ThemesChangeTheNamedPairsAndKeepUnsavedEdits)
{
    const QString builtIn = WebTemplates::BuiltIn(WebTemplates::kStyleSheet);
    auto w = open(&builtIn);
    ASSERT_GE(w->themes.size(), 6);
    ASSERT_EQ(w->puThemes->count(), w->themes.size() + 1);
    EXPECT_EQ(w->puThemes->itemText(0), "Select ...");
    for (int i = 0; i < w->themes.size(); ++i)
        EXPECT_EQ(w->puThemes->itemText(i + 1), QString(w->themes[i].name).replace("&&", "&"));

    // An unsaved edit first: a new style, and a changed value outside the theme's pairs.
    CSSengine::AddStyle(".mine");
    CSSengine::ReplaceStyleValue("body", "color", "#010203");
    CSSengine::LoadListbox(w->lbStyleNames);
    // Every pair a theme names gets a value no theme has, so that each change shows.
    for (const CssThemes::ThemeTarget& t : CssThemes::kTargets)
        CSSengine::ReplaceStyleValue(t.selector, t.property, "unset");
    const QList<StyleClass> before = CSSengine::styles();
    w->bApply->setEnabled(false);
    w->lbStyleNames->SetListIndex(1); // .title

    w->puThemes->setCurrentIndex(2);
    const cssTheme& theme = w->themes[1];
    const QList<StyleClass>& after = CSSengine::styles();
    ASSERT_EQ(after.size(), before.size());
    QStringList changed;
    for (qsizetype r = 0; r < after.size(); ++r) {
        ASSERT_EQ(after[r].properties, before[r].properties);
        for (qsizetype p = 0; p < after[r].values.size(); ++p)
            if (after[r].values[p] != before[r].values[p])
                changed << after[r].name + "/" + after[r].properties[p] + "=" + after[r].values[p];
    }
    QStringList expected;
    for (const CssThemes::ThemeTarget& t : CssThemes::kTargets)
        expected << t.selector + "/" + t.property + "=" + theme.colors[t.color];
    changed.sort();
    expected.sort();
    EXPECT_EQ(changed, expected);
    EXPECT_EQ(CSSengine::ReturnStyleValue("body", "color"), "#010203");
    EXPECT_EQ(CSSengine::styles().last().name, ".mine");
    EXPECT_EQ(w->cssMain, CSSengine::SaveStylesToString());
    EXPECT_TRUE(rows(w->lbProperties, 1).contains(theme.colors[0]));
    EXPECT_EQ(w->stComment->text(), CssThemes::kChanged);
    EXPECT_TRUE(w->bApply->isEnabled());
    EXPECT_EQ(stored(WebTemplates::kStyleSheet), builtIn) << "a theme stores nothing";

    // "Select ..." changes nothing; a theme of the wrong form says so and changes nothing.
    w->bApply->click();
    const QString now = CSSengine::SaveStylesToString();
    w->puThemes->setCurrentIndex(0);
    EXPECT_FALSE(w->bApply->isEnabled());
    w->themes << cssTheme("Odd: name\ra:1\rb:2\rc:3\rd:4\re:5");
    w->puThemes->addItem("Odd: name");
    w->puThemes->setCurrentIndex(w->puThemes->count() - 1);
    EXPECT_EQ(w->stComment->text(), CssThemes::kWrongFormat);
    EXPECT_EQ(CSSengine::SaveStylesToString(), now);
    EXPECT_TRUE(w->bApply->isEnabled());
}

TEST_F(StyleWindowTest, ResetLoadsTheBuiltInSheetAndStoresNothingByItself)
{
    const QString builtIn = CSSengine::WriteStyles(
        CSSengine::ReadStyles(WebTemplates::BuiltIn(WebTemplates::kStyleSheet)));
    auto& ui = ScriptedUIServices::Current();
    {
        // Reset, then Cancel: nothing stored, the file not marked changed.
        auto w = open();
        ui.clear();
        w->lbStyleNames->SetListIndex(0);
        ui.buttons.push_back(kButtonAction);
        w->bReset->click();
        ASSERT_EQ(ui.requests.size(), 1);
        EXPECT_EQ(ui.requests[0].kind, "Dialog");
        EXPECT_EQ(ui.requests[0].text,
                  "Are you sure you want to reset all the styles to their default values?");
        EXPECT_EQ(ui.requests[0].buttons, QStringList({"Yes", "Cancel"}));
        EXPECT_EQ(CSSengine::SaveStylesToString(), builtIn);
        EXPECT_EQ(w->lbStyleNames->ListIndex(), -1);
        EXPECT_EQ(w->lbProperties->ListCount(), 0);
        EXPECT_FALSE(w->bAddProp->isEnabled());
        w->bCancel->click();
        EXPECT_FALSE(w->isVisible());
        w->close();
        EXPECT_EQ(stored(WebTemplates::kStyleSheet), kSheet);
        EXPECT_EQ(fake.setSavedCalls, 0);
    }
    {
        // The question answered Cancel leaves the sheet; Reset then Save stores the built-in one.
        auto w = open();
        ui.buttons.push_back(kButtonCancel);
        w->bReset->click();
        EXPECT_EQ(CSSengine::SaveStylesToString(), kSheet);
        ui.buttons.push_back(kButtonAction);
        w->bReset->click();
        w->bSave->click();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(stored(WebTemplates::kStyleSheet), builtIn);
        EXPECT_FALSE(fake.saved);
    }
}

TEST_F(StyleWindowTest, BoundsSplitterAndPickerOptionSurviveAndReopen)
{
    DatabaseGlobals::SetVariable(fake.db, WebTemplates::kStyleSheet, kSheet);
    QRect placed(60, 70, 640, 520);
    int barAt = 0;
    whenModal([&](QWidget* m) {
        auto* w = qobject_cast<wCSS*>(m);
        ASSERT_NE(w, nullptr);
        w->setGeometry(placed);
        placed = w->geometry();
        // The bar carries the lists' widths and the property buttons and check box along.
        const QRect styles = w->lbStyleNames->geometry(), props = w->lbProperties->geometry();
        const QRect add = w->bAddProp->geometry(), check = w->cbColor->geometry();
        w->splitterCSS->setPosition(w->splitterCSS->position() + 40);
        barAt = w->splitterCSS->position();
        EXPECT_EQ(w->lbStyleNames->width(), styles.width() + 40);
        EXPECT_EQ(w->lbProperties->width(), props.width() - 40);
        EXPECT_EQ(w->lbProperties->geometry().right(), props.right());
        EXPECT_EQ(w->bAddProp->geometry(), add.translated(40, 0));
        EXPECT_EQ(w->cbColor->geometry(), check.translated(40, 0));
        w->cbColor->setChecked(false);
        w->bCancel->click();
    });
    wCSS::ModifyStylesAction(fake);
    EXPECT_EQ(stored("CSS Styles Window"), QString("%1,%2,%3,%4")
                                               .arg(placed.x())
                                               .arg(placed.y())
                                               .arg(placed.width())
                                               .arg(placed.height()));
    EXPECT_EQ(stored("Splitter CSS position"), QString::number(barAt));
    EXPECT_EQ(stored("CSS Use Color Picker"), "False");
    EXPECT_EQ(fake.setSavedCalls, 0);
    EXPECT_EQ(stored(WebTemplates::kStyleSheet), kSheet);

    // Reopened: where it was left; the close box ends the run like Cancel.
    QRect again;
    int barAgain = 0;
    bool picker = true;
    whenModal([&](QWidget* m) {
        auto* w = qobject_cast<wCSS*>(m);
        ASSERT_NE(w, nullptr);
        again = w->geometry();
        barAgain = w->splitterCSS->position();
        picker = w->cbColor->isChecked();
        w->close();
        EXPECT_FALSE(w->isVisible());
    });
    wCSS::ModifyStylesAction(fake);
    EXPECT_EQ(again, placed);
    EXPECT_EQ(barAgain, barAt);
    EXPECT_FALSE(picker);
    EXPECT_EQ(fake.setSavedCalls, 0);
}
