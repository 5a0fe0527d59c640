#include "viewer/PreviewGuard.h"

void PreviewGuard::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    const QUrl url = info.requestUrl();
    if (!page_.isEmpty())
        info.block(url.adjusted(QUrl::RemoveFragment) != page_);
    else
        info.block(url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"));
}
