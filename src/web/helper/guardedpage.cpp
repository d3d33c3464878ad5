#include "web/helper/guardedpage.h"

#include "web/helper/gate.h"

#include <QNetworkRequest>
#include <QWebFrame>
#include <QWebSettings>

namespace kvweb
{

bool sameFile(const QUrl &a, const QUrl &b)
{
    return a.isLocalFile() && b.isLocalFile() &&
           a.adjusted(QUrl::NormalizePathSegments | QUrl::RemoveFragment | QUrl::RemoveQuery) ==
               b.adjusted(QUrl::NormalizePathSegments | QUrl::RemoveFragment | QUrl::RemoveQuery);
}

GuardedPage::GuardedPage(QObject *parent) : QWebPage(parent)
{
    QWebSettings *s = settings();
    // Scripts first of all: with them a page can read local files, raise endless modal
    // boxes, hold the engine or eat the memory.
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
    setNetworkAccessManager(new Gate(this));
}

void GuardedPage::ask(const QUrl &url)
{
    m_asked = url;
    if (url.isLocalFile() && !mayReadFile(url))
        m_files << url;
}

bool GuardedPage::mayReadFile(const QUrl &url) const
{
    for (const QUrl &file : m_files)
        if (sameFile(url, file))
            return true;
    return false;
}

bool GuardedPage::allow(const QUrl &url)
{
    m_pending = url;
    return true;
}

bool GuardedPage::acceptNavigationRequest(QWebFrame *frame, const QNetworkRequest &request,
                                          NavigationType type)
{
    const QUrl url = request.url();
    if (!frame)
        return false;
    // A local document gets itself and nothing else: no frames, and no move of its own
    // (a refresh) anywhere; the learner may still follow its links.
    const bool local = mainFrame()->url().isLocalFile();
    if (local && frame != mainFrame())
        return false;
    if (frame == mainFrame() && m_asked.isValid() && url == m_asked)
        return allow(url);
    if (isBlank(url))
        return allow(url);
    if (isWebAddress(url)) {
        if (local && type != NavigationTypeLinkClicked && type != NavigationTypeFormSubmitted &&
            type != NavigationTypeBackOrForward)
            return false;
        return allow(url);
    }
    if (!url.isLocalFile() || !mayReadFile(url))
        return false; // data:, javascript:, qrc:, ftp:, files the tutor never asked for
    if (type == NavigationTypeBackOrForward)
        return allow(url);
    if (type == NavigationTypeReload && sameFile(url, frame->url()))
        return allow(url);
    return frame == mainFrame() && sameFile(url, m_asked) ? allow(url) : false;
}

bool GuardedPage::supportsExtension(Extension extension) const
{
    // A file field would open a dialog; a failed load would show the engine's own
    // error page (with a scroll bar strip behind the keys).
    if (extension == ErrorPageExtension)
        return true;
    return extension != ChooseMultipleFilesExtension && QWebPage::supportsExtension(extension);
}

bool GuardedPage::extension(Extension extension, const ExtensionOption *option, ExtensionReturn *output)
{
    if (extension != ErrorPageExtension)
        return QWebPage::extension(extension, option, output);
    // A page that fails leaves the view blank.
    auto *page = static_cast<ErrorPageExtensionReturn *>(output);
    if (page) {
        page->content = QByteArrayLiteral("<html><body style='overflow: hidden'></body></html>");
        page->baseUrl = QUrl(QStringLiteral("about:blank"));
    }
    return page != nullptr;
}

} // namespace kvweb
