#include "db/Globals.h"
#include "grids/DatabaseListbox.h"
#include "iphone/CompanionTeam.h"
#include "iphone/iPhoneWriter.h"
#include "keyvalue/FileClass.h"
#include "platform/XMLDictionary.h"
#include "support/QStringPrinter.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList texts(const PlistValue& v)
{
    QStringList out;
    for (const PlistValue& item : v.ArrayValue()) {
        EXPECT_EQ(item.kind(), PlistValue::Kind::String);
        out << item.StringValue();
    }
    return out;
}

const XMLDictionary& dict(const XMLDictionary& d, const QString& key)
{
    const PlistValue* v = d.Value(key);
    static const XMLDictionary none;
    EXPECT_TRUE(v && v->IsDictionary()) << key.toStdString();
    return v ? v->DictionaryValue() : none;
}

const PlistValue& value(const XMLDictionary& d, const QString& key)
{
    static const PlistValue none;
    const PlistValue* v = d.Value(key);
    EXPECT_TRUE(v) << key.toStdString();
    return v ? *v : none;
}

class CompanionWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        db_ = CompanionTeam::Create();
        path_ = dir_.filePath("Hawks.plist");
    }

    // Saves the team and reads the file back with the property-list reader.
    XMLDictionary saveAndRead()
    {
        const QString error = iPhone::SaveiPhonePlistFile(*db_, CompanionTeam::Grids(*db_), path_);
        EXPECT_EQ(error, QString());
        QFile f(path_);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        text_ = QString::fromUtf8(f.readAll());
        XMLDictionary root;
        EXPECT_TRUE(root.LoadXML(text_));
        return root;
    }

    QTemporaryDir dir_;
    std::unique_ptr<Database> db_;
    QString path_;
    QString text_;
};

