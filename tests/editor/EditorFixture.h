#pragma once

#include "controls/AutoButton.h"
#include "panels/editor/FormulaField2.h"
#include "panels/editor/ccAddReport.h"
#include "panels/editor/numbersLetters.h"
#include "platform/Listbox.h"
#include "sports/SportInterface.h"
#include "support/FakeMainWindow.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedUIServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPair>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class QToolBar;

// Every row of a query, each value as text; NULL reads "<null>".
QList<QStringList> Rows(Database& db, const QString& sql, const QList<QVariant>& params = {});
QString Value(Database& db, const QString& sql, const QList<QVariant>& params = {});
// Types a text into a widget key by key, any characters included.
void Type(QWidget* widget, const QString& text);

// A baseball team file with the sport's default reports, three players, two games and their
// stats, in a stand-in window with a toolbar and a reports list, and the editor page on it.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Database& db() { return win.db; }
    ScriptedUIServices& ui() { return ScriptedUIServices::Current(); }
    // The Lists.ID of the report of that name; -1 for none.
    qint64 ReportID(const QString& name);
    // The chooser's row of a report.
    int ChooserRow(qint64 id) const;
    // The toolbar's items' enabled flags, in order.
    QList<bool> ToolbarStates() const;
    QStringList ToolbarNames() const;
    // Adds a field from the favourite of that label, through a click on its row.
    void AddFavourite(const QString& label);
    // A click on a row of a picker, found by its column name.
    void PickColumn(Listbox* picker, const QString& column);
    // The page's field list as "Idx|Shw|Field|Align|ColW" rows.
    QStringList FieldRows() const;

    FakeMainWindow win{false};
    std::unique_ptr<SportInterface> sport;
    QToolBar* toolbar = nullptr;
    Listbox* reportsList = nullptr;
    ccAddReport* page = nullptr;
    int shownPage = 2;
    int reloads = 0;
    QList<QPair<QString, int>> finds;
};
