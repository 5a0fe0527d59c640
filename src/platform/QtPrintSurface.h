#pragma once

#include "platform/PrintSurface.h"
#include "platform/PrinterSetup.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <functional>
#include <optional>
#include <vector>

class QPrinter;

// A print job on a QPrinter: the painter is begun on construction and the job ends with End()
// or the destructor. Each sheet is held until it is ejected or the job ends, so that a sheet
// erased with ClearRect leaves nothing on paper.
class QtPrintSurface : public PrintSurface {
public:
    explicit QtPrintSurface(QPrinter& printer);
    ~QtPrintSurface() override;
    QtPrintSurface(const QtPrintSurface&) = delete;
    QtPrintSurface& operator=(const QtPrintSurface&) = delete;

    // False when the printer could not start the job (for instance an unwritable PDF file).
    bool IsActive() const;
    // Puts the last sheet on paper and ends the job.
    void End();
    // The page set-up of the printer, in its device pixels.
    static PrinterSetup SetupOf(const QPrinter& printer);

    int FirstPage() const override;
    int LastPage() const override;
    int Width() const override;
    int Height() const override;
    void NextPage() override;
    void ClearRect(int x, int y, int w, int h) override;
    QString TextFont() const override;
    void SetTextFont(const QString& family) override;
    double TextSize() const override;
    void SetTextSize(double size) override;
    void SetPenWidth(double width) override;
    void SetForeColor(const QColor& color) override;
    void SetItalic(bool italic) override;
    double StringWidth(const QString& text) const override;
    double TextHeight() const override;
    double TextAscent() const override;
    void DrawString(const QString& text, int x, int y) override;
    void FillRect(int x, int y, int w, int h) override;
    void DrawRect(int x, int y, int w, int h) override;
    void DrawBlock(const QTextDocument& doc, int x, int y, int width, int maxHeight) override;

private:
    void UpdateFont();
    void FlushSheet();

    QPrinter& printer_;
    QPainter painter_;
    bool ended_ = false;
    std::vector<std::function<void(QPainter&)>> sheet_;
    QString family_;
    double size_ = 0;
    bool italic_ = false;
    QFont font_;
    std::optional<QFontMetricsF> metrics_; // of font_ on the printer
    QColor color_ = Qt::black;
    double penWidth_ = 1;
};
