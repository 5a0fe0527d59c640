#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

// A web server on the loopback address that counts the connections made to it: each is
// answered with the reply (none: closed at once).
class CountingWebServer {
public:
    explicit CountingWebServer(QByteArray reply = QByteArray()) : reply_(std::move(reply))
    {
        listening_ = server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                ++connections_;
                if (reply_.isEmpty()) {
                    s->close();
                } else {
                    s->write(reply_);
                    s->disconnectFromHost();
                }
            }
        });
    }
    bool Listening() const { return listening_; }
    int Connections() const { return connections_; }
    // The server's address, ending in the path given.
    QString Address(const QString& path = QString()) const
    {
        return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort()) + path;
    }

private:
    QTcpServer server_;
    QByteArray reply_;
    bool listening_ = false;
    int connections_ = 0;
};
