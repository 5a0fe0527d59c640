#include "GridFixture.h"

#include "db/DatabaseGlobals.h"

using namespace GridFixture;

TEST(ColumnSets, SaveLoadListAndDelete)
{
    StatsPage p;
    DatabaseListbox& g = *p.grid;
    g.SaveSet("Default");
    EXPECT_EQ(DatabaseGlobals::GetVariable(*p.db, "Saved Set 3Default", ""),
              "True,True,True,True,True,True,True,False");

    // A set name with a comma and a quote is stored and found again.
    Exec(*p.db,
         "UPDATE ListFields SET Show = 0 WHERE ListID = 3 AND colExpression = 'Stats.Double'");
    g.SaveSet("Bob's, short");
    p.grid2->SaveSet("Pitching");
    EXPECT_EQ(g.GetSetsArray(), (QStringList{"Default", "Bob's, short"}));
    EXPECT_EQ(p.grid2->GetSetsArray(), QStringList{"Pitching"});

    g.LoadSet("Default");
    EXPECT_EQ(g.ColumnCount(), 7);
    g.LoadSet("Bob's, short");
    EXPECT_EQ(g.ColumnCount(), 6);
    EXPECT_EQ(g.FindColumn("Stats.Double"), -1);
    EXPECT_EQ(g.ListCount(), 3);

    // A name never saved changes nothing and reloads nothing.
    g.SetCell(0, 1, "unsaved");
    g.LoadSet("Nothing");
    EXPECT_EQ(g.Cell(0, 1), "unsaved");

    g.DeleteSet("Default");
    EXPECT_EQ(g.GetSetsArray(), QStringList{"Bob's, short"});
    EXPECT_EQ(p.grid2->GetSetsArray(), QStringList{"Pitching"});
}

TEST(ColumnSets, AFieldAddedAfterTheSetWasSavedIsHidden)
{
    StatsPage p;
    DatabaseListbox& g = *p.grid;
    g.SaveSet("Default");
    Exec(*p.db, "INSERT INTO ListFields (ListID, colExpression, aliasName, fieldOrder, Show, "
                "colWidth) VALUES (3, 'Stats.Triple', '3B', 8, 1, '40')");
    g.InitializeProperties(*p.db, "Stats", 3, true);
    ASSERT_NE(g.FindColumn("Stats.Triple"), -1);
    g.LoadSet("Default");
    EXPECT_EQ(g.FindColumn("Stats.Triple"), -1);
    EXPECT_EQ(Rows(*p.db, "SELECT Show FROM ListFields WHERE colExpression = 'Stats.Triple'"), "0");

    // Entries other than "true" in any letter case hide their field.
    DatabaseGlobals::SetVariable(*p.db, "Saved Set 3Odd", "TRUE,1,,true");
    g.LoadSet("Odd");
    EXPECT_EQ(g.dbcolExpressions.join(","), "Stats.ID,Stats.Single");
}

TEST(FieldUseCheck, OverallPlayerAndGameReportsKeepTheirFields)
{
    StatsPage p;
    DatabaseListbox& g = *p.grid;
    Exec(*p.db, "INSERT INTO Lists (Name, Type, sqlSelect) VALUES "
                "('Season', 0, 'SELECT sum(s.HomeRun) FROM Stats s'), "
                "('Notes', 3, 'Walks are good: s.Walks'), ('Link', 4, 's.Triple')");
    const struct {
        const char* field;
        bool removable;
    } cases[] = {
        {"Stats.HomeRun", false}, {"HomeRun", false}, {"Stats.Home", false}, // a prefix of a name
        {"Stats.Walks", true},    {"Triple", true},   {"Nickname", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(g.FieldCanBeRemoved(c.field), c.removable) << c.field;
    Exec(*p.db,
         "INSERT INTO Lists (Name, Type, sqlSelect) VALUES ('Game', 2, 'SELECT g.Nickname')");
    EXPECT_FALSE(g.FieldCanBeRemoved("Nickname"));
}
