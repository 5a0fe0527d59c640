#include "OldFiles.h"

#include "db/DatabaseGlobals.h"
#include "web/WebTemplates.h"

#include <QDir>

#include <QSet>
#include <QTemporaryDir>

using namespace SportFixture;

namespace {

struct OldFile {
    const char* name;
    qint64 sport;
    int schema;
};

const QList<OldFile> kOldFiles{
    {"baseball 0", SportSchema::kBaseball, 0},     {"baseball 4", SportSchema::kBaseball, 4},
    {"baseball 5", SportSchema::kBaseball, 5},     {"baseball 15", SportSchema::kBaseball, 15},
    {"soccer 0", SportSchema::kSoccer, 0},         {"soccer 2", SportSchema::kSoccer, 2},
    {"basketball 0", SportSchema::kBasketball, 0}, {"basketball 2", SportSchema::kBasketball, 2}};

void build(Database& db, const OldFile& f)
{
    if (f.sport == SportSchema::kBaseball)
        OldFiles::Baseball(db, f.schema);
    else
        OldFiles::SoccerOrBasketball(db, f.sport, f.schema);
}

// An opened file: its sport object made for a window over the database, then the upgrade.
struct Opened {
    FakeMainWindow window;
    std::unique_ptr<SportInterface> sport;
    bool constructed = false;
    bool upgraded = false;

    void open(qint64 sportID)
    {
        sport = SportInterface::Create(sportID);
        constructed = sport->Constructor(window, false);
        upgraded = constructed && sport->CheckSchemaVersion();
    }
};

QSet<QString> columnSet(Database& db, const QString& table)
{
    const QStringList c = Columns(db, table);
    return QSet<QString>(c.begin(), c.end());
}

} // namespace

TEST(SchemaUpgrade, OlderFilesReachTheCurrentSchemaWithEveryRow)
{
    for (const OldFile& f : kOldFiles) {
        SCOPED_TRACE(f.name);
        ScriptedUIServices::Current().clear();
        Opened o;
        build(o.window.db, f);
        Database& db = o.window.db;
        const QStringList oldStats = Columns(db, "Stats");
        const QString rowCounts = "SELECT (SELECT count(*) FROM Players), (SELECT count(*) FROM "
                                  "Games), (SELECT count(*) FROM Stats), (SELECT count(*) FROM "
                                  "Lists)";
        const QStringList before = Rows(db, rowCounts).first();
        o.open(f.sport);
        ASSERT_TRUE(o.upgraded);
        EXPECT_EQ(ScriptedUIServices::Current().messages(), QStringList());

        NewFile fresh(f.sport);
        for (const char* table : {"Players", "Stats", "Lists", "ListFields", "Games", "Variables"})
            EXPECT_EQ(columnSet(db, table), columnSet(fresh.db(), table)) << table;
        EXPECT_EQ(Rows(db, rowCounts).first(), before);
        EXPECT_EQ(DatabaseGlobals::GetVariable(db, "schema_version", {}),
                  f.sport == SportSchema::kBaseball ? "16" : "4");
        if (f.sport == SportSchema::kBaseball && f.schema >= 5)
            // The values of the misspelled columns stay with their rows; an empty cell is 0.
            EXPECT_EQ(Rows(db, "SELECT Sacrifice, SacrificeFly FROM Stats ORDER BY ID"),
                      (QList<QStringList>{{"1", "2"}, {"2", "0"}, {"0", "1"}}));

        // Rows added after the upgrade hold what a new file's would in the columns it added.
        ASSERT_TRUE(db.SQLExecute("INSERT INTO Stats (PlayerID, GameID) VALUES (2, 2)"));
        const auto info = Rows(db, "PRAGMA table_info(Stats)");
        for (const QStringList& col : info) {
            if (oldStats.contains(col[1]) || col[1] == "Sacrifice" || col[1] == "SacrificeFly")
                continue;
            EXPECT_EQ(Value(db, "SELECT \"" + col[1] + "\" FROM Stats ORDER BY ID DESC LIMIT 1"),
                      col[2].compare("varchar", Qt::CaseInsensitive) == 0 ? "" : "0")
                << col[1].toStdString();
        }
        ASSERT_TRUE(db.SQLExecute("INSERT INTO Players (First) VALUES ('New')"));
        EXPECT_EQ(Rows(db, "SELECT Active, Photo FROM Players WHERE First = 'New'"),
                  (QList<QStringList>{{"1", ""}}));
        EXPECT_EQ(Value(db, "SELECT group_concat(Active) FROM Players"), "1,1,1");
    }
}

