#include "DataFixture.h"

#include "controls/numberTextArea.h"
#include "panels/data/MiniCalendar.h"
#include "panels/data/placardButton.h"
#include "panels/data/wGameEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace DataFixture;

namespace {

QRgb at(const placardButton& b, int x, int y)
{
    return b.Backdrop().toImage().pixel(x, y) & 0xFFFFFF;
}

// Whether the inner part of the button's look holds a pixel near the colour (text is drawn
// smoothed).
bool inside(const placardButton& b, QRgb colour)
{
    const QImage img = b.Backdrop().toImage();
    for (int y = 2; y < img.height() - 2; ++y)
        for (int x = 2; x < img.width() - 2; ++x) {
            const QRgb p = img.pixel(x, y);
            if (std::abs(qRed(p) - qRed(colour)) < 60 &&
                std::abs(qGreen(p) - qGreen(colour)) < 60 &&
                std::abs(qBlue(p) - qBlue(colour)) < 60)
                return true;
        }
    return false;
}

struct Button {
    QWidget window;
    placardButton* b = new placardButton(&window);
    int actions = 0;
    Button()
    {
        b->setGeometry(10, 10, 70, 20);
        b->MouseDown = [](int, int) { return true; };
        QObject::connect(b, &placardButton::Action, [this] { ++actions; });
        window.show();
        b->setCaption("Sets");
    }
    void up() const
    {
        EXPECT_FALSE(b->picDown);
        EXPECT_EQ(at(*b, 40, 3), 0xEEEEEEu);
        EXPECT_EQ(at(*b, 0, 0), 0xFFFFFFu);
        EXPECT_EQ(at(*b, 69, 19), 0x646464u);
        EXPECT_EQ(at(*b, 69, 8), 0x646464u);
        EXPECT_TRUE(inside(*b, 0x000000));
    }
    void down() const
    {
        EXPECT_TRUE(b->picDown);
        EXPECT_EQ(at(*b, 40, 3), 0x888888u);
        EXPECT_EQ(at(*b, 0, 0), 0x646464u);
        EXPECT_EQ(at(*b, 69, 19), 0xFFFFFFu);
        // The caption in the inverse of its colour.
        EXPECT_TRUE(inside(*b, 0xFFFFFF));
        EXPECT_FALSE(inside(*b, 0x000000));
    }
};

} // namespace

TEST(PlacardButton, APushButtonIsDownWhilePressedAndActsOnRelease)
{
    Button t;
    t.up();
    QTest::mousePress(t.b, Qt::LeftButton, {}, {5, 5});
    t.down();
    EXPECT_EQ(t.actions, 0);
    QTest::mouseRelease(t.b, Qt::LeftButton, {}, {5, 5});
    t.up();
    EXPECT_FALSE(t.b->value);
    EXPECT_EQ(t.actions, 1);
    // A release on the right edge is inside.
    QTest::mousePress(t.b, Qt::LeftButton, {}, {5, 5});
    QTest::mouseRelease(t.b, Qt::LeftButton, {}, {70, 5});
    EXPECT_EQ(t.actions, 2);
    // Press, drag out, release: no action, the up look.
    QTest::mousePress(t.b, Qt::LeftButton, {}, {5, 5});
    QTest::mouseMove(t.b, {90, 5});
    QTest::mouseRelease(t.b, Qt::LeftButton, {}, {90, 5});
    EXPECT_EQ(t.actions, 2);
    t.up();
}

