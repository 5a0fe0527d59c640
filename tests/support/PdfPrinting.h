#pragma once

#include "support/ScriptedUIServices.h"

#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <gtest/gtest.h>

// Scripted services whose print dialog prints into the PDF file named by pdf (and is cancelled
// while no file is named).
class PdfServices : public ScriptedUIServices {
public:
    QString pdf;
    bool ShowPrintDialog(QPrinter& printer, QWidget* parent) override
    {
        ScriptedUIServices::ShowPrintDialog(printer, parent);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return !pdf.isEmpty();
    }
};

// The text of a PDF as pdftotext lays it out, its pages apart by form feeds.
inline QString PdfText(const QString& pdf)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        ADD_FAILURE() << "pdftotext is missing: install poppler-utils";
        return QString();
    }
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(run.waitForFinished(30000));
    return QString::fromUtf8(run.readAllStandardOutput());
}
