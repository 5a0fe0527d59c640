// The viewer program: the report preview's window, started by the application for one preview
// and spoken to over its standard input and output (viewer/ViewerProtocol.h). It is the only
// program of ours that links the web engine, so that the application itself starts without it.
#include "viewer/ViewerChannel.h"
#include "viewer/ViewerSandbox.h"

#include <QApplication>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// The web engine library frees some of its own objects with a sized delete of another size,
// which AddressSanitizer would report on every preview.
extern "C" const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
#endif

int main(int, char** argv)
{
    const bool sandboxed = ViewerSandbox::Prepare();

    // The pipe gets descriptors of its own; what the process or the engine prints goes to the
    // error output, never into the conversation, and no child process inherits the pipe.
    const int in = fcntl(0, F_DUPFD_CLOEXEC, 3);
    const int out = fcntl(1, F_DUPFD_CLOEXEC, 3);
    if (in < 0 || out < 0)
        return 1;
    const int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (null >= 0) {
        dup2(null, 0);
        close(null);
    }
    dup2(2, 1);
    std::signal(SIGPIPE, SIG_IGN);

    // Nothing of the command line reaches the engine, which reads its switches there.
    static int argc = 1;
    static char* args[] = {argv[0], nullptr};
    QApplication app(argc, args);
    QApplication::setApplicationName(QStringLiteral("Quorvant"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quorvant"));
    QApplication::setDesktopFileName(QStringLiteral("quorvant"));
    QApplication::setQuitOnLastWindowClosed(false);

    ViewerChannel channel(in, out, sandboxed);
    QObject::connect(&channel, &ViewerChannel::Finished, &app, &QCoreApplication::exit,
                     Qt::QueuedConnection);
    return app.exec();
}
