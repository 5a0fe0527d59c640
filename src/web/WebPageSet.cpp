#include "web/WebPageSet.h"

#include "platform/UIServices.h"
#include "web/WebReportMenus.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

WebSiteSource::~WebSiteSource() = default;

namespace {

// Shown one per line; the rest are counted, so the message stays on the screen.
constexpr int kFailuresListed = 10;

} // namespace

QString WebPageSetResult::Message(const QString& folder) const
{
    if (failures.isEmpty())
        return QString();
    QString text = QStringLiteral("Some web pages could not be written to the folder \"") +
                   QDir::toNativeSeparators(folder) + QStringLiteral("\":\n");
    for (int i = 0; i < failures.size() && i < kFailuresListed; ++i)
        text += QStringLiteral("\n") + failures[i].file + QStringLiteral(": ") + failures[i].error;
    if (failures.size() > kFailuresListed)
        text += QStringLiteral("\n... and %1 more.").arg(failures.size() - kFailuresListed);
    return text;
}

WebPageWriter::WebPageWriter(QString folder) : folder_(std::move(folder)) {}

bool WebPageWriter::Write(const QString& pageName, const std::function<QString()>& make)
{
    const QString file = WebReportMenus::PageFileName(pageName);
    auto fail = [&](const QString& error) {
        result_.failures << PageFailure{file, error};
        return false;
    };
    if (!QFileInfo(folder_).isDir())
        return fail(QStringLiteral("The folder does not exist."));
    QSaveFile out(QDir(folder_).filePath(file));
    if (!out.open(QIODevice::WriteOnly))
        return fail(out.errorString());
    const QByteArray bytes = make().toUtf8();
    if (out.write(bytes) != bytes.size()) {
        const QString error = out.errorString();
        out.cancelWriting();
        return fail(error);
    }
    if (!out.commit())
        return fail(out.errorString());
    ++result_.pagesWritten;
    return true;
}

bool WebPageWriter::Write(const QString& pageName, const QString& text)
{
    return Write(pageName, [&] { return text; });
}

WebPageSetResult WriteWebPageSet(WebSiteSource& source, const QString& folder,
                                 ProgressHandle* progress)
{
    // The report list and the popups end as they were, whatever happens on the way.
    struct Restore {
        WebSiteSource& source;
        int row;
        ~Restore() { source.SelectReport(row); }
    } restore{source, source.SelectedReport()};

    WebPageWriter writer(folder);
    if (!QFileInfo(folder).isDir()) {
        WebPageSetResult missing;
        missing.failures << PageFailure{QDir::toNativeSeparators(folder),
                                        QStringLiteral("The folder does not exist.")};
        return missing;
    }
    const int count = source.ReportCount();
    if (progress)
        progress->SetSteps(std::max(0, count - 1));
    auto writePage = [&] { writer.Write(source.PageName(), [&] { return source.CreatePage(); }); };
    for (int row = 0; row < count; ++row) {
        if (progress)
            progress->SetCaption(QStringLiteral("Creating Reports: ") + source.ReportName(row));
        if (!source.ReportIsSelected(row))
            continue;
        source.SelectReport(row);
        if (source.ReportHasSubReports()) {
            const int saved = source.SubReportPosition();
            const int entries = source.SubReportCount();
            for (int j = 0; j < entries; ++j) {
                source.SelectSubReport(j);
                writePage();
            }
            source.SelectSubReport(saved);
        } else {
            writePage();
        }
        if (progress)
            progress->Update(-1);
    }
    if (progress)
        progress->Update(std::max(0, count - 1));
    return writer.Result();
}

std::unique_ptr<QTemporaryDir> NewStagingFolder()
{
    auto dir =
        std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("quorvant-XXXXXX")));
    if (!dir->isValid())
        return nullptr;
    return dir;
}
