// The built-in texts and the older application's copies of the template and the style sheet.
#include "web/WebTemplates.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUIServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using WebTemplates::ReadOldTemplate;

TEST(WebTemplatesTest, TheOlderApplicationsCopyOrTheBuiltInText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath("Quorvant Files");
    const QString builtInSheet = WebTemplates::BuiltIn(WebTemplates::kStyleSheet);
    const QString builtInTemplate = WebTemplates::BuiltIn(WebTemplates::kTemplate);
    ASSERT_FALSE(builtInSheet.isEmpty());
    ASSERT_FALSE(builtInTemplate.isEmpty());

    // No folder: the built-in texts by name in any letter case, nothing for other names.
    struct Case {
        const char* name;
        QString text;
    };
    for (const Case& c :
         {Case{"MasterStyles.css", builtInSheet}, Case{"masterstyles.CSS", builtInSheet},
          Case{"ReportTemplate.htm", builtInTemplate}, Case{"Other.txt", ""}}) {
        const WebTemplates::TemplateRead read = ReadOldTemplate(c.name, folder);
        EXPECT_TRUE(read.ok) << c.name;
        EXPECT_EQ(read.text, c.text) << c.name;
    }

    // A copy of any name is read whole, an empty one included.
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const auto& [name, text] :
         {std::pair{"ReportTemplate.htm", "<p>\u00e9 #report#</p>\r\n"},
          std::pair{"Other.txt", "x"}, std::pair{"MasterStyles.css", ""}}) {
        QFile f(QDir(folder).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(text));
        f.close();
        const WebTemplates::TemplateRead read = ReadOldTemplate(name, folder);
        EXPECT_TRUE(read.ok);
        EXPECT_EQ(read.text, QString::fromUtf8(text));
    }

    // An item that cannot be read, or no folder to look in, is a failure.
    ASSERT_TRUE(QDir(folder).mkdir("Broken.css"));
    EXPECT_FALSE(ReadOldTemplate("Broken.css", folder).ok);
    EXPECT_FALSE(ReadOldTemplate("MasterStyles.css", "").ok);
}

TEST(WebTemplatesTest, AFailedReadIsToldAndGivesTheEmptyText)
{
    auto& ui = ScriptedUIServices::Current();
    ui.clear();
    const QString folder = WebTemplates::OldTemplateFolder();
    ASSERT_FALSE(folder.isEmpty());
    ASSERT_TRUE(folder.endsWith("/Quorvant Files"));
    QDir(folder).removeRecursively(); // test mode: never a real user's folder
    EXPECT_EQ(WebTemplates::GetTemplate("ReportTemplate.htm"),
              WebTemplates::BuiltIn(WebTemplates::kTemplate));
    EXPECT_TRUE(ui.requests.isEmpty());

    ASSERT_TRUE(QDir().mkpath(folder + "/ReportTemplate.htm"));
    EXPECT_EQ(WebTemplates::GetTemplate("ReportTemplate.htm"), "");
    EXPECT_EQ(ui.messages(), QStringList({"ERROR: Problem occured in GetTemplate method."}));
    QDir(folder).removeRecursively();
}
