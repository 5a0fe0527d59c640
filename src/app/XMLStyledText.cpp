#include "app/XMLStyledText.h"

#include "db/Globals.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace XMLStyledText {

namespace {

const QString kCdataEnd = QStringLiteral("]]>");

// A text holding "]]>" cannot stand in one CDATA section: it is split between "]]" and ">",
// and the reader joins the sections again.
void writeCdata(QXmlStreamWriter& w, const QString& text)
{
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(kCdataEnd, from);
        if (at < 0) {
            w.writeCDATA(text.mid(from));
            return;
        }
        w.writeCDATA(text.mid(from, at + 2 - from));
        from = at + 2;
    }
}

int hexPair(const QString& text, int first)
{
    bool ok = false;
    const int v = text.mid(first, 2).toInt(&ok, 16);
    return ok ? v : 0;
}

// The run of one "SectionText" element, the reader standing on its start; none when the element
// has no child node at all. Leaves the reader on the element's end.
std::optional<StyledText::Run> readSection(QXmlStreamReader& r)
{
    const QXmlStreamAttributes a = r.attributes();
    StyledText::Run run;
    run.font = a.value(QLatin1String("Font")).toString();
    bool ok = false;
    const double size = a.value(QLatin1String("Size")).toDouble(&ok);
    run.size = ok ? float(size) : 0.0f;
    run.color = stringToColor(a.value(QLatin1String("Color")).toString());
    run.bold = englishStringToBoolean(a.value(QLatin1String("Bold")).toString());
    run.italic = englishStringToBoolean(a.value(QLatin1String("Italic")).toString());
    run.underline = englishStringToBoolean(a.value(QLatin1String("Underline")).toString());

    // The run's text is the element's first child node; adjacent CDATA sections and text are one
    // node to the reader of a document written by us.
    bool anyChild = false;
    bool firstDone = false;
    QString text;
    int depth = 0;
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType t = r.readNext();
        if (t == QXmlStreamReader::EndElement) {
            if (depth == 0)
                break;
            --depth;
            if (depth == 0)
                firstDone = true;
            continue;
        }
        if (t == QXmlStreamReader::StartElement) {
            anyChild = true;
            if (depth == 0)
                firstDone = firstDone || !text.isEmpty();
            ++depth;
            continue;
        }
        if (t == QXmlStreamReader::Characters || t == QXmlStreamReader::EntityReference) {
            anyChild = true;
            if (depth == 0 && !firstDone)
                text += r.text();
            continue;
        }
        if (t == QXmlStreamReader::Comment || t == QXmlStreamReader::ProcessingInstruction) {
            anyChild = true;
            if (depth == 0)
                firstDone = true;
        }
    }
    if (!anyChild)
        return std::nullopt;
    // XML reads every line end as LF; a styled text ends its paragraphs with CR.
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    run.text = text;
    return run;
}

} // namespace

QString ToString(const StyledText& text, const QString& defaultFont)
{
    if (text.runs.isEmpty() || (text.runs.size() == 1 && text.runs.first().text.isEmpty()))
        return QString();
    QString out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("StyledQuestion"));
    for (const StyledText::Run& run : text.runs) {
        w.writeStartElement(QStringLiteral("SectionText"));
        if (!Globals::SameText(run.font, defaultFont))
            w.writeAttribute(QStringLiteral("Font"), run.font);
        w.writeAttribute(QStringLiteral("Size"), Globals::Str(double(run.size)));
        w.writeAttribute(QStringLiteral("Color"), xmlColorToString(run.color));
        w.writeAttribute(QStringLiteral("Bold"), booleanToEnglishString(run.bold));
        w.writeAttribute(QStringLiteral("Italic"), booleanToEnglishString(run.italic));
        w.writeAttribute(QStringLiteral("Underline"), booleanToEnglishString(run.underline));
        writeCdata(w, run.text);
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return w.hasError() ? QString() : out;
}

std::optional<StyledText> LoadStyleFromString(const QString& xml)
{
    if (xml.isEmpty())
        return std::nullopt;
    QXmlStreamReader r(xml);
    StyledText result;
    int depth = 0;
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType t = r.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++depth;
            // Only the root's own children are looked at.
            if (depth == 2 &&
                r.name().compare(QLatin1String("SectionText"), Qt::CaseInsensitive) == 0) {
                if (auto run = readSection(r))
                    result.runs.append(*run);
                --depth;
            }
        } else if (t == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    if (r.hasError() || result.runs.isEmpty())
        return std::nullopt;
    return result;
}

QString booleanToEnglishString(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

bool englishStringToBoolean(const QString& text)
{
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QString xmlColorToString(const QColor& color)
{
    auto hex = [](int v) { return xmlHexPad(QString::number(v, 16).toUpper()); };
    return hex(color.red()) + hex(color.green()) + hex(color.blue());
}

QColor stringToColor(const QString& text)
{
    return QColor(hexPair(text, 0), hexPair(text, 2), hexPair(text, 4));
}

QString xmlHexPad(const QString& text)
{
    QString t = text;
    while (t.size() < 2)
        t.prepend(QLatin1Char('0'));
    return t;
}

} // namespace XMLStyledText