TEST_F(CompanionWriterTest, SavedTeamReadsBackWithPlayersGamesStatsAndTemplates)
{
    const XMLDictionary root = saveAndRead();
    EXPECT_EQ(root.Keys(), QStringList({"Name", "Players", "Games", "PlayerTemplate",
                                        "GameTemplate", "StatsTemplate", "Attributes"}));
    EXPECT_EQ(value(root, "Name").StringValue(), "Hawks & <Co>");

    // Players: every column, ID a number, Active a Boolean, texts unchanged.
    const PlistArray& players = value(root, "Players").ArrayValue();
    ASSERT_EQ(players.size(), 3u);
    const XMLDictionary& baker = players[1].DictionaryValue();
    EXPECT_EQ(baker.Count(), 14);
    EXPECT_EQ(value(baker, "ID"), PlistValue::Real(2));
    EXPECT_EQ(value(baker, "Last"), PlistValue::String("O'Neil"));
    EXPECT_EQ(value(baker, "Active"), PlistValue::Boolean(true));
    EXPECT_EQ(value(baker, "Jersey"), PlistValue::String("12"));

    const PlistArray& games = value(root, "Games").ArrayValue();
    ASSERT_EQ(games.size(), 2u);
    const XMLDictionary& game1 = games[0].DictionaryValue();
    const XMLDictionary& game2 = games[1].DictionaryValue();
    EXPECT_EQ(value(game1, "GameNo"), PlistValue::Real(1));
    EXPECT_EQ(value(game1, "GameDate"), PlistValue::String("2024-04-02"));
    EXPECT_EQ(value(game2, "Opponent"), PlistValue::String("O'Neil <Owls> & Co"));
    EXPECT_EQ(value(game2, "Location"), PlistValue::String(""));

    // Stats keyed by player ID; both categories carry the order field, as a number.
    const XMLDictionary& stats = dict(game1, "Stats");
    EXPECT_EQ(stats.Keys(), QStringList({"1", "2", "3"}));
    const XMLDictionary& adams = dict(stats, "1");
    EXPECT_EQ(adams.Keys(), QStringList({"Batting", "Pitching"}));
    const XMLDictionary& batting = dict(adams, "Batting");
    EXPECT_EQ(batting.Keys(), QStringList({"BatOrder", "Plate", "Single", "Double", "HomeRun",
                                           "RBI", "Walks", "Batted"}));
    EXPECT_EQ(value(batting, "BatOrder"), PlistValue::Real(2));
    EXPECT_EQ(value(batting, "Plate"), PlistValue::Real(4));
    EXPECT_EQ(value(batting, "RBI"), PlistValue::Real(2));
    EXPECT_EQ(value(batting, "Batted"), PlistValue::Boolean(true));
    const XMLDictionary& pitching = dict(adams, "Pitching");
    EXPECT_EQ(pitching.Keys(), QStringList({"PitchOrder", "IP", "HitsAllowed", "SO", "BatOrder"}));
    EXPECT_EQ(value(pitching, "IP"), PlistValue::Real(5.5));
    EXPECT_EQ(value(dict(dict(dict(game2, "Stats"), "3"), "Batting"), "Batted"),
              PlistValue::Boolean(false));

    // The players of each game in batting order.
    const auto sortMap = [&](const XMLDictionary& game) {
        QList<QPair<qint64, qint64>> out;
        for (const PlistValue& e : value(game, "PlayerSortMap").ArrayValue()) {
            const XMLDictionary& d = e.DictionaryValue();
            EXPECT_EQ(d.Keys(), QStringList({"StatSortField", "PlayerID"}));
            EXPECT_EQ(value(d, "PlayerID").kind(), PlistValue::Kind::Integer);
            out.append(
                {value(d, "StatSortField").IntegerValue(), value(d, "PlayerID").IntegerValue()});
        }
        return out;
    };
    EXPECT_EQ(sortMap(game1), (QList<QPair<qint64, qint64>>{{1, 3}, {2, 1}, {3, 2}}));
    EXPECT_EQ(sortMap(game2), (QList<QPair<qint64, qint64>>{{1, 1}, {2, 2}, {3, 3}}));

    // Templates: the grids' columns without ID, the player's name, hidden columns, columns
    // the table lacks and the order field; every key with its type and its title.
    const XMLDictionary& playerTemplate = dict(root, "PlayerTemplate");
    EXPECT_EQ(playerTemplate.Keys(), QStringList({"Keys", "Types", "Alias"}));
    EXPECT_EQ(texts(value(playerTemplate, "Keys")),
              QStringList({"First", "Last", "Jersey", "Position", "Active"}));
    EXPECT_EQ(texts(value(playerTemplate, "Types")),
              QStringList({"String", "String", "String", "String", "Boolean"}));
    EXPECT_EQ(texts(value(playerTemplate, "Alias")),
              QStringList({"First Name", "Last Name", "#", "Pos", "Active"}));
    const XMLDictionary& gameTemplate = dict(root, "GameTemplate");
    EXPECT_EQ(texts(value(gameTemplate, "Keys")),
              QStringList({"GameNo", "GameDate", "Opponent", "Result"}));
    EXPECT_EQ(texts(value(gameTemplate, "Types")),
              QStringList({"Number", "Date", "String", "String"}));
    EXPECT_EQ(texts(value(gameTemplate, "Alias")),
              QStringList({"Game", "Date", "Opponent", "W/L"}));
    const XMLDictionary& statsTemplate = dict(root, "StatsTemplate");
    EXPECT_EQ(statsTemplate.Keys(), QStringList({"Batting", "Pitching"}));
    const XMLDictionary& battingTemplate = dict(statsTemplate, "Batting");
    EXPECT_EQ(texts(value(battingTemplate, "Keys")),
              QStringList({"Plate", "Single", "Double", "HomeRun", "RBI", "Walks", "Batted"}));
    EXPECT_EQ(texts(value(battingTemplate, "Types")),
              QStringList({"Number", "Number", "Number", "Number", "Number", "Number", "Boolean"}));
    EXPECT_EQ(texts(value(battingTemplate, "Alias")),
              QStringList({"PA", "1B", "2B", "HR", "RBI", "BB", "Batted"}));
    EXPECT_EQ(texts(value(dict(statsTemplate, "Pitching"), "Keys")),
              QStringList({"PitchOrder", "IP", "HitsAllowed", "SO"}));

    const XMLDictionary& attributes = dict(root, "Attributes");
    EXPECT_EQ(value(attributes, "Order Field"), PlistValue::String("BatOrder"));
    EXPECT_EQ(value(attributes, "Order Field Category"), PlistValue::String("Batting"));
    EXPECT_EQ(texts(value(attributes, "Stat Categories")), QStringList({"Batting", "Pitching"}));
    EXPECT_EQ(value(attributes, "Download Team File URL").StringValue(),
              "https://software.quorvant.com/iphone/SampleTeam.plist");

    // The document itself: the 1.0 header, reals in their fixed pattern, markup escaped.
    const QStringList lines = text_.split('\n');
    ASSERT_GT(lines.size(), 3);
    EXPECT_EQ(lines[0], "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    EXPECT_TRUE(
        lines[1].startsWith("<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\""));
    EXPECT_EQ(lines[2], "<plist version=\"1.0\">");
    EXPECT_TRUE(text_.contains("<real>5.5</real>"));
    EXPECT_TRUE(text_.contains("<real>2.0</real>"));
    EXPECT_TRUE(text_.contains("<string>O'Neil &lt;Owls&gt; &amp; Co</string>"));
}

