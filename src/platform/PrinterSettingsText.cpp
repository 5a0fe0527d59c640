#include "platform/PrinterSettingsText.h"

#include <QHash>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QStringList>

namespace PrinterSettingsText {

namespace {

const QString kHeader = QStringLiteral("Quorvant page setup 1");

QString Number(double v)
{
    return QString::number(v, 'g', 10);
}

} // namespace

QString EncodeBase64(const QByteArray& bytes, int lineLength)
{
    const QString all = QString::fromLatin1(bytes.toBase64());
    if (lineLength <= 0)
        return all;
    QStringList lines;
    for (int i = 0; i < all.size(); i += lineLength)
        lines << all.mid(i, lineLength);
    return lines.join(QLatin1Char('\n'));
}

QByteArray DecodeBase64(const QString& text)
{
    QByteArray compact;
    for (const QChar c : text)
        if (!c.isSpace())
            compact.append(char(c.toLatin1()));
    const auto result =
        QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    return result ? *result : QByteArray();
}

QString Encode(const QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    const QSizeF paper = layout.pageSize().size(QPageSize::Point);
    const QMarginsF m = layout.margins(QPageLayout::Point);
    QStringList lines{kHeader};
    lines << QStringLiteral("printer=") + printer.printerName();
    lines << QStringLiteral("paper=") + layout.pageSize().key();
    lines << QStringLiteral("size=") + Number(paper.width()) + QLatin1Char(',') +
                 Number(paper.height());
    lines << QStringLiteral("orientation=") + (layout.orientation() == QPageLayout::Landscape
                                                   ? QStringLiteral("landscape")
                                                   : QStringLiteral("portrait"));
    lines << QStringLiteral("margins=") + Number(m.left()) + QLatin1Char(',') + Number(m.top()) +
                 QLatin1Char(',') + Number(m.right()) + QLatin1Char(',') + Number(m.bottom());
    lines << QStringLiteral("fullpage=") +
                 (printer.fullPage() ? QStringLiteral("1") : QStringLiteral("0"));
    return EncodeBase64(lines.join(QLatin1Char('\n')).toUtf8(), 76);
}

bool Apply(QPrinter& printer, const QString& encoded)
{
    const QStringList lines = QString::fromUtf8(DecodeBase64(encoded)).split(QLatin1Char('\n'));
    if (lines.isEmpty() || lines.first() != kHeader)
        return false;
    QHash<QString, QString> values;
    for (const QString& line : lines.mid(1)) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            values.insert(line.left(eq), line.mid(eq + 1));
    }
    const auto numbers = [&](const QString& key, int count) {
        QList<double> out;
        const QStringList parts = values.value(key).split(QLatin1Char(','));
        for (const QString& p : parts) {
            bool ok = false;
            const double v = p.toDouble(&ok);
            if (!ok || v < 0)
                return QList<double>();
            out << v;
        }
        return out.size() == count ? out : QList<double>();
    };
    const QList<double> size = numbers(QStringLiteral("size"), 2);
    const QList<double> margins = numbers(QStringLiteral("margins"), 4);
    if (size.isEmpty() || size[0] <= 0 || size[1] <= 0 || margins.isEmpty())
        return false;

    // A printer that is no longer installed leaves the choice of printer to the system.
    const QString name = values.value(QStringLiteral("printer"));
    if (!name.isEmpty() && printer.outputFormat() == QPrinter::NativeFormat)
        printer.setPrinterName(name);
    const QPageSize::PageSizeId id =
        QPageSize::id(QSizeF(size[0], size[1]), QPageSize::Point, QPageSize::FuzzyOrientationMatch);
    const QPageSize page = id != QPageSize::Custom
                               ? QPageSize(id)
                               : QPageSize(QSizeF(size[0], size[1]), QPageSize::Point);
    const QPageLayout::Orientation orientation =
        values.value(QStringLiteral("orientation")) == QLatin1String("landscape")
            ? QPageLayout::Landscape
            : QPageLayout::Portrait;
    printer.setFullPage(values.value(QStringLiteral("fullpage")) == QLatin1String("1"));
    QPageLayout layout(page, orientation, QMarginsF(margins[0], margins[1], margins[2], margins[3]),
                       QPageLayout::Point);
    printer.setPageLayout(layout);
    return true;
}

} // namespace PrinterSettingsText
