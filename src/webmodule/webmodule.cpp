// The web module: the only part of the tutor that links the web engine.
//
// The engine gets no security fixes any more, so everything it shows is treated as
// untrusted: a page may be shown, but nothing in it runs, reaches the learner's files,
// opens a dialog or a window, or moves the view to an address the learner did not
// choose.
#include "korvelin/webmodule.h"

#include <QNetworkRequest>
#include <QObject>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>

namespace
{

bool isBlank(const QUrl &url)
{
    return url.isEmpty() || url == QUrl(QStringLiteral("about:blank"));
}

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

// The same file, however the engine spells its address.
bool sameFile(const QUrl &a, const QUrl &b)
{
    return a.isLocalFile() && b.isLocalFile() &&
           a.adjusted(QUrl::NormalizePathSegments | QUrl::RemoveFragment) ==
               b.adjusted(QUrl::NormalizePathSegments | QUrl::RemoveFragment);
}

class GuardedPage : public QWebPage
{
    Q_OBJECT

public:
    explicit GuardedPage(QObject *parent) : QWebPage(parent)
    {
        QWebSettings *s = settings();
        // Scripts first of all: with them a page can read local files, raise endless
        // modal boxes, hold the main thread or eat the memory.
        for (QWebSettings::WebAttribute off : {QWebSettings::JavascriptEnabled,
                                               QWebSettings::JavascriptCanOpenWindows,
                                               QWebSettings::JavascriptCanCloseWindows,
                                               QWebSettings::JavascriptCanAccessClipboard,
                                               QWebSettings::LocalContentCanAccessFileUrls,
                                               QWebSettings::LocalContentCanAccessRemoteUrls,
                                               QWebSettings::JavaEnabled,
                                               QWebSettings::PluginsEnabled,
                                               QWebSettings::WebGLEnabled,
                                               QWebSettings::NotificationsEnabled,
                                               QWebSettings::MediaEnabled,
                                               QWebSettings::MediaSourceEnabled,
                                               QWebSettings::WebAudioEnabled,
                                               QWebSettings::LocalStorageEnabled,
                                               QWebSettings::OfflineStorageDatabaseEnabled,
                                               QWebSettings::OfflineWebApplicationCacheEnabled,
                                               QWebSettings::DeveloperExtrasEnabled,
                                               QWebSettings::DnsPrefetchEnabled,
                                               QWebSettings::HyperlinkAuditingEnabled,
                                               QWebSettings::FullScreenSupportEnabled,
                                               QWebSettings::AllowRunningInsecureContent})
            s->setAttribute(off, false);
    }

    // The address the tutor itself asked for last: the only local file the view may
    // move to, besides the ones already in its history.
    void ask(const QUrl &url) { m_asked = url; }

protected:
    bool acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request,
                                 NavigationType type) override
    {
        const QUrl url = request.url();
        if (!frame)
            return false;
        if (isBlank(url) || isWebAddress(url))
            return true;
        if (!url.isLocalFile())
            return false; // data:, javascript:, qrc:, ftp: ...
        if (type == NavigationTypeBackOrForward)
            return true;
        if (type == NavigationTypeReload && sameFile(url, frame->url()))
            return true;
        return frame == mainFrame() && sameFile(url, m_asked);
    }

    // A file field under a gap between the keys would open a modal dialog over the
    // tutor; it gets no file.
    QString chooseFile(QWebFrame *, const QString &) override { return QString(); }
    bool supportsExtension(Extension extension) const override
    {
        return extension != ChooseMultipleFilesExtension && QWebPage::supportsExtension(extension);
    }
    void javaScriptAlert(QWebFrame *, const QString &) override {}
    bool javaScriptConfirm(QWebFrame *, const QString &) override { return false; }
    bool javaScriptPrompt(QWebFrame *, const QString &, const QString &, QString *) override { return false; }
    void javaScriptConsoleMessage(const QString &, int, const QString &) override {}
    QWebPage *createWindow(WebWindowType) override { return nullptr; }
    QObject *createPlugin(const QString &, const QUrl &, const QStringList &, const QStringList &) override
    {
        return nullptr;
    }

private:
    QUrl m_asked;
};

class WebViews : public QObject, public kv::WebModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KV_WEB_MODULE_IID)
    Q_INTERFACES(kv::WebModule)

public:
    QWidget *createView(QWidget *parent) override
    {
        auto *view = new QWebView(parent);
        view->setPage(new GuardedPage(view));
        return view;
    }

    void load(QWidget *view, const QUrl &url) override
    {
        QWebView *web = qobject_cast<QWebView *>(view);
        if (!web || !(isBlank(url) || isWebAddress(url) || url.isLocalFile()))
            return;
        if (auto *page = qobject_cast<GuardedPage *>(web->page()))
            page->ask(url);
        web->load(url);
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
