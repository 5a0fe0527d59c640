// The menus of the web pages and the report list's rules for pages and their names.
#include "web/WebReportMenus.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace WebReportMenus;

namespace {

const QString kHead =
    "<form name=\"form_report\" method=\"post\" action=\"\">Select Report: <select "
    "onChange=\"window.location.href=this.options[this.selectedIndex].value\" "
    "name=\"SelectReport\"><!--BEGIN REPORT MENU -->";
const QString kTail = "<!--END REPORT MENU --></select></form>";

// Rows given as "show name type groupWithNext".
QList<ReportRow> rows(std::initializer_list<ReportRow> r)
{
    QList<ReportRow> list(r);
    for (int i = 0; i < list.size(); ++i)
        list[i].id = 10 + i;
    return list;
}

} // namespace

TEST(WebReportMenusTest, TypesAndPositions)
{
    struct Case {
        const char* type;
        int number;
        int position;
    };
    for (const Case& c : {Case{"1:5", 1, 5}, Case{"2", 2, 0}, Case{"1:3:7", 1, 3}, Case{"", 0, 0},
                          Case{"1:", 1, 0}, Case{"x", 0, 0}}) {
        EXPECT_EQ(TypeNumber(c.type), c.number) << c.type;
        EXPECT_EQ(PopupPosition(c.type), c.position) << c.type;
    }
}

TEST(WebReportMenusTest, WhichRowsGetAPageAndWhatGoesOntoIt)
{
    const QList<ReportRow> list = rows({{0, true, "A", "0", 1},
                                        {0, true, "B", "0", 1},
                                        {0, true, "C", "1", 0},
                                        {0, false, "D", "0", 1},
                                        {0, true, "E", "3", 0},
                                        {0, true, "F", "0", 1}});
    QList<bool> selected;
    for (int r = -1; r <= list.size(); ++r)
        selected << ReportIsSelected(list, r);
    // A grouped row has no page, even under a row whose Show box is cleared.
    EXPECT_EQ(selected, QList<bool>({false, true, false, false, false, false, true, false}));

    EXPECT_EQ(GroupedRows(list, 0), QList<int>({1, 2}));
    EXPECT_EQ(GroupedRows(list, 2), QList<int>());
    EXPECT_EQ(GroupedRows(list, 3), QList<int>({4}));
    EXPECT_EQ(GroupedRows(list, 5), QList<int>()); // the last row groups with nothing
    EXPECT_EQ(GroupedRows(list, -1), QList<int>());
}

TEST(WebReportMenusTest, PageLinks)
{
    EXPECT_EQ(PageFileName("Batting (Season)"), "Batting_Season.html");
    EXPECT_EQ(PageFileName("?!"), ".html");

    struct Case {
        int type;
        QString name;
        QString body;
        QList<qint64> ids;
        int position;
        std::optional<QString> link;
    };
    const Case cases[] = {
        {0, "Batting Totals", "SELECT 1", {}, 0, "BattingTotals.html"},
        {3, "Notes & News", "<p>hi</p>", {}, 0, "NotesNews.html"},
        {4,
         "Team Site",
         "http://example.org/team\r\nsecond line",
         {},
         0,
         "http://example.org/team"},
        {4, "Team Site", "http://example.org/a\nb", {}, 0, "http://example.org/a"},
        {4, "Team Site", "", {}, 0, ""},
        {1, "Game Log", "", {7, 3, 12}, 2, "GameLog12.html"},
        {1, "Game Log", "", {7, 3, 12}, 0, "GameLog7.html"},
        // A position no longer in the popup leads to the first entry's page; an empty popup
        // has no page to lead to.
        {2, "Box", "", {7, 3}, 5, "Box7.html"},
        {2, "Box", "", {}, 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportLink(c.type, c.name, c.body, c.ids, c.position), c.link)
            << c.name.toStdString();
}

TEST(WebReportMenusTest, MenusEscapeTheirEntriesAndMarkThePageShown)
{
    EXPECT_EQ(Menu({}), kHead + kTail);
    EXPECT_EQ(
        Menu({{"Hits & <Runs> #link#", "a\"b.html", false}, {"Pitching", "Pitching.html", true}}),
        kHead +
            "<option value=\"a&quot;b.html\">Hits &amp; &lt;Runs&gt; #link#</option>"
            "<option value=\"Pitching.html\" selected>Pitching</option>" +
            kTail);

    const QList<ReportRow> list = rows({{0, true, "Batting", "0", 1},
                                        {0, true, "Pitching", "0", 0},
                                        {0, false, "Hidden", "0", 0},
                                        {0, true, "Log", "1:1", 0}});
    auto link = [&](int row) -> std::optional<QString> {
        if (list[row].name == "Log")
            return std::nullopt;
        return PageFileName(list[row].name);
    };
    EXPECT_EQ(ReportMenu(list, 0, link),
              kHead + "<option value=\"Batting.html\" selected>Batting</option>" + kTail);
    // A selected row without an entry marks nothing.
    EXPECT_EQ(ReportMenu(list, 1, link),
              kHead + "<option value=\"Batting.html\">Batting</option>" + kTail);

    EXPECT_EQ(SubreportMenu(0, {{"Adams", "Log1"}}, 0), "");
    EXPECT_EQ(SubreportMenu(3, {}, -1), "");
    EXPECT_EQ(SubreportMenu(1, {}, -1), kHead + kTail);
    EXPECT_EQ(SubreportMenu(2, {{"Eagles (W, 5-3)", "Box 4"}, {"Hawks", "Box 9"}}, 1),
              kHead +
                  "<option value=\"Box4.html\">Eagles (W, 5-3)</option>"
                  "<option value=\"Box9.html\" selected>Hawks</option>" +
                  kTail);
}
