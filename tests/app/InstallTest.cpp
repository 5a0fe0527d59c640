#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

int run(const QString& program, const QStringList& args, QString* output = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(120000))
        return -1;
    if (output)
        *output = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

// The install target puts the program, its viewer, its resources, the desktop entry, the team file
// type and the icons where the desktop finds them.
TEST(Install, DesktopEntryFileTypeAndIcon)
{
    const QString validate =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    ASSERT_FALSE(validate.isEmpty()) << "desktop-file-validate is missing: install the Debian "
                                        "package desktop-file-utils";
    QTemporaryDir prefix;
    QString out;
    ASSERT_EQ(run(QStringLiteral("cmake"),
                  {QStringLiteral("--install"), QCoreApplication::applicationDirPath(),
                   QStringLiteral("--prefix"), prefix.path()},
                  &out),
              0)
        << out.toStdString();
    const QDir p(prefix.path());
    for (const char* f :
         {"bin/quorvant", "bin/quorvant-viewer", "share/applications/quorvant.desktop",
          "share/mime/packages/quorvant.xml", "share/icons/hicolor/scalable/apps/quorvant.svg",
          "share/icons/hicolor/scalable/mimetypes/application-x-quorvant.svg",
          "share/quorvant/resources/teamfile.key",
          "share/quorvant/resources/DefaultReportsSoccer.txt"})
        EXPECT_TRUE(QFile::exists(p.filePath(QString::fromLatin1(f)))) << f;
    EXPECT_FALSE(QFile::exists(p.filePath(QStringLiteral("share/quorvant/resources/linux"))));
    EXPECT_EQ(
        run(validate, {p.filePath(QStringLiteral("share/applications/quorvant.desktop"))}, &out), 0)
        << out.toStdString();
    QFile mime(p.filePath(QStringLiteral("share/mime/packages/quorvant.xml")));
    ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
    const QByteArray xml = mime.readAll();
    EXPECT_TRUE(xml.contains("type=\"application/x-quorvant\""));
    EXPECT_TRUE(xml.contains("pattern=\"*.qrv\""));
}

// The application starts without the web engine: only the viewer program, which the preview
// starts, links it.
TEST(Install, OnlyTheViewerProgramLinksTheWebEngine)
{
    const QString ldd = QStandardPaths::findExecutable(QStringLiteral("ldd"));
    ASSERT_FALSE(ldd.isEmpty()) << "ldd is missing: install the Debian package libc-bin";
    const QString dir = QCoreApplication::applicationDirPath();
    QString app, viewer;
    ASSERT_EQ(run(ldd, {dir + QStringLiteral("/quorvant")}, &app), 0) << app.toStdString();
    ASSERT_EQ(run(ldd, {dir + QStringLiteral("/quorvant-viewer")}, &viewer), 0)
        << viewer.toStdString();
    EXPECT_FALSE(app.contains(QStringLiteral("WebEngine"))) << app.toStdString();
    EXPECT_TRUE(app.contains(QStringLiteral("libQt6Widgets")));
    EXPECT_TRUE(viewer.contains(QStringLiteral("libQt6WebEngineWidgets"))) << viewer.toStdString();
}
