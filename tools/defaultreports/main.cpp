// Writes the five default reports resources from their definitions:
//   qrv_default_reports <definitions folder> <resources folder>
#include "DefaultReportsGenerator.h"

#include "platform/UIServices.h"
#include "sports/SportSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

// Whatever the builder would show goes to the console.
class ConsoleUIServices : public UIServices {
public:
    void MsgBox(const QString& text, QWidget*) override { say(text); }
    int ShowMessageDialog(const MessageDialogRequest& request) override
    {
        say(request.message);
        return kButtonCancel;
    }
    PromptSheetResult ShowPromptSheet(const PromptSheetRequest& request) override
    {
        say(request.message);
        return {};
    }
    QString PromptText(QWidget*, const QString&, const QString&, const QString&) override
    {
        return QString();
    }
    QString GetOpenFile(QWidget*, const QString&, const QString&, const QString&) override
    {
        return QString();
    }
    QString GetSaveFile(QWidget*, const QString&, const QString&, const QString&) override
    {
        return QString();
    }
    QString SelectFolder(QWidget*, const QString&, const QString&) override { return QString(); }
    void Quit(int code) override { std::exit(code); }

private:
    static void say(const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); }
};

QString readAll(const QString& path, bool* ok)
{
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly);
    return *ok ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <definitions folder> <resources folder>\n", argv[0]);
        return 2;
    }
    UIServices::Install(std::make_unique<ConsoleUIServices>());
    const QDir definitions(QString::fromLocal8Bit(argv[1]));
    const QDir resources(QString::fromLocal8Bit(argv[2]));
    for (qint64 sport = SportSchema::kBaseball; sport <= SportSchema::kVolleyball; ++sport) {
        bool ok = false;
        const QString source = definitions.filePath(DefaultReportsGenerator::DefinitionName(sport));
        const QString text = readAll(source, &ok);
        if (!ok) {
            std::fprintf(stderr, "%s: cannot be read\n", qPrintable(source));
            return 1;
        }
        QString error;
        const QString reports = DefaultReportsGenerator::Generate(sport, text, &error);
        if (reports.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(source), qPrintable(error));
            return 1;
        }
        QFile out(resources.filePath(DefaultReportsGenerator::ResourceName(sport)));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(reports.toUtf8()) < 0) {
            std::fprintf(stderr, "%s: cannot be written\n", qPrintable(out.fileName()));
            return 1;
        }
    }
    return 0;
}