TEST(PlacardButton, AStickyClickToggles)
{
    Button t;
    t.b->setSticky(true);
    QTest::mouseClick(t.b, Qt::LeftButton, {}, {5, 5});
    EXPECT_TRUE(t.b->value);
    t.down();
    t.b->update();
    QApplication::processEvents();
    t.down(); // a paint keeps the look of the state
    QTest::mouseClick(t.b, Qt::LeftButton, {}, {5, 5});
    EXPECT_FALSE(t.b->value);
    t.up();
    EXPECT_EQ(t.actions, 2);
    // Without a handler taking the press nothing follows it.
    t.b->MouseDown = nullptr;
    QTest::mouseClick(t.b, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(t.actions, 2);
    t.up();
}

TEST(PlacardButton, StylesStateAndColours)
{
    Button t;
    t.b->setValue(true);
    t.down();
    t.b->toggle();
    t.up();
    EXPECT_FALSE(t.b->value);
    t.b->SetButtonStyle(7);
    t.b->redraw();
    t.up();
    t.b->SetButtonStyle(3);
    t.b->redraw();
    EXPECT_EQ(at(*t.b, 0, 0), 0xEEEEEEu); // no bevel
    EXPECT_FALSE(inside(*t.b, 0x000000)); // no caption
    t.b->SetButtonStyle(0);
    t.b->redraw();
    EXPECT_EQ(at(*t.b, 0, 0), 0xEEEEEEu); // icon only stays
    EXPECT_EQ(placardButton::invertColor(QColor(0x646464)), QColor(0x9B9B9B));
    EXPECT_EQ(placardButton::invertColor(Qt::white), QColor(Qt::black));
    // A pressed icon alone draws no icon.
    QPixmap red(6, 6);
    red.fill(Qt::red);
    t.b->setIcons(QPixmap(), red);
    t.b->setValue(true);
    EXPECT_FALSE(t.b->hasIcon);
    EXPECT_FALSE(inside(*t.b, 0xFF0000));
    QSignalSpy action(t.b, &placardButton::Action);
    t.b->push();
    EXPECT_EQ(action.count(), 1);
    EXPECT_TRUE(t.b->value);
}

TEST(MiniCalendar, DateSteps)
{
    struct Case {
        QDate from;
        std::function<void(MiniCalendar&)> step;
        QDate to;
    };
    const QList<Case> cases{
        {{2013, 1, 31}, [](MiniCalendar& c) { c.MonthIncrease(); }, {2013, 3, 3}},
        {{2012, 1, 31}, [](MiniCalendar& c) { c.MonthIncrease(); }, {2012, 3, 2}},
        {{2012, 12, 15}, [](MiniCalendar& c) { c.MonthIncrease(); }, {2013, 1, 15}},
        {{2013, 1, 15}, [](MiniCalendar& c) { c.MonthDecrease(); }, {2012, 12, 15}},
        {{2012, 2, 29}, [](MiniCalendar& c) { c.YearIncrease(); }, {2013, 3, 1}},
        {{2012, 2, 29}, [](MiniCalendar& c) { c.SetTheYear(2013); }, {2013, 3, 1}},
        {{2012, 3, 1}, [](MiniCalendar& c) { c.DayDecrease(); }, {2012, 2, 29}},
        {{2012, 12, 31}, [](MiniCalendar& c) { c.DayIncrease(); }, {2013, 1, 1}},
        {{2013, 3, 1}, [](MiniCalendar& c) { c.YearDecrease(); }, {2012, 3, 1}},
    };
    MiniCalendar cal;
    cal.openCalendar();
    EXPECT_EQ(cal.size(), QSize(130, 113));
    QSignalSpy changed(&cal, &MiniCalendar::DateChanged);
    for (const Case& c : cases) {
        cal.SetCurrentDate(QDateTime(c.from, QTime(14, 30)));
        changed.clear();
        c.step(cal);
        EXPECT_EQ(cal.CurrentDate(), QDateTime(c.to, QTime(14, 30)))
            << c.from.toString().toStdString();
        EXPECT_EQ(changed.count(), 1);
    }
    cal.SetCurrentDate(QDateTime(QDate(2001, 9, 3), QTime()));
    EXPECT_EQ(cal.MonthStr(), "September");
    QTest::keyClick(&cal, Qt::Key_Right);
    EXPECT_EQ(cal.CurrentDate().date(), QDate(2001, 9, 3));
}

TEST(MiniCalendar, TheDayGridAndTheMouse)
{
    MiniCalendar cal;
    cal.openCalendar();
    // March 2013 starts on a Friday and reaches row 5; February 2015 fills four rows.
    cal.SetCurrentDate(QDateTime(QDate(2013, 3, 10), QTime()));
    cal.FillArray();
    EXPECT_EQ(cal.pNumbers[0][5], 1);
    EXPECT_EQ(cal.pNumbers[5][0], 31);
    EXPECT_EQ(cal.pNumbers[0][4], 0);
    cal.SetCurrentDate(QDateTime(QDate(2015, 2, 10), QTime()));
    cal.FillArray();
    EXPECT_EQ(cal.pNumbers[0][0], 1);
    EXPECT_EQ(cal.pNumbers[3][6], 28);
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(cal.pNumbers[4][c], 0);

    struct Hit {
        int x, y;
        bool taken;
        int row, column;
    };
    for (const Hit& h : QList<Hit>{{10, 17, true, 0, 0},
                                   {10, 19, true, 0, 0},
                                   {10, 102, false, -1, -1},
                                   {4, 50, false, -1, -1},
                                   {124, 50, true, -1, -1},
                                   {123, 101, true, 5, 6}}) {
        int r = 0, c = 0;
        EXPECT_EQ(MiniCalendar::HitTest(h.x, h.y, r, c), h.taken) << h.x << "," << h.y;
        EXPECT_EQ(r, h.row);
        EXPECT_EQ(c, h.column);
    }

    // A click on a day picks it; an empty cell changes nothing.
    cal.show();
    QSignalSpy changed(&cal, &MiniCalendar::DateChanged);
    QSignalSpy pressed(&cal, &MiniCalendar::MouseDown);
    QTest::mouseClick(&cal, Qt::LeftButton, {}, {5 + 17 * 3 + 8, 20 + 14 * 2 + 7}); // Wed 18th
    EXPECT_EQ(cal.CurrentDate().date(), QDate(2015, 2, 18));
    EXPECT_EQ(changed.count(), 1);
    QTest::mouseClick(&cal, Qt::LeftButton, {}, {5 + 17 * 3 + 8, 20 + 14 * 4 + 7});
    EXPECT_EQ(cal.CurrentDate().date(), QDate(2015, 2, 18));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(pressed.count(), 2);
}

namespace {

struct Sheet {
    Pages p;
    qint64 id = 0;
    wGameEdit* s = nullptr;

    explicit Sheet(const QVariant& date)
    {
        p.AddPlayers(1);
        id = p.AddGame();
        Exec(p.db(), "UPDATE Games SET GameNo = 3, GameType = 'Tournament', StartTime = '7pm', "
                     "DayOrNight = 'Night', Location = 'Home', Opponent = 'Owls', Result = "
                     "'Won or Lost', Score = '1-0'");
        p.db().SQLExecute("UPDATE Games SET GameDate = ?", {date});
        s = new wGameEdit(p.w.window.get());
        s->LoadObjects(p.db(), QString::number(id));
        s->show();
    }
    ~Sheet() { delete s; }
    QString row()
    {
        return Rows(p.db(), "SELECT GameNo, GameDate, GameType, StartTime, DayOrNight, "
                            "Location, Opponent, Result, Score FROM Games");
    }
};

} // namespace

TEST(GameSheet, OpensOnTheGamesMonthAndStepsTheDate)
{
    Sheet t("2012-05-01");
    wGameEdit& s = *t.s;
    EXPECT_EQ(s.windowTitle(), "Game Information");
    EXPECT_EQ(s.efGameNumber->text(), "3");
    EXPECT_EQ(s.cbGameType->currentText(), "Tournament"); // not one of the items
    EXPECT_EQ(s.cbResult->currentText(), "Won or Lost");
    EXPECT_EQ(s.MonthField->text(), "May");
    EXPECT_EQ(s.YearField->text(), "2012");
    EXPECT_FALSE(s.LongDateST->text().isEmpty());
    EXPECT_EQ(s.miniCal->CurrentDate().date(), QDate(2012, 5, 1));

    // A typed year moves the calendar only at four characters above 1600.
    for (const auto& [typed, year] : QList<std::pair<QString, int>>{
             {"20", 2012}, {"1600", 2012}, {"1601", 1601}, {"2014", 2014}}) {
        s.YearField->selectAll();
        QTest::keyClicks(s.YearField, typed);
        EXPECT_EQ(s.miniCal->CurrentDate().date().year(), year) << typed.toStdString();
    }
    s.YearField->setText("2012");
    // A day click sets the date: May 2012 begins on a Tuesday, the 15th is a Tuesday too.
    QTest::mouseClick(s.miniCal, Qt::LeftButton, {}, {5 + 17 * 2 + 8, 20 + 14 * 2 + 7});
    EXPECT_EQ(s.miniCal->CurrentDate().date(), QDate(2012, 5, 15));
    s.MonthIncrease->click();
    EXPECT_EQ(s.MonthField->text(), "June");
    s.MonthDecrease->click();
    s.YearDecrease->click();
    s.YearIncrease->click();
    EXPECT_EQ(s.miniCal->CurrentDate().date(), QDate(2012, 5, 15));

    // OK writes every column of the row.
    s.efOpponent->setText("Hawks");
    s.cbResult->setCurrentText("Tie");
    s.efGameNumber->clear();
    QTest::keyClicks(s.efGameNumber, "4x");
    s.bOK->click();
    EXPECT_TRUE(s.pressedOK);
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(t.row(), "4|2012-05-15|Tournament|7pm|Night|Home|Hawks|Tie|1-0");
}

TEST(GameSheet, LeapDayAndTodayAndUnreadDates)
{
    {
        Sheet t("2012-02-29");
        t.s->YearIncrease->click();
        EXPECT_EQ(t.s->miniCal->CurrentDate().date(), QDate(2013, 3, 1));
        EXPECT_EQ(t.s->MonthField->text(), "March");
    }
    {
        // No date: today, and OK stores it.
        Sheet t(QVariant{});
        EXPECT_EQ(t.s->miniCal->CurrentDate().date(), QDate::currentDate());
        t.s->bOK->click();
        EXPECT_EQ(Rows(t.p.db(), "SELECT GameDate FROM Games"),
                  QDate::currentDate().toString("yyyy-MM-dd"));
    }
    {
        // A date the sheet cannot read stays unless the user moves the date.
        Sheet t("after the rain");
        EXPECT_EQ(t.s->miniCal->CurrentDate().date(), QDate::currentDate());
        t.s->bOK->click();
        EXPECT_EQ(Rows(t.p.db(), "SELECT GameDate FROM Games"), "after the rain");
        t.s->LoadObjects(t.p.db(), QString::number(t.id));
        t.s->MonthIncrease->click();
        t.s->bOK->click();
        const QDate today = QDate::currentDate();
        const QDate moved = MiniCalendar::Carried(QDateTime(today, QTime()), today.year(),
                                                  today.month() + 1, today.day())
                                .date();
        EXPECT_EQ(Rows(t.p.db(), "SELECT GameDate FROM Games"), wGameEdit::DateText(moved));
    }
}

TEST(GameSheet, CancelWritesNothingAndAFailedWriteIsNoOK)
{
    Sheet t("2012-05-01");
    const QString before = t.row();
    t.s->efOpponent->setText("Hawks");
    t.s->bCancel->click();
    EXPECT_FALSE(t.s->pressedOK);
    EXPECT_EQ(t.row(), before);

    Exec(t.p.db(), "CREATE TRIGGER forced_failure BEFORE UPDATE ON Games BEGIN SELECT "
                   "RAISE(ABORT, 'forced failure'); END");
    t.s->show();
    UI().clear();
    t.s->bOK->click();
    EXPECT_FALSE(t.s->pressedOK);
    EXPECT_EQ(t.row(), before);
    EXPECT_TRUE(UI().messages().last().startsWith("Database Error: "));
}
