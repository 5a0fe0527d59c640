// A 20 MB upload and download through the FTP client against the loopback test server, each
// timed against curl's command-line transfer of the same file in the same run. The client's time
// includes its login, as curl's includes its own; "ratio_best" is the client's best time over
// curl's best, "ratio_mean" the same for the means (target: at most 1.3).
#include "platform/FTPSocket.h"
#include "support/FtpTestServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const qint64 kSize = 20 * 1024 * 1024;

// The loopback server of the run, made by main, which removes it and its files at the end.
FtpTestServer* theServer = nullptr;

FtpTestServer& Server()
{
    return *theServer;
}

std::unique_ptr<FtpTestServer> StartServer()
{
    auto s = std::make_unique<FtpTestServer>();
    FtpTestServer::Options options;
    options.tls = true;
    if (!s->Start(options)) {
        std::fprintf(stderr, "%s\n", qPrintable(s->Error()));
        return nullptr;
    }
    QFile f(s->LocalPath(QStringLiteral("/down.bin")));
    f.open(QIODevice::WriteOnly);
    QByteArray block(1024 * 1024, Qt::Uninitialized);
    for (int i = 0; i < block.size(); ++i)
        block[i] = static_cast<char>(i * 31 + 7);
    for (qint64 i = 0; i < kSize / block.size(); ++i)
        f.write(block);
    f.close();
    QFile::copy(f.fileName(), s->Scratch() + QStringLiteral("/up.bin"));
    return s;
}

// Runs until the signal fires (or a minute has passed).
template <typename Signal> bool WaitFor(FTPSocket& socket, Signal signal)
{
    QEventLoop loop;
    bool fired = false;
    QObject::connect(&socket, signal, &loop, [&] {
        fired = true;
        loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    return fired;
}

// The client: log in, one transfer, log out.
double ClientSeconds(bool upload)
{
    FtpTestServer& server = Server();
    FTPSocket socket;
    socket.SetCertificateFile(server.CertificateFile());
    QElapsedTimer clock;
    clock.start();
    socket.Login(QStringLiteral("127.0.0.1"), server.Port(), QStringLiteral("coach"),
                 QStringLiteral("secret"));
    if (!WaitFor(socket, &FTPSocket::LoggedIn))
        return -1;

    const bool started =
        upload
            ? socket.UploadFile(server.Scratch() + QStringLiteral("/up.bin"), QStringLiteral("/"),
                                QStringLiteral("client.bin"), false, false)
            : socket.DownloadFile(QStringLiteral("/down.bin"),
                                  server.Scratch() + QStringLiteral("/client.bin"), false, false);
    if (!started || !WaitFor(socket, &FTPSocket::OperationCompleted))
        return -1;
    socket.Disconnect();
    return clock.nsecsElapsed() / 1e9;
}

// curl's command line, the same transfer with the same security (TLS on the control
// connection only).
double CurlSeconds(bool upload)
{
    FtpTestServer& server = Server();
    const QString url = QStringLiteral("ftp://127.0.0.1:%1/").arg(server.Port());
    QStringList args{QStringLiteral("-s"),
                     QStringLiteral("-S"),
                     QStringLiteral("--ftp-ssl-control"),
                     QStringLiteral("--cacert"),
                     server.CertificateFile(),
                     QStringLiteral("-u"),
                     QStringLiteral("coach:secret")};
    if (upload)
        args << QStringLiteral("-T") << server.Scratch() + QStringLiteral("/up.bin")
             << url + QStringLiteral("curl.bin");
    else
        args << QStringLiteral("-o") << server.Scratch() + QStringLiteral("/curl.bin")
             << url + QStringLiteral("down.bin");
    QElapsedTimer clock;
    clock.start();
    QProcess curl;
    curl.start(QStringLiteral("curl"), args);
    if (!curl.waitForFinished(60000) || curl.exitCode() != 0) {
        std::fprintf(stderr, "curl failed: %s\n", curl.readAllStandardError().constData());
        return -1;
    }
    return clock.nsecsElapsed() / 1e9;
}

// Both sides alternate within each iteration, so a busy moment of the machine hits both; the
// best times are the least disturbed, and their ratio is the one to hold against the target.
void Transfer(benchmark::State& state, bool upload)
{
    double client = 0;
    double curl = 0;
    double clientBest = 1e9;
    double curlBest = 1e9;
    for (auto _ : state) {
        const double c = ClientSeconds(upload);
        const double l = CurlSeconds(upload);
        if (c < 0 || l < 0) {
            state.SkipWithError("transfer failed");
            return;
        }
        client += c;
        curl += l;
        clientBest = std::min(clientBest, c);
        curlBest = std::min(curlBest, l);
        state.SetIterationTime(c);
    }
    state.counters["client_ms"] = client * 1000 / state.iterations();
    state.counters["curl_ms"] = curl * 1000 / state.iterations();
    state.counters["ratio_mean"] = client / curl;
    state.counters["ratio_best"] = clientBest / curlBest;
    state.SetBytesProcessed(state.iterations() * kSize);
}

void Upload20MB(benchmark::State& state)
{
    Transfer(state, true);
}
void Download20MB(benchmark::State& state)
{
    Transfer(state, false);
}

BENCHMARK(Upload20MB)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(Download20MB)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::unique_ptr<FtpTestServer> server = StartServer();
    if (!server)
        return 1;
    theServer = server.get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theServer = nullptr;
    return 0;
}
