// curl_multi_socket_all runs every transfer and brings the socket callbacks up to date, which
// is what the nudge below needs; libcurl marks it deprecated in favour of
// curl_multi_socket_action, which runs only transfers whose timers are due.
#define CURL_DISABLE_DEPRECATION
#include "platform/FTPCurlMulti.h"

#include <QSocketNotifier>
#include <vector>

namespace {
// How soon a transfer without a watched socket is run again, and how often one is run anyway.
constexpr int kStalledMs = 5;
constexpr int kWatchdogMs = 250;
} // namespace

FTPCurlMulti::FTPCurlMulti(QObject* parent) : QObject(parent), multi_(curl_multi_init())
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
    nudge_.setSingleShot(true);
    connect(&nudge_, &QTimer::timeout, this, [this] {
        int running = 0;
        curl_multi_socket_all(multi_, &running);
        finishDone(running);
    });
    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &FTPCurlMulti::SocketCallback);
    curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &FTPCurlMulti::TimerCallback);
    curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
}

FTPCurlMulti::~FTPCurlMulti()
{
    timer_.stop();
    nudge_.stop();
    curl_multi_cleanup(multi_);
    for (auto& [socket, w] : watches_) {
        delete w.read;
        delete w.write;
    }
}

bool FTPCurlMulti::Add(CURL* easy)
{
    return curl_multi_add_handle(multi_, easy) == CURLM_OK;
}

void FTPCurlMulti::Remove(CURL* easy)
{
    curl_multi_remove_handle(multi_, easy);
}

int FTPCurlMulti::SocketCallback(CURL*, curl_socket_t socket, int what, void* self, void*)
{
    auto* multi = static_cast<FTPCurlMulti*>(self);
    if (what == CURL_POLL_REMOVE)
        multi->unwatch(socket);
    else
        multi->watch(socket, what);
    return 0;
}

int FTPCurlMulti::TimerCallback(CURLM*, long timeoutMs, void* self)
{
    auto* multi = static_cast<FTPCurlMulti*>(self);
    if (timeoutMs < 0)
        multi->timer_.stop();
    else
        multi->timer_.start(static_cast<int>(timeoutMs));
    return 0;
}

void FTPCurlMulti::watch(curl_socket_t socket, int what)
{
    Watch& w = watches_[socket];
    const bool reading = what == CURL_POLL_IN || what == CURL_POLL_INOUT;
    const bool writing = what == CURL_POLL_OUT || what == CURL_POLL_INOUT;
    if (reading && !w.read) {
        w.read = new QSocketNotifier(socket, QSocketNotifier::Read, this);
        connect(w.read, &QSocketNotifier::activated, this,
                [this, socket] { act(socket, CURL_CSELECT_IN); });
    }
    if (writing && !w.write) {
        w.write = new QSocketNotifier(socket, QSocketNotifier::Write, this);
        connect(w.write, &QSocketNotifier::activated, this,
                [this, socket] { act(socket, CURL_CSELECT_OUT); });
    }
    if (w.read)
        w.read->setEnabled(reading);
    if (w.write)
        w.write->setEnabled(writing);
}

void FTPCurlMulti::unwatch(curl_socket_t socket)
{
    const auto it = watches_.find(socket);
    if (it == watches_.end())
        return;
    // The notifier may be the one whose signal is being delivered right now.
    for (QSocketNotifier* n : {it->second.read, it->second.write}) {
        if (n) {
            n->setEnabled(false);
            n->disconnect(this);
            n->deleteLater();
        }
    }
    watches_.erase(it);
}

void FTPCurlMulti::act(curl_socket_t socket, int flags)
{
    int running = 0;
    curl_multi_socket_action(multi_, socket, flags, &running);
    finishDone(running);
}

void FTPCurlMulti::finishDone(int running)
{
    std::vector<std::pair<CURL*, CURLcode>> done;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg == CURLMSG_DONE)
            done.emplace_back(msg->easy_handle, msg->data.result);
    }
    for (const auto& [easy, code] : done) {
        if (finished)
            finished(easy, code);
    }
    if (running > 0)
        nudge_.start(watches_.empty() ? kStalledMs : kWatchdogMs);
    else
        nudge_.stop();
}
