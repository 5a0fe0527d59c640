#pragma once

#include "sports/SportInterface.h"

#include <QString>
#include <QStringList>

class Database;
class DatabaseListbox;
class DatabaseTransaction;

// How one sport differs from the others: its resources, schema number, stats grid settings,
// headings, category names and MaxPreps statistic names.
struct SportSettings {
    qint64 sportID = 0;
    QString dataResource;    // the sport data file, "baseball_data.txt"
    QString reportsResource; // the default reports, "DefaultReportsBaseball.txt"
    qint64 schemaVersion = 0;
    int readOnlyColumns1 = 3; // leading columns of the first stats grid not edited in place
    QString orderCol1, checkedCol1, lockedColumns1;
    QString orderCol2, checkedCol2, lockedColumns2;
    QString heading1, heading2;   // defaults of "stStatHeading1" and "stStatHeading2"
    QString category1, category2; // "Stat Category 1" and "Stat Category 2"
    QString maxPrepsNames;        // one name a line, each line ended by a CR, a CR in front
};

// What the five sports share: they do the same things in the same order and differ only in
// their settings and in the steps that bring their older files up to date.
class SportBase : public SportInterface {
public:
    bool Constructor(MainWindowServices& window, bool isNew) override;
    QString kCommonGame() const override { return kCommonGame_; }
    QString kCommonOverall() const override { return kCommonOverall_; }
    QString kCommonPlayer() const override { return kCommonPlayer_; }
    QString DefaultReports() const override;
    bool CheckSchemaVersion() override;
    bool IsValidMaxPrepsStatistic(const QString& name) const override;
    qint64 SchemaVersion() const override { return s_.schemaVersion; }

    const SportSettings& Settings() const { return s_; }

    // The sections of a sport data text: every line end made a CR, then cut at each run of
    // eight TABs followed by a CR. The first seven are used.
    static QStringList SplitSportData(const QString& text);
    // Whether the name equals one whole line of a MaxPreps name list, in any letter case.
    static bool IsValidMaxPrepsStatistic(const QString& nameList, const QString& name);
    // Adds the four grid lists (roster, games, first and second stats grid) from their list
    // definition texts, TAB-separated. A malformed text is shown and nothing more is added.
    static bool AddDefaultLists(Database& db, const QStringList& listTexts);

    // The message for a file of a newer schema.
    static const QString kNotCompatible;
    // The message after an upgrade that could not be completed.
    static const QString kUpgradeFailed;

protected:
    explicit SportBase(SportSettings settings);

    // One numbered upgrade step, run inside the upgrade's unit of work; false when it failed.
    // A step without an action does nothing.
    virtual bool UpgradeStep(int step);

    // --- Helpers of the upgrade steps; each answers false once the upgrade has failed ---
    // Adds a column; a column of that name already there counts as added before (added false).
    bool AddColumn(const QString& table, const QString& definition, bool* added = nullptr);
    // Adds a grid list column from its definition text ("3;Stats.Position;Pos;2;24;FALSE;1*;").
    bool AddListColumn(const QString& text);
    // Runs one statement; a failure is shown and fails the upgrade.
    bool Execute(const QString& sql);
    // Stores the sport's category names where the file has none yet.
    bool StoreCategoryNames();
    // False once anything inside the upgrade has failed and been rolled back.
    bool Healthy() const;

    MainWindowServices* w = nullptr;
    Database* db = nullptr;

    // The seven texts of the sport data file.
    QString kDefaultRoster;
    QString kDefaultGames;
    QString kDefaultStats1; // baseball's batting, soccer's scoring, the others' offense
    QString kDefaultStats2; // pitching, goalkeeper, defense
    QString kCommonOverall_;
    QString kCommonPlayer_;
    QString kCommonGame_;

private:
    bool SetupLists();
    bool CreateOriginalDatabaseFile();
    void SetupStatsGrid(DatabaseListbox* grid, int readOnlyColumns, const QString& orderCol,
                        const QString& checkedCol);

    SportSettings s_;
    DatabaseTransaction* unit_ = nullptr; // the running upgrade's unit of work
};
