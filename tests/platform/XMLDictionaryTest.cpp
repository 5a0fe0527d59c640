#include "platform/XMLDictionary.h"
#include "support/QStringPrinter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace {

TEST(XMLDictionaryTest, RealsAreWrittenInTheFixedPattern)
{
    const QList<QPair<double, QString>> cases = {
        {3, "3.0"},
        {2.5, "2.5"},
        {0.5, ".5"},
        {0, ".0"},
        {-0.5, "-.5"},
        {-3, "-3.0"},
        {0.1, ".1"},
        {123456.789, "123456.789"},
        {1.0 / 3, ".333333333333333"},
        {2.0 / 3, ".666666666666667"},
        {1e17, "100000000000000000.0"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(XMLDictionary::FormatReal(value), text) << value;
}

TEST(XMLDictionaryTest, KeysKeepTheirOrder)
{
    XMLDictionary d;
    d.Set("b", PlistValue::Integer(1));
    d.Set("a", PlistValue::Integer(2));
    d.Set("c", PlistValue::Integer(3));
    d.Set("a", PlistValue::String("two"));
    EXPECT_EQ(d.Keys(), QStringList({"b", "a", "c"}));
    EXPECT_EQ(d.Value("a")->StringValue(), "two");
    EXPECT_FALSE(d.HasKey("A"));
    EXPECT_TRUE(d.Remove("b"));
    EXPECT_FALSE(d.Remove("b"));
    EXPECT_EQ(d.Keys(), QStringList({"a", "c"}));
    EXPECT_EQ(d.ValueAt(5).kind(), PlistValue::Kind::None);
    // A value read as another kind gives that kind's empty value.
    EXPECT_EQ(d.Value("c")->StringValue(), QString());
    EXPECT_TRUE(d.Value("c")->DictionaryValue().Count() == 0);
}

TEST(XMLDictionaryTest, EveryKindRoundTrips)
{
    XMLDictionary inner;
    inner.Set("empty dict", XMLDictionary());
    inner.Set("empty array", PlistArray());
    XMLDictionary d;
    d.Set("text", PlistValue::String("a < b & c > \"d\" 'O'Neil' – ü ✓"));
    d.Set("blank", PlistValue::String(""));
    d.Set("lines", PlistValue::String("one\ntwo\tthree"));
    d.Set("int", PlistValue::Integer(-9007199254740993LL));
    d.Set("big", PlistValue::Integer(std::numeric_limits<qint64>::max()));
    d.Set("real", PlistValue::Real(-2.25));
    d.Set("yes", PlistValue::Boolean(true));
    d.Set("no", PlistValue::Boolean(false));
    d.Set("date",
          PlistValue::Date(QDateTime(QDate(2024, 4, 2), QTime(18, 30, 5), QTimeZone::utc())));
    d.Set("data", PlistValue::Data(QByteArray("\x00\x01\xff", 3)));
    d.Set("array", PlistArray{PlistValue::Integer(1), inner, PlistArray{PlistValue::Real(.5)}});
    d.Set("<key & more>", inner);

    const QString xml = d.ExportXMLString();
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC "
                               "\"-//Apple Computer//DTD PLIST 1.0//EN\""));
    EXPECT_TRUE(xml.contains("\n\t<key>&lt;key &amp; more&gt;</key>\n"));
    EXPECT_TRUE(xml.contains("<real>-2.25</real>"));
    EXPECT_TRUE(xml.contains("<real>.5</real>"));
    EXPECT_TRUE(xml.contains("<integer>-9007199254740993</integer>"));
    EXPECT_TRUE(xml.contains("<true/>"));

    XMLDictionary back;
    ASSERT_TRUE(back.LoadXML(xml));
    EXPECT_EQ(back.Keys(), d.Keys());
    EXPECT_EQ(back, d);
}

