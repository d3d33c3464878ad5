// The web module: the only part of the tutor that links the web engine.
#include "korvelin/webmodule.h"

#include <QObject>
#include <QWebView>

namespace
{

class WebViews : public QObject, public kv::WebModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KV_WEB_MODULE_IID)
    Q_INTERFACES(kv::WebModule)

public:
    QWidget *createView(QWidget *parent) override { return new QWebView(parent); }

    void load(QWidget *view, const QUrl &url) override
    {
        if (QWebView *web = qobject_cast<QWebView *>(view))
            web->load(url);
    }

    void setUrl(QWidget *view, const QUrl &url) override
    {
        if (QWebView *web = qobject_cast<QWebView *>(view))
            web->setUrl(url);
    }

    QUrl url(const QWidget *view) const override
    {
        const QWebView *web = qobject_cast<const QWebView *>(view);
        return web ? web->url() : QUrl();
    }

    void back(QWidget *view) override
    {
        if (QWebView *web = qobject_cast<QWebView *>(view))
            web->back();
    }

    void forward(QWidget *view) override
    {
        if (QWebView *web = qobject_cast<QWebView *>(view))
            web->forward();
    }
};

} // namespace

#include "webmodule.moc"