TEST(SchemaUpgrade, OpeningAnUpgradedFileAgainChangesNothing)
{
    for (const OldFile& f : kOldFiles) {
        SCOPED_TRACE(f.name);
        Opened first;
        build(first.window.db, f);
        first.open(f.sport);
        ASSERT_TRUE(first.upgraded);
        Database& db = first.window.db;
        const QStringList dump = Dump(db);
        const qint64 changes = db.TotalChanges();
        auto again = SportInterface::Create(f.sport);
        ASSERT_TRUE(again->Constructor(first.window, false));
        ASSERT_TRUE(again->CheckSchemaVersion());
        EXPECT_EQ(db.TotalChanges(), changes);
        EXPECT_EQ(Dump(db), dump);
    }
}

TEST(SchemaUpgrade, BaseballRepairsAndColumnsOfTheOldSteps)
{
    Opened o;
    OldFiles::Baseball(o.window.db, 0);
    o.open(SportSchema::kBaseball);
    ASSERT_TRUE(o.upgraded);
    Database& db = o.window.db;
    // The misspelled column's values moved; empty cells of the filled columns became 0.
    EXPECT_EQ(
        Rows(db, "SELECT Sacrifice, Interference, FieldersChoice, SacrificeFly FROM Stats "
                 "ORDER BY ID"),
        (QList<QStringList>{{"1", "0", "0", "0"}, {"2", "1", "0", "0"}, {"0", "0", "0", "0"}}));
    EXPECT_EQ(Value(db, "SELECT count(*) FROM ListFields WHERE colExpression LIKE '%Sacrafice%'"),
              "0");
    EXPECT_EQ(Value(db, "SELECT count(*) FROM Lists WHERE sqlSelect LIKE '%Sacrafice%'"), "0");
    const QString report = Value(db, "SELECT sqlSelect FROM Lists WHERE ID = 5");
    EXPECT_TRUE(report.contains("s.batted='1'")) << report.toStdString();
    EXPECT_TRUE(report.contains("s.pitched = 'True'")) << report.toStdString();
    EXPECT_EQ(Value(db, "SELECT colExpression FROM ListFields WHERE aliasName = 'P'"),
              "sum(s.pitched='1')");
    // The list columns of the steps, with their headings and orders.
    EXPECT_EQ(Rows(db, "SELECT ListID, colExpression, aliasName, Alignment, fieldOrder, Show, "
                       "colWidth FROM ListFields WHERE ListID = 3 AND ID > 5 ORDER BY ID"),
              (QList<QStringList>{{"3", "Stats.Position", "Pos", "2", "24", "0", "1*"},
                                  {"3", "Stats.FieldersChoice", "FC", "2", "18", "0", "1*"},
                                  {"3", "Stats.PosInn1", "Inn1", "2", "25", "0", "1*"},
                                  {"3", "Stats.PosInn2", "Inn2", "2", "26", "0", "1*"},
                                  {"3", "Stats.PosInn3", "Inn3", "2", "27", "0", "1*"},
                                  {"3", "Stats.PosInn4", "Inn4", "2", "28", "0", "1*"},
                                  {"3", "Stats.PosInn5", "Inn5", "2", "29", "0", "1*"},
                                  {"3", "Stats.PosInn6", "Inn6", "2", "30", "0", "1*"},
                                  {"3", "Stats.SacrificeFly", "SF", "2", "17", "0", "1*"},
                                  {"3", "Stats.StolenBaseAttempts", "SBA", "2", "15", "0", "1*"},
                                  {"3", "Stats.LeftOnBase", "LOB", "2", "19", "0", "1*"},
                                  {"3", "Stats.CStolenBaseAttempts", "C-SBA", "2", "24", "0", "1*"},
                                  {"3", "Stats.CCaughtStealing", "C-CS", "2", "24", "0", "1*"},
                                  {"3", "Stats.CPassedBalls", "C-PB", "2", "24", "0", "1*"}}));
    EXPECT_EQ(Value(db, "SELECT group_concat(aliasName, ' ') FROM ListFields WHERE ListID = 4 "
                        "AND ID > 9"),
              "C-SBA C-CS C-PB GS CG ShO BF PIP 2B 3B HR SFA SHA BK PO SBA");
    EXPECT_EQ(Rows(db, "SELECT colExpression, aliasName, fieldOrder, Show FROM ListFields WHERE "
                       "ListID = 1 AND ID > 2 ORDER BY ID"),
              (QList<QStringList>{{"Active", "Active", "0", "1"},
                                  {"Players.Photo", "Photo URL", "12", "0"}}));
    EXPECT_EQ(DatabaseGlobals::GetVariable(db, "Stat Category 1", {}), "Batting");
    EXPECT_EQ(DatabaseGlobals::GetVariable(db, "Stat Category 2", {}), "Pitching");
    // Without the older application's copies the file gets the built-in template and styles.
    EXPECT_EQ(
        Rows(db, "SELECT Name, Value FROM Variables WHERE Name IN ('ReportTemplate.htm', "
                 "'MasterStyles.css') ORDER BY ID"),
        (QList<QStringList>{{"ReportTemplate.htm", WebTemplates::BuiltIn("ReportTemplate.htm")},
                            {"MasterStyles.css", WebTemplates::BuiltIn("MasterStyles.css")}}));
    EXPECT_EQ(Value(db, "SELECT count(*) FROM Players WHERE Email IS NULL"), "0");
}

