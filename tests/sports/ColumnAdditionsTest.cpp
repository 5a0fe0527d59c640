#include "OldFiles.h"

#include "db/DatabaseGlobals.h"
#include "db/QuorvantGlobals.h"
#include "platform/DatabaseTransaction.h"

using namespace SportFixture;

namespace {

// A basketball file from before its two newest statistics and the roster's photo and active
// columns, with rows.
std::unique_ptr<Database> olderBasketball(bool userActive = false)
{
    auto db = std::make_unique<Database>();
    EXPECT_TRUE(db->Connect());
    OldFiles::SoccerOrBasketball(*db, SportSchema::kBasketball, 0, userActive);
    return db;
}

const QString kFieldsOf = QStringLiteral(
    "SELECT ListID, colExpression, aliasName, Alignment, fieldOrder, Show, colWidth, Format "
    "FROM ListFields WHERE colExpression LIKE ? ORDER BY ID");

} // namespace

TEST(ColumnAdditions, AStatColumnGetsZeroAndAHiddenColumnOnEachList)
{
    auto db = olderBasketball();
    auto& ui = ScriptedUIServices::Current();
    ui.clear();
    EXPECT_TRUE(DatabaseGlobals::AddStatColumn(*db, "Deflections", "Def", "3,4", "17,9"));
    EXPECT_EQ(Value(*db, "SELECT group_concat(Deflections) FROM Stats"), "0,0,0");
    ASSERT_TRUE(db->SQLExecute("INSERT INTO Stats (PlayerID, GameID) VALUES (1, 2)"));
    EXPECT_EQ(Value(*db, "SELECT Deflections FROM Stats ORDER BY ID DESC LIMIT 1"), "0");
    EXPECT_EQ(Rows(*db, kFieldsOf, {"%Deflections%"}),
              (QList<QStringList>{{"3", "Stats.Deflections", "Def", "2", "17", "0", "1*", ""},
                                  {"4", "Stats.Deflections", "Def", "2", "9", "0", "1*", ""}}));
    EXPECT_TRUE(ui.messages().isEmpty());

    // Called again, or on a file whose column exists in another letter case: nothing at all.
    ASSERT_TRUE(db->SQLExecute("ALTER TABLE Stats ADD COLUMN charges integer"));
    ASSERT_TRUE(db->SQLExecute("UPDATE Stats SET charges = 4"));
    const QStringList dump = Dump(*db);
    EXPECT_TRUE(DatabaseGlobals::AddStatColumn(*db, "Deflections", "Def", "3,4", "17,9"));
    EXPECT_TRUE(DatabaseGlobals::AddStatColumn(*db, "Charges", "Ch", "3,4", "18,10"));
    EXPECT_EQ(Dump(*db), dump);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST(ColumnAdditions, ATextColumnIsEmptyAndHidden)
{
    auto db = olderBasketball();
    EXPECT_TRUE(
        DatabaseGlobals::AddVarCharColumnToTable(*db, "Photo", "Photo URL", "1", "12", "Players"));
    EXPECT_EQ(Rows(*db, "SELECT Photo FROM Players"), (QList<QStringList>{{""}, {""}}));
    EXPECT_EQ(Rows(*db, kFieldsOf, {"%Photo%"}),
              (QList<QStringList>{{"1", "Players.Photo", "Photo URL", "0", "12", "0", "1*", ""}}));
    const QStringList dump = Dump(*db);
    EXPECT_TRUE(
        DatabaseGlobals::AddVarCharColumnToTable(*db, "Photo", "Photo URL", "1", "12", "Players"));
    EXPECT_EQ(Dump(*db), dump);
}

TEST(ColumnAdditions, APlayerFieldIsShownOnTheRoster)
{
    auto db = olderBasketball();
    auto& ui = ScriptedUIServices::Current();
    ui.clear();
    EXPECT_TRUE(QuorvantGlobals::AddPlayerField(*db, "Active boolean NOT NULL DEFAULT '1'", "0"));
    EXPECT_EQ(Value(*db, "SELECT group_concat(Active) FROM Players"), "1,1");
    EXPECT_EQ(Rows(*db, kFieldsOf, {"Active"}),
              (QList<QStringList>{{"1", "Active", "Active", "0", "0", "1", "1*", ""}}));
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST(ColumnAdditions, TheUsersOwnPlayerFieldIsRenamedFirst)
{
    auto db = olderBasketball(true);
    auto& ui = ScriptedUIServices::Current();
    ui.clear();
    EXPECT_TRUE(QuorvantGlobals::AddPlayerField(*db, "Active boolean NOT NULL DEFAULT '1'", "0"));
    EXPECT_EQ(Rows(*db, "SELECT usrActive, Active FROM Players ORDER BY ID"),
              (QList<QStringList>{{"yes", "1"}, {"no", "1"}}));
    EXPECT_EQ(Rows(*db, kFieldsOf, {"%Active"}),
              (QList<QStringList>{{"1", "usrActive", "Active", "0", "1", "1", "1*", ""},
                                  {"1", "Active", "Active", "0", "0", "1", "1*", ""}}));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().first().startsWith(
        "The Roster's 'Active' field has been renamed to 'usrActive'."));
}

TEST(ColumnAdditions, AFailureChangesNothing)
{
    auto& ui = ScriptedUIServices::Current();
    struct Case {
        const char* name;
        const char* trigger; // makes the list column's insert fail
        std::function<bool(Database&)> add;
    };
    const QList<Case> cases{
        {"stat", "Stats.Deflections",
         [](Database& db) {
             return DatabaseGlobals::AddStatColumn(db, "Deflections", "Def", "3,4", "17,9");
         }},
        {"text", "Players.Photo",
         [](Database& db) {
             return DatabaseGlobals::AddVarCharColumnToTable(db, "Photo", "Photo URL", "1", "12",
                                                             "Players");
         }},
        {"player", "Active",
         [](Database& db) {
             return QuorvantGlobals::AddPlayerField(db, "Active boolean NOT NULL DEFAULT '1'", "0");
         }},
        {"no such table", "-",
         [](Database& db) {
             return DatabaseGlobals::AddVarCharColumnToTable(db, "Photo", "Photo URL", "1", "12",
                                                             "Coaches");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool insideUnit : {false, true}) {
            ui.clear();
            auto db = olderBasketball(c.name == QLatin1String("player"));
            OldFiles::Run(*db, QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON ListFields "
                                              "WHEN NEW.colExpression = '%1' "
                                              "BEGIN SELECT RAISE(ABORT, 'forced'); END")
                                   .arg(QLatin1String(c.trigger)));
            const QStringList dump = Dump(*db);
            if (insideUnit) {
                DatabaseTransaction unit(*db);
                EXPECT_FALSE(c.add(*db));
                EXPECT_TRUE(unit.Failed());
            } else {
                EXPECT_FALSE(c.add(*db));
            }
            EXPECT_EQ(Dump(*db), dump);
            EXPECT_FALSE(db->InTransaction());
            ASSERT_FALSE(ui.messages().isEmpty());
            EXPECT_TRUE(ui.messages().last().startsWith("Database Error: "));
        }
    }
}
