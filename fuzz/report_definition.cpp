// The report definition text that reports are imported from: any text, with a selection of
// blocks taken from its first line.
#include "FuzzSupport.h"
#include "reports/model/ReportDefinitionText.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = FuzzSupport::Text(data, size);
    const qsizetype cut = input.indexOf(QChar(10));
    const QString selection = cut < 0 ? QString() : input.left(cut);
    const QString text = cut < 0 ? input : input.mid(cut + 1);
    const auto all = ReportDefinitionText::ParseReports(text, QString());
    const auto chosen = ReportDefinitionText::ParseReports(text, selection);
    if (all.blockCount != chosen.blockCount || all.blocks.size() > all.blockCount ||
        chosen.blocks.size() > chosen.blockCount)
        abort();
    return 0;
}