TEST(SchemaUpgrade, TheOlderApplicationsTemplateTravelsIntoTheFile)
{
    const QString folder = WebTemplates::OldTemplateFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        QFile f(QDir(folder).filePath("ReportTemplate.htm"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><body>#report#</body></html>");
    }
    Opened o;
    OldFiles::Baseball(o.window.db, 5);
    o.open(SportSchema::kBaseball);
    QDir(folder).removeRecursively();
    ASSERT_TRUE(o.upgraded);
    EXPECT_EQ(
        Rows(o.window.db, "SELECT Name, Value FROM Variables WHERE Name IN "
                          "('ReportTemplate.htm', 'MasterStyles.css') ORDER BY ID"),
        (QList<QStringList>{{"ReportTemplate.htm", "<html><body>#report#</body></html>"},
                            {"MasterStyles.css", WebTemplates::BuiltIn("MasterStyles.css")}}));
}

TEST(SchemaUpgrade, BasketballGetsItsTwoStatisticsOnBothLists)
{
    Opened o;
    OldFiles::SoccerOrBasketball(o.window.db, SportSchema::kBasketball, 2);
    o.open(SportSchema::kBasketball);
    ASSERT_TRUE(o.upgraded);
    EXPECT_EQ(Rows(o.window.db, "SELECT ListID, colExpression, aliasName, Alignment, fieldOrder, "
                                "Show FROM ListFields WHERE colExpression LIKE 'Stats.%' AND "
                                "aliasName <> 'ID' ORDER BY ID"),
              (QList<QStringList>{{"3", "Stats.Deflections", "Def", "2", "17", "0"},
                                  {"4", "Stats.Deflections", "Def", "2", "9", "0"},
                                  {"3", "Stats.Charges", "Ch", "2", "18", "0"},
                                  {"4", "Stats.Charges", "Ch", "2", "10", "0"}}));
    EXPECT_EQ(Value(o.window.db, "SELECT group_concat(Deflections || Charges) FROM Stats"),
              "00,00,00");
}

TEST(SchemaUpgrade, ASoccerUsersActiveColumnKeepsItsValues)
{
    auto& ui = ScriptedUIServices::Current();
    ui.clear();
    Opened o;
    OldFiles::SoccerOrBasketball(o.window.db, SportSchema::kSoccer, 0, true);
    o.open(SportSchema::kSoccer);
    ASSERT_TRUE(o.upgraded);
    Database& db = o.window.db;
    EXPECT_EQ(Rows(db, "SELECT usrActive, Active FROM Players ORDER BY ID"),
              (QList<QStringList>{{"yes", "1"}, {"no", "1"}}));
    EXPECT_EQ(Rows(db, "SELECT colExpression, aliasName, fieldOrder, Show FROM ListFields WHERE "
                       "ListID = 1 ORDER BY ID"),
              (QList<QStringList>{{"First", "First", "0", "1"},
                                  {"usrActive", "Active", "1", "1"},
                                  {"Active", "Active", "0", "1"},
                                  {"Players.Photo", "Photo URL", "12", "0"}}));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().first(),
              "The Roster's 'Active' field has been renamed to 'usrActive'. Please adjust your "
              "reports as necessary. \nQuorvant will now add a new 'Active' field to the 'Roster' "
              "table. \n\nIf you would like to keep your original file intact, be sure to select "
              "'Save As...' from the 'File' menu.");
}

