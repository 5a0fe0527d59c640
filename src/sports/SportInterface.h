#pragma once

#include <QString>
#include <memory>

class MainWindowServices;

// What the rest of the application knows of a team file's sport: the object a main window
// builds for its file, which sets up the stats grids, creates a new file's tables and lists,
// brings an older file up to date and answers for the sport's formula lists, default reports
// and MaxPreps statistic names.
class SportInterface {
public:
    virtual ~SportInterface();

    // Builds the object for the window: loads the sport data, sets up the two stats grids and
    // their headings and, for a new file, connects the window's database and creates its
    // tables and grid lists. False when the file cannot be worked on (the user has been told);
    // the window then refuses that file.
    virtual bool Constructor(MainWindowServices& window, bool isNew) = 0;

    // The report editor's built-in favourites of Game (Boxscore), Overall and Player reports.
    virtual QString kCommonGame() const = 0;
    virtual QString kCommonOverall() const = 0;
    virtual QString kCommonPlayer() const = 0;
    // The sport's default reports as report definition text.
    virtual QString DefaultReports() const = 0;
    // Brings an opened file up to the sport's current schema in one unit of work. False for a
    // file of a newer schema and for an upgrade that failed; either way the file is left as
    // it was and the user has been told.
    virtual bool CheckSchemaVersion() = 0;
    // Whether the sport's MaxPreps upload accepts a column of this heading.
    virtual bool IsValidMaxPrepsStatistic(const QString& name) const = 0;
    // The schema number ("schema_version") of the sport's files written by this version; a
    // file of a later number cannot be opened.
    virtual qint64 SchemaVersion() const = 0;

    // The object of the sport with this "SportID": 1 baseball, 2 basketball, 3 soccer,
    // 4 football, 5 volleyball; none for any other number.
    static std::unique_ptr<SportInterface> Create(qint64 sportID);

    // The sport object of an opened team file, built for its window: "SportID" (1 when the
    // file has none) names the sport, and the file is brought up to the sport's schema. None
    // when the file cannot be worked on; the user has been told.
    static std::unique_ptr<SportInterface> ForOpenedFile(MainWindowServices& window);
    // The sport object of a new team file of the chosen sport, whose tables and lists it
    // creates; the file then records the sport under "SportID". None when that failed.
    static std::unique_ptr<SportInterface> ForNewFile(MainWindowServices& window, qint64 sportID);

    // The message for a file of a sport this version does not know.
    static QString UnknownSportMessage(qint64 sportID);
    // The message for a file of a later schema number than its sport's.
    static QString NotCompatibleMessage();
};
