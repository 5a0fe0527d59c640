#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class QTextDocument;

// What paged printing draws on: a print job's sheets, in printer units, with the origin at the
// top left of the printable area. The Qt implementation paints on a QPrinter; tests record
// every call. Text positions are baselines, as printing places text line by line.
class PrintSurface {
public:
    virtual ~PrintSurface();

    // The page range chosen for the job, pages counted from 1; LastPage is large when the
    // whole report is printed.
    virtual int FirstPage() const = 0;
    virtual int LastPage() const = 0;
    // Size of the drawable area of a sheet.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Ejects the current sheet and starts the next one.
    virtual void NextPage() = 0;
    // Erases everything drawn on the current sheet within the rectangle.
    virtual void ClearRect(int x, int y, int w, int h) = 0;

    virtual QString TextFont() const = 0;
    virtual void SetTextFont(const QString& family) = 0;
    // Text size in printer units.
    virtual double TextSize() const = 0;
    virtual void SetTextSize(double size) = 0;
    virtual void SetPenWidth(double width) = 0;
    virtual void SetForeColor(const QColor& color) = 0;
    virtual void SetItalic(bool italic) = 0;

    // Metrics of the current font and size.
    virtual double StringWidth(const QString& text) const = 0;
    virtual double TextHeight() const = 0;
    virtual double TextAscent() const = 0;

    // Draws one line of text starting at x with its baseline at y, in the fore colour.
    virtual void DrawString(const QString& text, int x, int y) = 0;
    virtual void FillRect(int x, int y, int w, int h) = 0;
    virtual void DrawRect(int x, int y, int w, int h) = 0;
    // Draws styled text as a block wrapped to width, its top left at (x, y), cut off below
    // y + maxHeight. The document's sizes are printer units.
    virtual void DrawBlock(const QTextDocument& doc, int x, int y, int width, int maxHeight) = 0;

    // A line of text cut into lines no wider than `width` in the current font: at blanks, and
    // a word longer than the width where it reaches it. A text that fits is one line.
    QStringList LinesWithin(const QString& text, double width) const;
};
