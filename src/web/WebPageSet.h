#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class ProgressHandle;
class QTemporaryDir;

// What the page set needs of the reports page: it shows each report, and each player's or
// game's sub-report, in turn and makes the page of what it shows.
class WebSiteSource {
public:
    virtual ~WebSiteSource();
    // The report list.
    virtual int ReportCount() = 0;
    virtual QString ReportName(int row) = 0;
    // The row has a page of its own (its Show box set, not grouped under the row above).
    virtual bool ReportIsSelected(int row) = 0;
    virtual int SelectedReport() = 0;       // -1 when none
    virtual void SelectReport(int row) = 0; // shows that row's report; -1 clears the selection
    // The popup of players or games of the shown report.
    virtual bool ReportHasSubReports() = 0;
    virtual int SubReportCount() = 0;
    virtual int SubReportPosition() = 0;
    virtual void SelectSubReport(int position) = 0;
    // The shown report's or sub-report's page: its name (the report's name, for a sub-report
    // followed by the entry's ID) and its text.
    virtual QString PageName() = 0;
    virtual QString CreatePage() = 0;
};

struct PageFailure {
    QString file;  // the file name inside the folder, or the folder itself
    QString error; // the system's text for the failure
};

struct WebPageSetResult {
    int pagesWritten = 0;
    QList<PageFailure> failures;
    bool complete() const { return failures.isEmpty(); }
    // One message naming every page that could not be written, with its error; the empty text
    // when the set is complete.
    QString Message(const QString& folder) const;
};

// Writes pages into one folder, each replacing its file whole through a save file, so that a
// failed page leaves the file it would have replaced as it was.
class WebPageWriter {
public:
    explicit WebPageWriter(QString folder);
    // Writes the page of a report or sub-report name under its page file name (web-safe form
    // and ".html"); make gives the text once the file could be opened. Records a failure and
    // returns false when the page could not be written.
    bool Write(const QString& pageName, const std::function<QString()>& make);
    bool Write(const QString& pageName, const QString& text);
    const WebPageSetResult& Result() const { return result_; }

private:
    QString folder_;
    WebPageSetResult result_;
};

// Writes every page of the set into the folder: each report that has a page of its own, and
// each sub-report of a per-player or per-game report, in list and popup order, going on after
// a page that fails. The progress label passes through every report's name and the bar
// advances once per report with a page. Afterwards each popup and the report list's selection
// are as they were.
WebPageSetResult WriteWebPageSet(WebSiteSource& source, const QString& folder,
                                 ProgressHandle* progress);

// A private folder of a unique name in the temporary folder for pages that are sent on
// (an upload), removed with the object. Null when none could be made.
std::unique_ptr<QTemporaryDir> NewStagingFolder();
