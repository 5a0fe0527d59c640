#pragma once

#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

// What the shown content may load besides itself: a local page nothing at all, a web page
// nothing from local files.
class PreviewGuard : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void AllowOnlyFile(const QUrl& page) { page_ = page.adjusted(QUrl::RemoveFragment); }
    void AllowWeb() { page_ = QUrl(); }

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    QUrl page_;
};