TEST(SchemaUpgrade, AStepThatFailsLeavesTheFileAsItWas)
{
    for (const OldFile& f : kOldFiles) {
        SCOPED_TRACE(f.name);
        auto& ui = ScriptedUIServices::Current();
        ui.clear();
        Opened o;
        Database& db = o.window.db;
        build(db, f);
        if (f.schema == 15) {
            // Its one step rebuilds the roster: a player's empty cell is filled first.
            OldFiles::Run(db, "UPDATE Players SET Email = NULL WHERE ID = 1");
            OldFiles::Run(db, "CREATE TRIGGER fail BEFORE UPDATE ON Players "
                              "BEGIN SELECT RAISE(ABORT, 'forced'); END");
        } else {
            // Late in the upgrade, after every other step has made its changes.
            OldFiles::Run(db, "CREATE TRIGGER fail BEFORE INSERT ON ListFields WHEN "
                              "NEW.colExpression = 'Players.Photo' "
                              "BEGIN SELECT RAISE(ABORT, 'forced'); END");
        }
        // The category names the sport object writes at every open are not part of the step.
        auto sport = SportInterface::Create(f.sport);
        ASSERT_TRUE(sport->Constructor(o.window, false));
        const QStringList dump = Dump(db);
        EXPECT_FALSE(sport->CheckSchemaVersion());
        EXPECT_EQ(Dump(db), dump);
        EXPECT_FALSE(db.InTransaction());
        const QStringList messages = ui.messages();
        ASSERT_EQ(messages.size(), 2) << messages.join(" / ").toStdString();
        EXPECT_TRUE(messages[0].startsWith("Database Error: ")) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains("forced"));
        EXPECT_EQ(messages[1], SportBase::kUpgradeFailed);
        EXPECT_EQ(ui.quitCount, 0);
    }
}

TEST(SchemaUpgrade, CurrentFilesAreLeftAloneAndNewerOnesRefused)
{
    auto& ui = ScriptedUIServices::Current();
    const QList<std::tuple<qint64, QString, bool, QString>> cases{
        {SportSchema::kBaseball, "16", true, "16"},  {SportSchema::kSoccer, "4", true, "4"},
        {SportSchema::kBasketball, "4", true, "4"},  {SportSchema::kFootball, "0", true, "0"},
        {SportSchema::kVolleyball, "0", true, "0"},  {SportSchema::kFootball, "-3", true, "0"},
        {SportSchema::kVolleyball, "-1", true, "0"}, {SportSchema::kBaseball, "17", false, "17"},
        {SportSchema::kFootball, "1", false, "1"},   {SportSchema::kSoccer, "5", false, "5"}};
    for (const auto& [sportID, stored, ok, after] : cases) {
        SCOPED_TRACE((QString::number(sportID) + " at " + stored).toStdString());
        ui.clear();
        NewFile f(sportID);
        ASSERT_TRUE(f.ok);
        DatabaseGlobals::SetVariable(f.db(), "schema_version", stored);
        const qint64 changes = f.db().TotalChanges();
        EXPECT_EQ(f.sport->CheckSchemaVersion(), ok);
        EXPECT_EQ(DatabaseGlobals::GetVariable(f.db(), "schema_version", {}), after);
        if (stored == after)
            EXPECT_EQ(f.db().TotalChanges(), changes);
        EXPECT_EQ(ui.messages(), ok ? QStringList() : QStringList{SportBase::kNotCompatible});
        EXPECT_EQ(ui.quitCount, 0);
    }
}

namespace {

// A window over a file opened from disk: the copy in memory is the window's database.
struct DiskWindow : FakeMainWindow {
    std::unique_ptr<Database> copy;
    Database& TeamDatabase() override { return *copy; }
};

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(SchemaUpgrade, AFileOfANewerSchemaOnDiskIsNotTouched)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Future.qrv");
    {
        NewFile f(SportSchema::kBaseball);
        ASSERT_TRUE(f.ok);
        DatabaseGlobals::SetVariableInt(f.db(), "schema_version", 17);
        ASSERT_TRUE(DatabaseGlobals::CopyToDisk(f.db(), path, true));
    }
    const QByteArray bytes = bytesOf(path);
    ASSERT_FALSE(bytes.isEmpty());
    auto& ui = ScriptedUIServices::Current();
    ui.clear();
    {
        Database disk;
        disk.SetDatabaseFile(path);
        disk.SetEncryptionKey(DatabaseGlobals::TeamFileKey());
        ASSERT_TRUE(disk.Connect());
        DiskWindow window;
        window.copy = DatabaseGlobals::CopyToMemory(disk);
        ASSERT_TRUE(window.copy);
        EXPECT_FALSE(SportInterface::ForOpenedFile(window));
    }
    EXPECT_EQ(ui.messages(), QStringList{SportBase::kNotCompatible});
    EXPECT_EQ(ui.quitCount, 0);
    EXPECT_EQ(bytesOf(path), bytes);
}
