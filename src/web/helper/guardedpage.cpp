#include "web/helper/guardedpage.h"

#include "web/helper/gate.h"

#include <QNetworkRequest>
#include <QWebFrame>
#include <QWebHistory>
#include <QWebSettings>

namespace kvweb
{

GuardedPage::GuardedPage(QObject *parent) : QWebPage(parent), m_gate(new Gate(this))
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
    setNetworkAccessManager(m_gate);
    connect(this, &QWebPage::loadStarted, this, [this] {
        m_failure = LoadFailure::None;
        m_failedUrl = QUrl();
    });
    connect(this, &QWebPage::loadFinished, this, [this](bool ok) {
        if (!ok)
            markFailed();
    });
}

namespace
{
// What a history item holds of the helper's own: that its load failed.
const QString kFailed = QStringLiteral("failed");
} // namespace

// The engine records the error page of a failed load in its history, under the address
// that failed: Back and Forward would land on it, blank the backdrop and have the tutor
// say again that it did not show. The history holds what the backdrop showed, so that
// item is marked and stepped over. Only the item of the address that failed is: a load
// that ends without an error page leaves the page before it current, and it showed.
void GuardedPage::markFailed()
{
    QWebHistoryItem current = history()->currentItem();
    if (m_failedUrl.isValid() && current.isValid() && current.url() == m_failedUrl)
        current.setUserData(kFailed);
}

void GuardedPage::step(bool back)
{
    const QList<QWebHistoryItem> items = history()->items();
    const int direction = back ? -1 : 1;
    for (int i = history()->currentItemIndex() + direction; i >= 0 && i < items.size(); i += direction) {
        if (items.at(i).userData() == kFailed)
            continue;
        m_pending = items.at(i).url();
        history()->goToItem(items.at(i));
        return;
    }
}

void GuardedPage::ask(const QUrl &url)
{
    m_asked = url;
    m_tutorLoading = true;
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

void GuardedPage::readFile(const QUrl &url, GateReply *reply)
{
    if (m_readFile)
        m_readFile(url, reply);
    else
        reply->refuse(QNetworkReply::ContentAccessDenied, QStringLiteral("no files here"),
                      LoadFailure::FileRefused);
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
    // The tutor's load asks the main frame at once, before any timer of the page can
    // fire: the first move of the main frame after ask() is the tutor's own.
    const bool tutors = frame == mainFrame() && m_tutorLoading && (url == m_asked || sameFile(url, m_asked));
    if (frame == mainFrame())
        m_tutorLoading = false;
    // The tutor takes no longer address back from the helper.
    if (url.toEncoded().size() > kv::webproto::kMaxAddress)
        return false;
    // Back and Forward come from the tutor alone: a page has no scripts to ask for them.
    const bool history = type == NavigationTypeBackOrForward;
    const bool learners = type == NavigationTypeLinkClicked || type == NavigationTypeFormSubmitted;
    // A local document gets itself and nothing else: no frames, and no move of its own,
    // a refresh to itself included; the learner may still follow its links.
    const bool local = mainFrame()->url().isLocalFile();
    if (local && (frame != mainFrame() || !(tutors || history || learners)))
        return false;
    if (isBlank(url) || isWebAddress(url))
        return allow(url);
    if (!url.isLocalFile() || !mayReadFile(url))
        return false; // data:, javascript:, qrc:, ftp:, files the tutor never asked for
    if (tutors || history)
        return allow(url);
    // A link or form of a local document may lead only within it.
    return learners && frame == mainFrame() && sameFile(url, mainFrame()->url()) ? allow(url) : false;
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
    const auto *failed = static_cast<const ErrorPageExtensionOption *>(option);
    if (failed && failed->frame == mainFrame()) {
        m_failure = m_gate->failureOf(failed->url, failed->domain, failed->error);
        m_failedUrl = failed->url;
    }
    auto *page = static_cast<ErrorPageExtensionReturn *>(output);
    if (page) {
        page->content = QByteArrayLiteral("<html><body style='overflow: hidden'></body></html>");
        page->baseUrl = QUrl(QStringLiteral("about:blank"));
    }
    return page != nullptr;
}

} // namespace kvweb

#include "moc_guardedpage.cpp"