// Every scalar as "kind:value", so that two readers' trees compare as JSON.
QJsonValue tagged(const PlistValue& v)
{
    switch (v.kind()) {
    case PlistValue::Kind::Dictionary: {
        QJsonObject o;
        const XMLDictionary& d = v.DictionaryValue();
        for (int i = 0; i < d.Count(); ++i)
            o.insert(d.Key(i), tagged(d.ValueAt(i)));
        return o;
    }
    case PlistValue::Kind::Array: {
        QJsonArray a;
        for (const PlistValue& item : v.ArrayValue())
            a.append(tagged(item));
        return a;
    }
    case PlistValue::Kind::String:
        return "string:" + v.StringValue();
    case PlistValue::Kind::Integer:
        return "integer:" + QString::number(v.IntegerValue());
    case PlistValue::Kind::Real:
        return "real:" + QString::number(v.RealValue(), 'g', 17);
    case PlistValue::Kind::Boolean:
        return QString(v.BooleanValue() ? "bool:true" : "bool:false");
    default:
        return "other";
    }
}

const char* kPythonReader = R"(
import json, plistlib, sys
def tag(v):
    if isinstance(v, dict): return {k: tag(x) for k, x in v.items()}
    if isinstance(v, list): return [tag(x) for x in v]
    if isinstance(v, bool): return "bool:" + ("true" if v else "false")
    if isinstance(v, int): return "integer:%d" % v
    if isinstance(v, float): return "real:" + format(v, ".17g")
    if isinstance(v, str): return "string:" + v
    return "other"
with open(sys.argv[1], "rb") as f:
    print(json.dumps(tag(plistlib.load(f))))
)";

TEST_F(CompanionWriterTest, TheSampleTeamAddressFollowsTheMakersWebAddress)
{
    FileClass& prefs = Globals::SystemPrefs();
    prefs.SetString("Web Address Maker", "https://mirror.example.org/");
    const XMLDictionary root = saveAndRead();
    prefs.DeletePref("Web Address Maker");
    EXPECT_EQ(value(dict(root, "Attributes"), "Download Team File URL").StringValue(),
              "https://mirror.example.org/iphone/SampleTeam.plist");
}

