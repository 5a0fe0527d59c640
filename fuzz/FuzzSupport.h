#pragma once

// What the fuzz targets share: an offscreen application for the code that needs widgets, and
// the input as text.
#include "platform/UIServices.h"

#include <QApplication>
#include <QByteArray>
#include <QStandardPaths>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace FuzzSupport {

// Answers every box and dialog at once, so that nothing waits for a user.
class SilentUIServices : public UIServices {
public:
    void MsgBox(const QString&, QWidget*) override {}
    int ShowMessageDialog(const MessageDialogRequest&) override { return 1; }
    PromptSheetResult ShowPromptSheet(const PromptSheetRequest&) override { return {}; }
    QString PromptText(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QString GetOpenFile(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QString GetSaveFile(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QString SelectFolder(QWidget*, const QString&, const QString&) override { return {}; }
    void Quit(int) override {}
};

inline void StartApplication(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    static QApplication app(*argc, *argv);
    UIServices::Install(std::make_unique<SilentUIServices>());
}

inline QString Text(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

inline QByteArray Bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace FuzzSupport
