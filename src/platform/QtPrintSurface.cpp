#include "platform/QtPrintSurface.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontMetricsF>
#include <QPrinter>
#include <QTextDocument>
#include <climits>
#include <memory>

QtPrintSurface::QtPrintSurface(QPrinter& printer) : printer_(printer)
{
    painter_.begin(&printer_);
    UpdateFont();
}

QtPrintSurface::~QtPrintSurface()
{
    End();
}

bool QtPrintSurface::IsActive() const
{
    return painter_.isActive();
}

void QtPrintSurface::End()
{
    if (ended_)
        return;
    ended_ = true;
    FlushSheet();
    if (painter_.isActive())
        painter_.end();
}

PrinterSetup QtPrintSurface::SetupOf(const QPrinter& printer)
{
    PrinterSetup setup;
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    setup.HorizontalResolution = printer.resolution();
    setup.PageWidth = int(paper.width());
    setup.Width = int(page.width());
    setup.Height = int(page.height());
    setup.PageLeft = int(paper.left() - page.left());
    return setup;
}

int QtPrintSurface::FirstPage() const
{
    return printer_.fromPage() > 0 ? printer_.fromPage() : 1;
}

int QtPrintSurface::LastPage() const
{
    return printer_.toPage() > 0 ? printer_.toPage() : INT_MAX;
}

int QtPrintSurface::Width() const
{
    return printer_.width();
}

int QtPrintSurface::Height() const
{
    return printer_.height();
}

void QtPrintSurface::NextPage()
{
    if (ended_)
        return;
    FlushSheet();
    if (painter_.isActive())
        printer_.newPage();
}

void QtPrintSurface::ClearRect(int x, int y, int w, int h)
{
    if (x <= 0 && y <= 0 && x + w >= Width() && y + h >= Height()) {
        sheet_.clear();
        return;
    }
    sheet_.push_back([r = QRect(x, y, w, h)](QPainter& p) { p.fillRect(r, Qt::white); });
}

QString QtPrintSurface::TextFont() const
{
    return family_;
}

void QtPrintSurface::SetTextFont(const QString& family)
{
    family_ = family;
    UpdateFont();
}

double QtPrintSurface::TextSize() const
{
    return size_;
}

void QtPrintSurface::SetTextSize(double size)
{
    size_ = size;
    UpdateFont();
}

void QtPrintSurface::SetPenWidth(double width)
{
    penWidth_ = width;
}

void QtPrintSurface::SetForeColor(const QColor& color)
{
    color_ = color;
}

void QtPrintSurface::SetItalic(bool italic)
{
    italic_ = italic;
    UpdateFont();
}

void QtPrintSurface::UpdateFont()
{
    QFont font = QApplication::font();
    if (!family_.isEmpty())
        font.setFamily(family_);
    // Size 0 is the system's text size.
    double pixels = size_;
    if (pixels <= 0)
        pixels = QApplication::font().pointSizeF() * printer_.resolution() / 72.0;
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    font.setItalic(italic_);
    font_ = font;
    metrics_.emplace(font_, &printer_);
}

double QtPrintSurface::StringWidth(const QString& text) const
{
    return metrics_->horizontalAdvance(text);
}

double QtPrintSurface::TextHeight() const
{
    return metrics_->height();
}

double QtPrintSurface::TextAscent() const
{
    return metrics_->ascent();
}

void QtPrintSurface::DrawString(const QString& text, int x, int y)
{
    sheet_.push_back([text, x, y, font = font_, color = color_](QPainter& p) {
        p.setFont(font);
        p.setPen(color);
        p.drawText(QPointF(x, y), text);
    });
}

void QtPrintSurface::FillRect(int x, int y, int w, int h)
{
    sheet_.push_back(
        [r = QRect(x, y, w, h), color = color_](QPainter& p) { p.fillRect(r, color); });
}

void QtPrintSurface::DrawRect(int x, int y, int w, int h)
{
    sheet_.push_back([r = QRectF(x, y, w, h), color = color_, width = penWidth_](QPainter& p) {
        p.setPen(QPen(color, width));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    });
}

void QtPrintSurface::DrawBlock(const QTextDocument& doc, int x, int y, int width, int maxHeight)
{
    std::shared_ptr<QTextDocument> copy(doc.clone());
    copy->documentLayout()->setPaintDevice(&printer_);
    copy->setTextWidth(width);
    sheet_.push_back([copy, x, y, width, maxHeight](QPainter& p) {
        p.save();
        p.translate(x, y);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, 0, width, maxHeight);
        context.palette.setColor(QPalette::Text, Qt::black);
        p.setClipRect(context.clip);
        copy->documentLayout()->draw(&p, context);
        p.restore();
    });
}

void QtPrintSurface::FlushSheet()
{
    if (painter_.isActive()) {
        for (const auto& draw : sheet_)
            draw(painter_);
    }
    sheet_.clear();
}