TEST(XMLDictionaryTest, TextsThatAreNoPlistDictionaryAreRefused)
{
    QString deep;
    for (int i = 0; i < XMLDictionary::kMaxDepth + 5; ++i)
        deep += "<array>";
    for (int i = 0; i < XMLDictionary::kMaxDepth + 5; ++i)
        deep += "</array>";
    struct Case {
        const char* name;
        QString text;
        bool malformed;
    };
    const QList<Case> cases = {
        {"array root", "<plist version=\"1.0\"><array/></plist>", false},
        {"html", "<html><body>Hi</body></html>", false},
        {"too deep", "<plist><dict><key>a</key>" + deep + "</dict></plist>", false},
        {"unclosed", "<plist><dict><key>a</key></plist>", true},
        {"not XML", "Players\tGames", true},
        {"empty", "", true},
        {"unknown entity", "<plist><dict><key>&nope;</key><true/></dict></plist>", true},
        {"control character",
         QString("<plist><dict><key>a") + QChar(1) + "</key><true/></dict></plist>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XMLDictionary d;
        d.Set("old", PlistValue::Integer(1));
        QString error = "stale";
        EXPECT_FALSE(d.LoadXML(c.text, &error));
        EXPECT_EQ(d.Count(), 0);
        EXPECT_EQ(error.isEmpty(), !c.malformed) << error.toStdString();
    }
    // What XML cannot hold is left out when writing, so the file stays readable.
    XMLDictionary control;
    control.Set(QString("key") + QChar(1), PlistValue::String(QString("a") + QChar(2) + "b\tc"));
    XMLDictionary readable;
    ASSERT_TRUE(readable.LoadXML(control.ExportXMLString()));
    EXPECT_EQ(readable.Keys(), QStringList({"key"}));
    EXPECT_EQ(readable.Value("key")->StringValue(), "ab\tc");

    // The text is read as it was decoded, whatever encoding its declaration names.
    XMLDictionary declared;
    EXPECT_TRUE(declared.LoadXML("<?xml version=\"1.0\" encoding=\"UTF-7\"?><plist><dict>"
                                 "<key>a+AD4-</key><true/></dict></plist>"));
    EXPECT_EQ(declared.Keys(), QStringList({"a+AD4-"}));

    XMLDictionary ok;
    EXPECT_TRUE(ok.LoadXML("<plist><dict><key>a</key><string>&#60;&#x26;</string></dict></plist>"));
    EXPECT_EQ(ok.Value("a")->StringValue(), "<&");
}

TEST(XMLDictionaryTest, DatesOfEveryYearRoundTripFromTheirText)
{
    XMLDictionary d;
    PlistArray dates;
    for (int year = 1; year <= 9999; ++year)
        dates.push_back(PlistValue::Date(QDateTime(QDate(year, 1 + year % 12, 1 + year % 28),
                                                   QTime(year % 24, 30, 5), QTimeZone::utc())));
    d.Set("dates", dates);
    d.Set("nested", XMLDictionary());
    d.Value("nested")->DictionaryValue().Set(
        "game", PlistValue::Date(QDateTime(QDate(2070, 6, 1), QTime(0, 0), QTimeZone::utc())));
    const QString xml = d.ExportXMLString();
    EXPECT_TRUE(xml.contains("<date>0001-02-02T01:30:05Z</date>"));
    EXPECT_TRUE(xml.contains("<date>2070-06-01T00:00:00Z</date>"));
    XMLDictionary back;
    ASSERT_TRUE(back.LoadXML(xml));
    EXPECT_EQ(back, d);

    // Dates as other writers put them, and texts that are no date.
    struct Case {
        const char* element;
        QDateTime date; // invalid: no date
    };
    const QDateTime june2070(QDate(2070, 6, 1), QTime(0, 0), QTimeZone::utc());
    const QList<Case> cases = {
        {"<date>2070-06-01T00:00:00Z</date>", june2070},
        {"<date>\n\t2070-06-01T00:00:00Z </date>", june2070},
        {"<date>2070-06-01T00:00:00<!-- noon? -->Z</date>", june2070},
        {"<date>1931-03-04T05:06:07Z</date>",
         QDateTime(QDate(1931, 3, 4), QTime(5, 6, 7), QTimeZone::utc())},
        {"<date>2070-13-01T00:00:00Z</date>", QDateTime()},
        {"<date>soon</date>", QDateTime()},
        {"<date/>", QDateTime()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        XMLDictionary one;
        ASSERT_TRUE(one.LoadXML(QString("<plist><dict><key>a</key>%1<key>b</key><date>2100-01-01T"
                                        "00:00:00Z</date></dict></plist>")
                                    .arg(c.element)));
        ASSERT_EQ(one.Value("a")->kind(), PlistValue::Kind::Date);
        EXPECT_EQ(one.Value("a")->DateValue(), c.date);
        EXPECT_EQ(one.Value("b")->DateValue(),
                  QDateTime(QDate(2100, 1, 1), QTime(0, 0), QTimeZone::utc()));
    }
}

TEST(XMLDictionaryTest, IntegersBeyondSixtyFourBitsMakeNoPropertyList)
{
    struct Case {
        const char* text;
        std::optional<qint64> value; // none: refused
    };
    const QList<Case> cases = {
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {" 42 ", 42},
        {"0x7fffffffffffffff", std::numeric_limits<qint64>::max()},
        {"9223372036854775808", std::nullopt},
        {"18446744073709551615", std::nullopt},
        {"18446744073709551616", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"0x8000000000000000", std::nullopt},
        {"99999999999999999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        XMLDictionary d;
        QString error = "stale";
        const bool read = d.LoadXML(
            QString("<plist><dict><key>ID</key><integer>%1</integer></dict></plist>").arg(c.text),
            &error);
        EXPECT_EQ(read, c.value.has_value());
        EXPECT_TRUE(error.isEmpty());
        if (c.value)
            EXPECT_EQ(d.Value("ID")->IntegerValue(), *c.value);
    }
}

TEST(XMLDictionaryTest, SavingReplacesTheFileOnlyWhenWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("team.plist");
    XMLDictionary d;
    d.Set("Name", PlistValue::String("Hawks"));
    ASSERT_TRUE(d.SaveXMLFile(path));
    d.Set("Name", PlistValue::String("Owls"));
    ASSERT_TRUE(d.SaveXMLFile(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    XMLDictionary back;
    ASSERT_TRUE(back.LoadXML(QString::fromUtf8(f.readAll())));
    EXPECT_EQ(back, d);
    QString error;
    EXPECT_FALSE(d.SaveXMLFile(dir.filePath("missing/team.plist"), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
