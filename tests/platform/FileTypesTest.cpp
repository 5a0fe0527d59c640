#include "platform/FileTypes.h"

#include <gtest/gtest.h>

TEST(FileTypes, DeclaredTypesAndFilters)
{
    EXPECT_EQ(FileTypes::List().size(), 4);
    EXPECT_EQ(FileTypes::List().at(1), &FileTypes::QuorvantFileQrv());
    EXPECT_EQ(FileTypes::QuorvantFileQrv().Name, QStringLiteral("Quorvant File"));
    EXPECT_EQ(FileTypes::QuorvantFileQrv().MacType, QStringLiteral("App1"));
    EXPECT_EQ(FileTypes::any().Extensions, QString());
    EXPECT_EQ(FileTypes::AllFiles().Extensions, QStringLiteral("*.*"));
    EXPECT_EQ(FileTypes::AllFiles().MacCreator, QStringLiteral("????"));
    EXPECT_EQ(FileTypes::DialogFilter(QStringLiteral("Quorvant File")),
              QStringLiteral("Quorvant File (*.qrv)"));

    const QString all = FileTypesReports::All();
    EXPECT_EQ(all.size(), 90);
    EXPECT_TRUE(all.endsWith(QLatin1Char(';')));
    QStringList names;
    for (const FileType* t : FileTypesReports::List())
        names << t->Name + QLatin1Char(';');
    EXPECT_EQ(names.join(QString()), all);
    EXPECT_EQ(FileTypes::DialogFilter(all).split(QStringLiteral(";;")).value(4),
              QStringLiteral("Excel (*.xls)"));
    EXPECT_EQ(FileTypes::ForFileName(QStringLiteral("a.MaxPreps")), &FileTypesReports::MaxPreps());
    EXPECT_EQ(FileTypesReports::Text().MacCreator, QStringLiteral("text"));
}
