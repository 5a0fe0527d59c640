#pragma once

#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;
class SmartSplitter;
class ccSmartSplitter;

// The stats panel as the page lays it out: two lists divided by a horizontal bar, the second
// heading and column button riding with the bar.
class StatsPanelStandIn : public QWidget {
public:
    explicit StatsPanelStandIn(QWidget* parent);

    QLabel* stStatHeading1;
    QTableWidget* lbStats1;
    SmartSplitter* SplitterStats;
    QLabel* stStatHeading2;
    QPushButton* bAddPitchStats;
    QTableWidget* lbStats2;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

// A window laid out as the games and stats page: the games panel, the bar and the stats
// panel at their designed places with their locked edges, set up as the page's open handler
// does (an optional stored position standing in for the file's).
class GamesPageStandIn : public QWidget {
public:
    explicit GamesPageStandIn(std::optional<int> storedPosition = std::nullopt,
                              bool stayProportional = false);

    QWidget* cclGames;
    ccSmartSplitter* SplitterGames;
    StatsPanelStandIn* cclStats;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
