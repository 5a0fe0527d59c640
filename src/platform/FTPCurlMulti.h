#pragma once

#include <QObject>
#include <QTimer>
#include <curl/curl.h>
#include <functional>
#include <unordered_map>

class QSocketNotifier;

// libcurl's multi interface run by the Qt event loop of the thread that owns it: a socket
// notifier for each socket libcurl watches and one timer for its time-outs, so no transfer
// ever blocks the window. Connections stay in the multi handle's cache between transfers and
// are closed (with QUIT for FTP) when the object is destroyed.
//
// libcurl 7.88 can leave an FTP transfer waiting with no socket to watch and only its long
// response timer set (when the reply to EPSV arrives at once, it sets up the data connection
// but starts it only on its next run). So while a transfer runs with no socket watched, and
// now and then in any case, every transfer is run once more.
class FTPCurlMulti : public QObject {
    Q_OBJECT
public:
    explicit FTPCurlMulti(QObject* parent = nullptr);
    ~FTPCurlMulti() override;

    bool Add(CURL* easy);
    // Stops a transfer at once (also one still running) and forgets the handle.
    void Remove(CURL* easy);

    // A transfer has ended; called once libcurl has returned, so the handler may remove the
    // handle and add others, but must not destroy this object.
    std::function<void(CURL*, CURLcode)> finished;

private:
    struct Watch {
        QSocketNotifier* read = nullptr;
        QSocketNotifier* write = nullptr;
    };

    static int SocketCallback(CURL* easy, curl_socket_t socket, int what, void* self, void*);
    static int TimerCallback(CURLM* multi, long timeoutMs, void* self);
    void watch(curl_socket_t socket, int what);
    void unwatch(curl_socket_t socket);
    void act(curl_socket_t socket, int flags);
    void finishDone(int running);

    CURLM* multi_ = nullptr;
    QTimer timer_;
    QTimer nudge_;
    std::unordered_map<curl_socket_t, Watch> watches_;
};
