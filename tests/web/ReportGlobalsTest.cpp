#include "web/ReportGlobals.h"

#include "platform/ResourceFiles.h"
#include "support/ScriptedUIServices.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class GetTemplate : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = ReportGlobals::OldTemplateFolder();
        ASSERT_FALSE(folder.isEmpty());
        QDir(folder).removeRecursively();
        ScriptedUIServices::Current().clear();
    }
    void TearDown() override { QDir(folder).removeRecursively(); }

    void writeOld(const QString& name, const QByteArray& text)
    {
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile f(QDir(folder).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    QString folder;
};

QString builtIn(const QString& name)
{
    const QString t = ResourceFiles::ReadText(name);
    return t.isNull() ? QString("") : t;
}

} // namespace

TEST_F(GetTemplate, WithoutTheOldFolderGivesTheBuiltInTexts)
{
    EXPECT_EQ(ReportGlobals::GetTemplate("ReportTemplate.htm"), builtIn("ReportTemplate.htm"));
    EXPECT_EQ(ReportGlobals::GetTemplate("masterstyles.CSS"), builtIn("MasterStyles.css"));
    EXPECT_EQ(ReportGlobals::GetTemplate("SortTable.js"), "");
    EXPECT_FALSE(ReportGlobals::GetTemplate("SortTable.js").isNull());
    EXPECT_TRUE(ScriptedUIServices::Current().messages().isEmpty());
}

TEST_F(GetTemplate, TheOldApplicationsFileComesFirst)
{
    writeOld("ReportTemplate.htm", "<html>#report#</html>");
    writeOld("Notes.txt", "anything");
    EXPECT_EQ(ReportGlobals::GetTemplate("ReportTemplate.htm"), "<html>#report#</html>");
    EXPECT_EQ(ReportGlobals::GetTemplate("Notes.txt"), "anything");
    EXPECT_EQ(ReportGlobals::GetTemplate("MasterStyles.css"), builtIn("MasterStyles.css"));
    EXPECT_TRUE(ScriptedUIServices::Current().messages().isEmpty());
}

TEST_F(GetTemplate, AnItemThatCannotBeReadIsReported)
{
    ASSERT_TRUE(QDir().mkpath(QDir(folder).filePath("MasterStyles.css")));
    EXPECT_EQ(ReportGlobals::GetTemplate("MasterStyles.css"), "");
    EXPECT_EQ(ScriptedUIServices::Current().messages(),
              QStringList{"ERROR: Problem occured in GetTemplate method."});
}
