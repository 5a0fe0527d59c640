#include "support/RecordingPrintSurface.h"

#include <QTextBlock>
#include <QTextDocument>

RecordingPrintSurface::RecordingPrintSurface()
{
    sheets.append(QList<Call>());
}

QList<RecordingPrintSurface::Call> RecordingPrintSurface::Ops(int sheet, const QString& op) const
{
    QList<Call> out;
    for (const Call& c : sheets.value(sheet))
        if (c.op == op)
            out << c;
    return out;
}

QStringList RecordingPrintSurface::Texts(int sheet) const
{
    QStringList out;
    for (const Call& c : Ops(sheet, QStringLiteral("DrawString")))
        out << c.text;
    return out;
}

RecordingPrintSurface::Call RecordingPrintSurface::Make(const QString& op, int x, int y, int w,
                                                        int h) const
{
    Call c;
    c.op = op;
    c.x = x;
    c.y = y;
    c.w = w;
    c.h = h;
    c.color = color_;
    c.font = font_;
    c.size = size_;
    c.italic = italic_;
    c.penWidth = penWidth_;
    return c;
}

void RecordingPrintSurface::Add(const Call& call)
{
    calls << call;
    sheets.last() << call;
}

void RecordingPrintSurface::NextPage()
{
    calls << Make(QStringLiteral("NextPage"), 0, 0, 0, 0);
    sheets.append(QList<Call>());
}

void RecordingPrintSurface::ClearRect(int x, int y, int w, int h)
{
    calls << Make(QStringLiteral("ClearRect"), x, y, w, h);
    if (x <= 0 && y <= 0 && x + w >= width && y + h >= height)
        sheets.last().clear();
}

void RecordingPrintSurface::DrawString(const QString& text, int x, int y)
{
    Call c = Make(QStringLiteral("DrawString"), x, y, 0, 0);
    c.text = text;
    Add(c);
}

void RecordingPrintSurface::FillRect(int x, int y, int w, int h)
{
    Add(Make(QStringLiteral("FillRect"), x, y, w, h));
}

void RecordingPrintSurface::DrawRect(int x, int y, int w, int h)
{
    Add(Make(QStringLiteral("DrawRect"), x, y, w, h));
}

void RecordingPrintSurface::DrawBlock(const QTextDocument& doc, int x, int y, int width,
                                      int maxHeight)
{
    Call c = Make(QStringLiteral("DrawBlock"), x, y, width, maxHeight);
    c.text = doc.toPlainText();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QFont font = f.charFormat().font().resolve(doc.defaultFont());
            for (int i = 0; i < f.length(); ++i) {
                c.blockSizes << font.pixelSize();
                c.blockFamilies << font.family();
            }
        }
    }
    Add(c);
}
