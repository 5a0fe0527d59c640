#include "DataFixture.h"

#include "grids/GridSchema.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
#include <cmath>

using namespace DataFixture;

namespace {

// What a heading needs to show whole: the style's size of the header section, with room for
// the sort indicator where the column is sorted.
int headingNeeds(const DatabaseListbox& grid, int column)
{
    const QHeaderView* h = grid.horizontalHeader();
    QStyleOptionHeader opt;
    opt.initFrom(h);
    opt.orientation = Qt::Horizontal;
    opt.section = column;
    opt.text = grid.Heading(column);
    opt.fontMetrics = QFontMetrics(h->font());
    if (h->isSortIndicatorShown() && h->sortIndicatorSection() == column)
        opt.sortIndicator = QStyleOptionHeader::SortDown;
    return h->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), h).width();
}

// What the column's widest cell needs to show unelided: its text and the cells' padding (3
// points on each side), or a check box.
int cellsNeed(const DatabaseListbox& grid, int column)
{
    constexpr int pad = 3;
    if (grid.ColumnType(column) == Listbox::TypeCheckBox)
        return grid.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &grid) + 2 * pad;
    const QFontMetricsF fm(grid.font());
    int widest = 0;
    for (int r = 0; r < grid.ListCount(); ++r)
        widest = std::max(widest, int(std::ceil(fm.horizontalAdvance(grid.Cell(r, column)))));
    return widest + 2 * pad;
}

// Each shown column that has a width at all, with what it lacks to show its heading and its
// cells whole.
QStringList cutColumns(const DatabaseListbox& grid)
{
    QStringList cut;
    for (int c = 0; c < grid.ColumnCount(); ++c) {
        const int width = grid.ColumnActualWidth(c);
        if (width == 0)
            continue; // the hidden ID
        const int needs = std::max(headingNeeds(grid, c), cellsNeed(grid, c));
        if (width < needs)
            cut << QStringLiteral("%1 (%2 of %3)").arg(grid.Heading(c)).arg(width).arg(needs);
    }
    return cut;
}

// Values a coach types, as wide as they come in a season: names, a type and a place from the
// game sheet's lists, three-digit counts, and one decimal in the decimal columns.
void typicalSeason(Pages& p)
{
    Exec(p.db(), "UPDATE Players SET Last = 'Hernandez', First = 'Christopher', Jersey = '88'");
    Exec(p.db(), "UPDATE Games SET GameNo = 88, GameDate = '2026-09-28', GameType = "
                 "'Post-Season', StartTime = '10:30 PM', DayOrNight = 'Night', Location = "
                 "'Neutral', Opponent = 'Riverside Prep', Score = '108-99'");
    QStringList sets;
    const GridSchema::Table stats = GridSchema::Read(p.db(), "Stats");
    for (const QString& name : stats.names) {
        if (name.endsWith("ID"))
            continue;
        switch (stats.ValueKind(name)) {
        case CellValue::Kind::Integer:
            sets << name + " = 888";
            break;
        case CellValue::Kind::Double:
            sets << name + " = 88.8";
            break;
        default:
            if (stats.Code(name) != 12) // not the check boxes
                sets << name + " = 'LF'";
        }
    }
    Exec(p.db(), "UPDATE Stats SET " + sets.join(", "));
}

} // namespace

TEST(DataPages, DefaultWidthsShowEveryHeadingAndATypicalValueWhole)
{
    for (qint64 sport = 1; sport <= 5; ++sport) {
        Pages p(sport);
        ASSERT_TRUE(p.ok);
        // The games and stats panels at the main window's default size.
        p.games->resize(312, 560);
        p.stats->resize(546, 564);
        p.AddPlayers(2);
        const qint64 game = p.AddGame();
        p.AddGame();
        typicalSeason(p);
        p.games->lbGames->UpdateList();
        p.SelectGame(game);
        for (DatabaseListbox* grid : {p.games->lbGames, p.stats->lbStats1, p.stats->lbStats2}) {
            ASSERT_GT(grid->ListCount(), 0);
            EXPECT_EQ(cutColumns(*grid).join(", "), "")
                << "sport " << sport << " " << grid->objectName().toStdString();
        }
    }
}
