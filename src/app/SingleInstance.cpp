#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <unistd.h>

namespace {
constexpr quint32 kMagic = 0x51525631; // "QRV1"
}

SingleInstance::SingleInstance(QObject* parent) : QObject(parent), name_(ServerName()) {}

SingleInstance::SingleInstance(const QString& serverName, QObject* parent)
    : QObject(parent), name_(serverName)
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::ServerName()
{
    // The folder is named, not made: a launch that hands its documents over creates nothing.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return ServerName(QDir(data).filePath(QStringLiteral("Quorvant")),
                      QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
}

QString SingleInstance::ServerName(const QString& appFolder, const QString& runtimeFolder)
{
    // The application folder tells a test run's copy from the user's own.
    const QByteArray tag =
        QCryptographicHash::hash(QDir::cleanPath(appFolder).toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(12);
    const QString name =
        QStringLiteral("quorvant-%1-%2").arg(getuid()).arg(QString::fromLatin1(tag));
    return runtimeFolder.isEmpty() ? name : QDir(runtimeFolder).filePath(name);
}

QByteArray SingleInstance::Encode(const QStringList& documents)
{
    QByteArray payload;
    {
        QDataStream s(&payload, QIODevice::WriteOnly);
        s << documents;
    }
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s << kMagic << quint32(payload.size());
    out += payload;
    return out;
}

bool SingleInstance::Decode(const QByteArray& bytes, QStringList& documents)
{
    if (bytes.size() < 8)
        return false;
    QDataStream head(bytes);
    quint32 magic = 0, size = 0;
    head >> magic >> size;
    if (magic != kMagic || quint64(bytes.size()) < 8 + quint64(size))
        return false;
    QDataStream body(bytes.mid(8, size));
    body >> documents;
    return body.status() == QDataStream::Ok;
}

bool SingleInstance::HandOff(const QStringList& documents, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(Encode(documents));
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The running copy answers once it has the documents.
    if (!socket.waitForReadyRead(timeoutMs))
        return false;
    return socket.read(1) == "1";
}

bool SingleInstance::Listen()
{
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name_)) {
        // A copy that ended abruptly leaves its socket behind; nobody answered on it.
        QLocalServer::removeServer(name_);
        if (!server_->listen(name_))
            return false;
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::takeConnections);
    return true;
}

void SingleInstance::takeConnections()
{
    while (QLocalSocket* s = server_->nextPendingConnection()) {
        auto* buffer = new QByteArray;
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QObject::destroyed, s, [buffer] { delete buffer; });
        connect(s, &QLocalSocket::readyRead, this, [this, s, buffer] {
            *buffer += s->readAll();
            if (buffer->size() > 16 * 1024 * 1024) {
                s->abort();
                return;
            }
            QStringList documents;
            if (!Decode(*buffer, documents))
                return;
            buffer->clear();
            s->write("1");
            s->flush();
            s->disconnectFromServer();
            // The documents are opened once this handler has returned: opening one runs event
            // loops (progress, questions) that would otherwise see this connection close and
            // delete it while its own signal is still being delivered.
            QMetaObject::invokeMethod(
                this, [this, documents] { emit DocumentsReceived(documents); },
                Qt::QueuedConnection);
        });
    }
}
