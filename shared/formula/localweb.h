#pragma once
// Browsers of the program show local pages only: every request that would leave
// the machine is refused, so a page never fetches or runs anything from the
// network.

#include <QStringList>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

namespace zant::formula {

// True for the addresses a local page may load: file, data, qrc, about and blob.
inline bool isLocalWebAddress(const QUrl &url)
{
    static const QStringList local = {QStringLiteral("file"), QStringLiteral("data"), QStringLiteral("qrc"),
                                      QStringLiteral("about"), QStringLiteral("blob")};
    return local.contains(url.scheme());
}

// Refuses every request that is not to a local address.
class LocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        if (!isLocalWebAddress(info.requestUrl()))
            info.block(true);
    }
};

} // namespace zant::formula
