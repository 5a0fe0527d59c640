// The recent-files list on arbitrary bytes: however long or damaged, it reads as at most its
// newest 15 entries, and those write out and read back as themselves.
#include "FuzzSupport.h"
#include "app/RecentFilesMgr.h"

#include <QFileInfo>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::StartApplication(argc, argv);
    // Paths with NUL characters make Qt warn on every input.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList items = RecentFilesMgr::Decode(FuzzSupport::Bytes(data, size));
    if (items.size() > RecentFilesMgr::kLimit)
        std::abort();
    // Written, every entry is an absolute path; read back, the same paths in the same order.
    QStringList absolute;
    for (const QString& item : items)
        absolute << QFileInfo(item).absoluteFilePath();
    QStringList expected;
    for (const QString& a : absolute)
        expected << QFileInfo(a).absoluteFilePath();
    if (RecentFilesMgr::Decode(RecentFilesMgr::Encode(absolute)) != expected)
        std::abort();
    return 0;
}
