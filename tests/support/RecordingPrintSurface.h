#pragma once

#include "platform/PrintSurface.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <climits>

// A print surface for tests: records every drawing call with the state it was drawn in, and
// keeps per sheet what would reach the paper (a sheet erased whole loses its calls). Text
// metrics are simple multiples of the text size, so tests can work positions out by hand:
// each character is 0.5 × size wide, a line 1.2 × size high with an ascent of 0.8 × size.
class RecordingPrintSurface : public PrintSurface {
public:
    struct Call {
        QString op; // "DrawString", "FillRect", "DrawRect", "DrawBlock", "ClearRect", "NextPage"
        QString text;
        int x = 0, y = 0, w = 0, h = 0;
        QColor color;
        QString font;
        double size = 0;
        bool italic = false;
        double penWidth = 0;
        QList<int> blockSizes; // DrawBlock: the pixel size of every character, in order
        QStringList blockFamilies;
    };

    int firstPage = 1;
    int lastPage = INT_MAX;
    int width = 612;
    int height = 792;

    QList<Call> calls;         // everything, in order
    QList<QList<Call>> sheets; // what ends on each sheet

    RecordingPrintSurface();

    // The calls of one kind on a sheet; the texts drawn on a sheet.
    QList<Call> Ops(int sheet, const QString& op) const;
    QStringList Texts(int sheet) const;

    int FirstPage() const override { return firstPage; }
    int LastPage() const override { return lastPage; }
    int Width() const override { return width; }
    int Height() const override { return height; }
    void NextPage() override;
    void ClearRect(int x, int y, int w, int h) override;
    QString TextFont() const override { return font_; }
    void SetTextFont(const QString& family) override { font_ = family; }
    double TextSize() const override { return size_; }
    void SetTextSize(double size) override { size_ = size; }
    void SetPenWidth(double width) override { penWidth_ = width; }
    void SetForeColor(const QColor& color) override { color_ = color; }
    void SetItalic(bool italic) override { italic_ = italic; }
    double StringWidth(const QString& text) const override { return text.size() * 0.5 * size_; }
    double TextHeight() const override { return 1.2 * size_; }
    double TextAscent() const override { return 0.8 * size_; }
    void DrawString(const QString& text, int x, int y) override;
    void FillRect(int x, int y, int w, int h) override;
    void DrawRect(int x, int y, int w, int h) override;
    void DrawBlock(const QTextDocument& doc, int x, int y, int width, int maxHeight) override;

private:
    Call Make(const QString& op, int x, int y, int w, int h) const;
    void Add(const Call& call);

    QString font_;
    double size_ = 12;
    bool italic_ = false;
    QColor color_ = Qt::black;
    double penWidth_ = 1;
};
