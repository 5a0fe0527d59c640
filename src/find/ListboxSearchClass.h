#pragma once

#include "platform/Listbox.h"

#include <QLabel>
#include <QList>
#include <QString>
#include <QVector>
#include <functional>

// One occurrence of a searched text in a value. Occurrences are found line by line (CR LF,
// LF or CR end a line), left to right and without overlap, letters compared without regard
// to case.
struct SearchHit {
    int nth = 0;      // which occurrence within its line, from 1
    int position = 0; // where the occurrence starts in the whole value
    QString text;     // the occurrence as spelled in the value
    // Up to 50 characters before the occurrence, the occurrence and up to 100 after it, never
    // across a line end or a neighbouring occurrence.
    QString context;
};

// Every occurrence of `search` in `value`; none for an empty search text.
QList<SearchHit> FindSearchHits(const QString& value, const QString& search);

// The hit list of the find page: one row per occurrence of the searched text, with its
// context, the found text drawn on a yellow background in the columns marked in ColHighlight,
// and alternate white and pale blue rows.
//
// Row tag: the column that holds the hit. Cells: 0 the report's name or the column's name
// (cell tag: the report's list ID), 1 the report field's alias or the row's display text,
// 2 the context, and hidden: 3 the row's ID, 4 the occurrence within its line (cell tag: the
// occurrence's position in the whole stored value, -1 once it has been replaced), 5 the
// report's Type (-1 for a game or roster hit).
class ListboxSearchClass : public Listbox {
    Q_OBJECT
public:
    enum Columns { ColName = 0, ColField = 1, ColResult = 2, ColID = 3, ColNth = 4, ColType = 5 };

    explicit ListboxSearchClass(QWidget* parent = nullptr);

    QString SearchString; // the text of the search that made the rows, as typed
    QString Table;        // the table it searched: "ListFields", "Games" or "Players"
    QVector<bool> ColHighlight;

    // Gives every column an entry in ColHighlight (new entries false).
    void Initialize();

    // The hit's position in its whole stored value; -1 when replaced or unknown.
    qint64 HitPosition(int row) const;
    void SetHitPosition(int row, qint64 position);

    bool CellBackgroundPaint(QPainter& g, int row, int column) override;
    bool CellTextPaint(QPainter& g, int row, int column, int x, int y) override;

protected:
    // The stripes and column lines go on below the last row.
    void paintEvent(QPaintEvent* e) override;
};

// A caption that answers the mouse: bold while pressed. A press is taken only when the owner's
// MouseDown handler answers true; the release then goes to MouseUp wherever the mouse is.
class AutofitLabel : public QLabel {
    Q_OBJECT
public:
    explicit AutofitLabel(const QString& text, QWidget* parent = nullptr);

    std::function<bool(int x, int y)> MouseDown;
    std::function<void(int x, int y)> MouseUp;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void setBold(bool bold);
    bool pressed_ = false;
};
