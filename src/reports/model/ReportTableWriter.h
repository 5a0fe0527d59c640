#pragma once

#include "reports/model/ReportHTMLTable.h"
#include "reports/model/ReportQuery.h"

#include <QHash>
#include <QString>
#include <functional>

class Database;

// A report's HTML table made straight from its rows, exactly as the report view would show
// and render them, without filling a view: the report is read once and its SELECT run for
// each player or game asked for. The web page set writes its pages with it.
class ReportTableWriter {
public:
    // How the report view lays its columns out: the width it spreads them across and its
    // measure of a text. A report whose SELECT joins a totals row has its columns widened to
    // that row's texts, as the view does on screen.
    struct Layout {
        int width = 900;
        std::function<double(const QString&)> measure;
    };

    ReportTableWriter(Database& db, qint64 listID, Layout layout,
                      ReportHTMLTable::Style style = {});

    // The table for the chosen player or game (0 for none); the empty text when the report
    // has no rows but its totals, or its query failed.
    QString HTML(qint64 chosenID);
    // Why the last query failed, as the report view tells it; empty when it ran.
    const QString& Error() const { return error_; }

private:
    Database& db_;
    ReportQuery report_;
    Layout layout_;
    ReportHTMLTable::Style style_;
    QString widthsMode_;
    QString error_;
    QHash<QString, double> measured_;
};
