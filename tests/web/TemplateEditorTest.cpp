// The template editor: working copies per template, Save storing what changed and only that,
// Revert, Default, Cancel and the editor's bounds.
#include "db/DatabaseGlobals.h"
#include "support/FakeMainWindow.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUIServices.h"
#include "support/TeamDatabase.h"
#include "web/WebTemplates.h"
#include "web/wTemplateEdit.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TemplateEditorTest : public ::testing::Test {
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
    QPointer<wTemplateEdit> open()
    {
        fake.setSavedCalls = 0;
        auto* e = new wTemplateEdit(fake);
        e->show();
        return e;
    }

    FakeMainWindow fake;
};

} // namespace

TEST_F(TemplateEditorTest, EachTemplateKeepsItsEditsAndSaveStoresBoth)
{
    DatabaseGlobals::SetVariable(fake.db, WebTemplates::kTemplate, "<p>#report#</p>");
    auto e = open();
    EXPECT_EQ(e->windowTitle(), "Template Editor");
    EXPECT_EQ(e->pmTemplate->currentIndex(), 0);
    EXPECT_EQ(e->efContents->toPlainText(), "<p>#report#</p>");

    QTest::keyClicks(e->efContents, "A");
    e->pmTemplate->setCurrentIndex(1);
    EXPECT_EQ(e->efContents->toPlainText(), WebTemplates::BuiltIn(WebTemplates::kStyleSheet));
    e->efContents->setPlainText("TH {\n}\n");
    e->pmTemplate->setCurrentIndex(0);
    EXPECT_EQ(e->efContents->toPlainText(), "A<p>#report#</p>");

    // Return in the text area is a new line, not Save.
    QTest::keyClick(e->efContents, Qt::Key_Return);
    EXPECT_TRUE(e->isVisible());
    QTest::mouseClick(e->bSave, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return e.isNull(); }, 20000)) << "closed";
    EXPECT_EQ(stored(WebTemplates::kTemplate), "\nA<p>#report#</p>");
    EXPECT_EQ(stored(WebTemplates::kStyleSheet), "TH {\n}\n");
    EXPECT_FALSE(fake.saved);
}

TEST_F(TemplateEditorTest, SaveStoresOnlyTheTemplatesThatChanged)
{
    {
        // Unchanged: nothing stored, the file not marked changed.
        auto e = open();
        e->bSave->click();
        EXPECT_EQ(stored(WebTemplates::kTemplate), "<none>");
        EXPECT_EQ(stored(WebTemplates::kStyleSheet), "<none>");
        EXPECT_EQ(fake.setSavedCalls, 0);
    }
    // Only the report template edited; the style window stores a new sheet meanwhile, which
    // the editor's older copy does not overwrite.
    auto e = open();
    e->efContents->setPlainText("<html>#report#</html>");
    DatabaseGlobals::SetVariable(fake.db, WebTemplates::kStyleSheet, "/* newer */\n");
    e->bSave->click();
    EXPECT_EQ(stored(WebTemplates::kTemplate), "<html>#report#</html>");
    EXPECT_EQ(stored(WebTemplates::kStyleSheet), "/* newer */\n");
    EXPECT_EQ(fake.setSavedCalls, 1);

    // An empty text is stored as it is, and read back as empty.
    e = open();
    e->efContents->clear();
    e->bSave->click();
    EXPECT_EQ(stored(WebTemplates::kTemplate), "");
    e = open();
    EXPECT_EQ(e->efContents->toPlainText(), "");
    e->close();
}

TEST_F(TemplateEditorTest, RevertDefaultAndCancel)
{
    DatabaseGlobals::SetVariable(fake.db, WebTemplates::kStyleSheet, "/* mine */\n");
    auto e = open();
    e->pmTemplate->setCurrentIndex(1);
    EXPECT_EQ(e->efContents->toPlainText(), "/* mine */\n");
    e->bDefault->click();
    EXPECT_EQ(e->efContents->toPlainText(), WebTemplates::BuiltIn(WebTemplates::kStyleSheet));
    e->pmTemplate->setCurrentIndex(0);
    e->efContents->setPlainText("edited");
    e->pmTemplate->setCurrentIndex(1);
    e->bRevert->click();
    EXPECT_EQ(e->efContents->toPlainText(), "/* mine */\n");
    e->pmTemplate->setCurrentIndex(0);
    EXPECT_EQ(e->efContents->toPlainText(), "edited") << "only the shown template reverts";
    e->bRevert->click();
    EXPECT_EQ(e->efContents->toPlainText(), WebTemplates::BuiltIn(WebTemplates::kTemplate));

    // Default, then Cancel (Escape): nothing stored.
    e->bDefault->click();
    e->pmTemplate->setCurrentIndex(1);
    e->bDefault->click();
    QTest::keyClick(e->bSave, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return e.isNull(); }, 20000));
    EXPECT_EQ(stored(WebTemplates::kTemplate), "<none>");
    EXPECT_EQ(stored(WebTemplates::kStyleSheet), "/* mine */\n");
    EXPECT_EQ(fake.setSavedCalls, 0);
}

TEST_F(TemplateEditorTest, BoundsAreKeptAndAnEditorOutlivesNoMainWindow)
{
    auto e = open();
    e->setGeometry(80, 90, 700, 450);
    const QRect placed = e->geometry();
    e->close();
    EXPECT_EQ(stored("wTemplateEdit Window"), QString("%1,%2,%3,%4")
                                                  .arg(placed.x())
                                                  .arg(placed.y())
                                                  .arg(placed.width())
                                                  .arg(placed.height()));
    e = open();
    EXPECT_EQ(e->geometry(), placed);
    // The text area still fills the window at the stored size.
    EXPECT_EQ(e->efContents->geometry(), QRect(20, 46, 700 - 40, 450 - 98));

    // The main window goes: its editors go with it.
    fake.window.reset();
    EXPECT_TRUE(e.isNull());
}
