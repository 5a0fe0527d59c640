#include "iphone/CompanionPlistLoader.h"
#include "iphone/CompanionTeam.h"
#include "iphone/iPhoneTexts.h"
#include "iphone/iPhoneWriter.h"
#include "support/QStringPrinter.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Outcome = CompanionPlistLoader::Outcome;

QStringList rowTexts(const QList<CompanionRow>& rows)
{
    QStringList out;
    for (const CompanionRow& r : rows)
        out << QStringList{r.action, r.id, r.text2, r.text3, r.match}.join('|');
    return out;
}

class CompanionLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db_ = CompanionTeam::Create();
        ASSERT_TRUE(iPhone::SaveAsDictionary(*db_, CompanionTeam::Grids(*db_), team_));
    }

    // The team's own file with a change made to its tree.
    QString teamText(const std::function<void(XMLDictionary&)>& change = {})
    {
        XMLDictionary root = team_;
        if (change)
            change(root);
        return root.ExportXMLString();
    }

    std::unique_ptr<Database> db_;
    XMLDictionary team_;
};

PlistArray& players(XMLDictionary& root)
{
    return root.Value("Players")->ArrayValue();
}

PlistArray& games(XMLDictionary& root)
{
    return root.Value("Games")->ArrayValue();
}

TEST_F(CompanionLoaderTest, TeamsOwnFileMatchesEveryRow)
{
    CompanionPlistLoader loader;
    const auto r = loader.ImportFromPlist(*db_, teamText());
    EXPECT_EQ(r.outcome, Outcome::Loaded);
    EXPECT_EQ(rowTexts(r.players), QStringList({"Ignore|1|Ann|Adams|YES", "Ignore|2|Bob|O'Neil|YES",
                                                "Ignore|3|Cal|Clark|YES"}));
    EXPECT_EQ(rowTexts(r.games), QStringList({"Ignore|1|Hawks|2024-04-02|YES",
                                              "Ignore|2|O'Neil <Owls> & Co|2024-04-09|YES"}));
    ASSERT_EQ(loader.Players().size(), 3);
    ASSERT_EQ(loader.Games().size(), 2);
    EXPECT_TRUE(loader.Games()[0].HasKey("Stats"));
    EXPECT_EQ(loader.StatusText(), QString());
}

TEST_F(CompanionLoaderTest, MatchNeedsTheSameIDAndFirstNameOrOpponent)
{
    const QString text = teamText([](XMLDictionary& root) {
        players(root)[0].DictionaryValue().Set("First", PlistValue::String("Anna"));
        players(root)[1].DictionaryValue().Set("Last", PlistValue::String("Other"));
        players(root)[2].DictionaryValue().Set("ID", PlistValue::Real(-1));
        games(root)[0].DictionaryValue().Set("ID", PlistValue::Integer(7));
        players(root).push_back(players(root)[0]);
        players(root).back().DictionaryValue().Set("ID", PlistValue::String("12"));
    });
    CompanionPlistLoader loader;
    const auto r = loader.ImportFromPlist(*db_, text);
    ASSERT_EQ(r.outcome, Outcome::Loaded);
    EXPECT_EQ(rowTexts(r.players), QStringList({"Add|1|Anna|Adams|NO", "Ignore|2|Bob|Other|YES",
                                                "Add|-1|Cal|Clark|", "Add|12|Anna|Adams|NO"}));
    EXPECT_EQ(rowTexts(r.games).first(), "Add|7|Hawks|2024-04-02|NO");
}