TEST_F(CompanionWriterTest, PythonsPlistReaderSeesTheSameTree)
{
    const XMLDictionary root = saveAndRead();
    QProcess python;
    python.start("python3", {"-c", kPythonReader, path_});
    ASSERT_TRUE(python.waitForStarted()) << "python3 is needed (Debian package python3)";
    ASSERT_TRUE(python.waitForFinished(30000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QJsonDocument fromPython = QJsonDocument::fromJson(python.readAllStandardOutput());
    ASSERT_TRUE(fromPython.isObject());
    EXPECT_EQ(fromPython.object(), tagged(PlistValue(root)).toObject());

    // A few values spelled out, so that agreement is not agreement on something empty.
    const QJsonObject o = fromPython.object();
    EXPECT_EQ(o["Name"], "string:Hawks & <Co>");
    EXPECT_EQ(o["Players"].toArray()[1].toObject()["Last"], "string:O'Neil");
    EXPECT_EQ(o["Players"].toArray()[0].toObject()["ID"], "real:1");
    const QJsonObject game1 = o["Games"].toArray()[0].toObject();
    EXPECT_EQ(game1["PlayerSortMap"].toArray()[0].toObject()["PlayerID"], "integer:3");
    EXPECT_EQ(game1["Stats"].toObject()["2"].toObject()["Batting"].toObject()["HomeRun"], "real:1");
    EXPECT_EQ(o["StatsTemplate"].toObject()["Pitching"].toObject()["Alias"].toArray().size(), 4);
}

TEST_F(CompanionWriterTest, GamesWithoutOwnRowsAndPlayersWithTwoRows)
{
    CompanionTeam::Run(*db_, "INSERT INTO Games (ID, GameNo, Opponent) VALUES (3, NULL, 'Jays')");
    CompanionTeam::Run(*db_, "INSERT INTO Stats (PlayerID, GameID, Plate) VALUES (2, 2, 1)");
    const XMLDictionary root = saveAndRead();
    const PlistArray& games = value(root, "Games").ArrayValue();
    ASSERT_EQ(games.size(), 3u);
    // A game without rows: everyone with stats elsewhere is listed with an empty dictionary.
    const XMLDictionary& game3 = games[2].DictionaryValue();
    EXPECT_EQ(value(game3, "GameNo"), PlistValue::Real(0));
    EXPECT_EQ(value(game3, "GameDate"), PlistValue::String(""));
    EXPECT_EQ(dict(game3, "Stats").Keys(), QStringList({"1", "2", "3"}));
    EXPECT_EQ(dict(dict(game3, "Stats"), "1").Count(), 0);
    EXPECT_TRUE(value(game3, "PlayerSortMap").ArrayValue().empty());
    // Two rows for one game: no category for that player there.
    EXPECT_EQ(dict(dict(games[1].DictionaryValue(), "Stats"), "2").Count(), 0);
    EXPECT_EQ(value(games[1].DictionaryValue(), "PlayerSortMap").ArrayValue().size(), 4u);
}

TEST_F(CompanionWriterTest, DefaultsAndEqualCategoryNames)
{
    CompanionTeam::Run(*db_, "DELETE FROM Variables");
    CompanionTeam::Run(*db_, "INSERT INTO Variables (Name, Value) VALUES "
                             "('Stat Category 1', 'Both'), ('Stat Category 2', 'Both')");
    const XMLDictionary root = saveAndRead();
    EXPECT_EQ(value(root, "Name").StringValue(), "MyTeam");
    const XMLDictionary& adams =
        dict(dict(value(root, "Games").ArrayValue()[0].DictionaryValue(), "Stats"), "1");
    EXPECT_EQ(adams.Keys(), QStringList({"Both"}));
    EXPECT_TRUE(dict(adams, "Both").HasKey("PitchOrder"));
    EXPECT_EQ(texts(value(dict(dict(root, "StatsTemplate"), "Both"), "Keys")),
              QStringList({"PitchOrder", "IP", "HitsAllowed", "SO"}));

    CompanionTeam::Run(*db_, "DELETE FROM Variables");
    CompanionTeam::Run(*db_, "DELETE FROM Players");
    CompanionTeam::Run(*db_, "DELETE FROM Stats");
    const XMLDictionary empty = saveAndRead();
    EXPECT_TRUE(value(empty, "Players").ArrayValue().empty());
    EXPECT_EQ(dict(empty, "StatsTemplate").Keys(), QStringList({"Offense", "Defense"}));
    EXPECT_EQ(dict(value(empty, "Games").ArrayValue()[0].DictionaryValue(), "Stats").Count(), 0);
}

TEST_F(CompanionWriterTest, FailedBuildIsReportedAndLeavesTheFile)
{
    QFile old(path_);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();
    CompanionGrids grids = CompanionTeam::Grids(*db_);
    grids.stats1.orderCol = "NoSuchColumn";
    const QString error = iPhone::SaveiPhonePlistFile(*db_, grids, path_);
    EXPECT_TRUE(error.startsWith("The iPhone file could not be saved.\n\n"));
    EXPECT_TRUE(error.contains("NoSuchColumn"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old contents");

    const QString unwritable =
        iPhone::SaveiPhonePlistFile(*db_, CompanionTeam::Grids(*db_), dir_.filePath("no/x.plist"));
    EXPECT_TRUE(unwritable.startsWith("The iPhone file could not be saved."));
}

TEST_F(CompanionWriterTest, ThePagesGridsDescribeTheSameFieldsAsTheirLists)
{
    const CompanionGrids fromLists = CompanionTeam::Grids(*db_);
    const QList<std::pair<const CompanionGrid*, int>> lists = {{&fromLists.roster, 1},
                                                               {&fromLists.games, 2},
                                                               {&fromLists.stats1, 3},
                                                               {&fromLists.stats2, 4}};
    for (const auto& [expected, list] : lists) {
        SCOPED_TRACE(list);
        DatabaseListbox grid;
        grid.InitializeProperties(*db_, expected->table, list, true);
        grid.OrderCol = expected->orderCol;
        const CompanionGrid g = CompanionGrid::FromGrid(grid);
        EXPECT_EQ(g.table, expected->table);
        EXPECT_EQ(g.orderCol, expected->orderCol);
        const QList<CompanionField> a = CompanionFields(*db_, g),
                                    b = CompanionFields(*db_, *expected);
        ASSERT_EQ(a.size(), b.size());
        ASSERT_FALSE(a.isEmpty());
        for (int i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].name, b[i].name);
            EXPECT_EQ(a[i].type, b[i].type);
            EXPECT_EQ(a[i].title, b[i].title);
        }
        // The grid's own companion template follows the same rule.
        const QVariantMap dict = grid.GetIOSTemplateDict();
        QStringList names, types, titles;
        for (const CompanionField& f : a) {
            names << f.name;
            types << f.type;
            titles << f.title;
        }
        EXPECT_EQ(dict["Keys"].toStringList(), names);
        EXPECT_EQ(dict["Types"].toStringList(), types);
        EXPECT_EQ(dict["Alias"].toStringList(), titles);
    }
}

} // namespace