TEST_F(CompanionLoaderTest, BrokenFilesShowTheirStatusAndLoadNothing)
{
    const QString players = "<key>Players</key><array><dict><key>ID</key><real>1</real>"
                            "<key>First</key><string>A</string><key>Last</key><string>B</string>"
                            "</dict></array>";
    const QString game = "<key>ID</key><real>1</real><key>Opponent</key><string>X</string>"
                         "<key>GameDate</key><string>2024-01-01</string>";
    const auto doc = [](const QString& body) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" + body +
               "</dict></plist>";
    };
    const auto games = [&](const QString& g) { return "<key>Games</key><array>" + g + "</array>"; };
    const QString stats = "<key>Stats</key><dict/>";
    struct Case {
        const char* name;
        QString text;
        Outcome outcome;
        QString status;
    };
    const QList<Case> cases = {
        {"array at the root", "<plist version=\"1.0\"><array/></plist>", Outcome::NotLoaded,
         iPhoneTexts::NotValidFile()},
        {"no Games", doc(players), Outcome::NotLoaded, iPhoneTexts::NotValidFile()},
        {"Players not an array", doc("<key>Players</key><dict/>" + games("")), Outcome::NotLoaded,
         iPhoneTexts::NotValidFile()},
        {"player without Last",
         doc("<key>Players</key><array><dict><key>ID</key><real>1</real><key>First</key>"
             "<string>A</string></dict></array>" +
             games("<dict><key>ID</key><real>1</real></dict>")),
         Outcome::NotLoaded, iPhoneTexts::PlayersFieldsMissing()},
        {"game without GameDate",
         doc(players + games("<dict><key>ID</key><real>1</real><key>Opponent</key>"
                             "<string>X</string>" +
                             stats + "</dict>")),
         Outcome::NotLoaded, iPhoneTexts::GamesFieldsMissing()},
        {"game without Stats", doc(players + games("<dict>" + game + "</dict>")),
         Outcome::NotLoaded,
         "Could not load. File is not a valid Quorvant iPhone plist file.\n\n'Stats' item was "
         "missing."},
        {"Stats not a dictionary",
         doc(players + games("<dict>" + game + "<key>Stats</key><array/></dict>")),
         Outcome::NotLoaded, iPhoneTexts::StatsMissing()},
        {"malformed XML", "<plist><dict><key>a</dict></plist>", Outcome::Message, QString()},
        // Never ID -1 proposed as Add: a number that does not fit 64 bits is a damaged file.
        {"ID beyond 64 bits",
         doc(QString(players).replace("<real>1</real>", "<integer>18446744073709551615</integer>") +
             games("")),
         Outcome::NotLoaded, iPhoneTexts::NotValidFile()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompanionPlistLoader loader;
        ASSERT_EQ(loader.ImportFromPlist(*db_, teamText()).outcome, Outcome::Loaded);
        const auto r = loader.ImportFromPlist(*db_, c.text);
        EXPECT_EQ(r.outcome, c.outcome);
        if (c.outcome == Outcome::Message)
            EXPECT_TRUE(r.text.startsWith("Exception error: ")) << r.text.toStdString();
        else
            EXPECT_EQ(r.text, c.status);
        EXPECT_TRUE(r.players.isEmpty());
        EXPECT_TRUE(r.games.isEmpty());
    }
    // The good games of a file whose players fail are not listed either, and an element that
    // is no dictionary keeps the text of the last failed check.
    CompanionPlistLoader loader;
    EXPECT_EQ(
        loader.ImportFromPlist(*db_, doc("<key>Players</key><array><string/></array>" + games("")))
            .text,
        QString());
    loader.ImportFromPlist(*db_, doc(players));
    const auto r = loader.ImportFromPlist(*db_, doc(players + games("<string/>")));
    EXPECT_EQ(r.text, iPhoneTexts::NotValidFile());
    EXPECT_TRUE(loader.Players().isEmpty());
}

TEST_F(CompanionLoaderTest, EmptyListsLoadAndFilesAreReadAsUtf8)
{
    CompanionPlistLoader loader;
    const auto empty = loader.ImportFromPlist(
        *db_, "<plist version=\"1.0\"><dict><key>Players</key><array/><key>Games</key><array/>"
              "</dict></plist>");
    EXPECT_EQ(empty.outcome, Outcome::Loaded);
    EXPECT_TRUE(empty.players.isEmpty() && empty.games.isEmpty());

    QTemporaryDir dir;
    const QString path = dir.filePath("team.plist");
    CompanionTeam::Run(*db_, "UPDATE Players SET First = 'Zoë' WHERE ID = 1");
    ASSERT_EQ(iPhone::SaveiPhonePlistFile(*db_, CompanionTeam::Grids(*db_), path), QString());
    const auto r = loader.LoadFile(*db_, path);
    ASSERT_EQ(r.outcome, Outcome::Loaded);
    EXPECT_EQ(rowTexts(r.players).first(), "Ignore|1|Zoë|Adams|YES");
    const auto missing = loader.LoadFile(*db_, dir.filePath("none.plist"));
    EXPECT_EQ(missing.outcome, Outcome::Message);
    EXPECT_EQ(missing.text, iPhoneTexts::LoadProblem());
}

} // namespace
