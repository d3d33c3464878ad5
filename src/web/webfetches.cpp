#include "web/webfetches.h"

#include "core/picturecheck.h"
#include "web/messagedecoder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace kv
{

using webproto::ToHelper;
using webproto::ToTutor;

namespace
{
// QNetworkReply's codes for what the tutor refuses (the tutor's own layer links no
// network module): a request past a bound, or a reply past its size.
constexpr qint32 kContentAccessDenied = 201;
constexpr qint32 kProtocolUnknown = 301;

bool tokenChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           QByteArray("!#$%&'*+-.^_`|~").contains(c);
}

// The engine's headers, one "Name: value" a line. Headers that speak for the connection
// or the tutor's cookies are not the engine's to set, and no value may start another
// header (a line break) or hide one (a control character).
bool parseHeaders(const QByteArray &text, FetchHeaders &headers)
{
    static const QList<QByteArray> kept = {
        "host",    "connection", "content-length",      "transfer-encoding",
        "te",      "upgrade",    "keep-alive",          "cookie",
        "cookie2", "expect",     "proxy-authorization", "proxy-connection"};
    for (const QByteArray &line : text.split('\n')) {
        const QByteArray trimmed = line.endsWith('\r') ? line.chopped(1) : line;
        if (trimmed.isEmpty())
            continue;
        const int colon = trimmed.indexOf(':');
        if (colon <= 0)
            return false;
        const QByteArray name = trimmed.left(colon);
        const QByteArray value = trimmed.mid(colon + 1).trimmed();
        for (const char c : name)
            if (!tokenChar(c))
                return false;
        for (const char c : value)
            if ((uchar(c) < ' ' && c != '\t') || c == 0x7f)
                return false;
        if (!kept.contains(name.toLower()))
            headers.append({name, value});
    }
    return true;
}
} // namespace

WebFetches::WebFetches(std::function<void(const QByteArray &)> send, std::function<qint64()> backlog,
                       std::function<bool(qint32)> viewExists, QObject *parent)
    : QObject(parent), m_send(std::move(send)), m_backlog(std::move(backlog)),
      m_viewExists(std::move(viewExists))
{
    const QString here = QCoreApplication::applicationDirPath();
    m_dirs = QStringList{here, here + QStringLiteral("/../lib/korvelin/fetch")};
}

WebFetches::~WebFetches()
{
    // The fetcher's thread ends with it, before the library could go.
    m_fetcher.reset();
}

QString WebFetches::libraryFile()
{
    return QStringLiteral("korvelin-fetch.so");
}

qint64 WebFetches::held() const
{
    return m_fetcher ? m_fetcher->held() : 0;
}

// Loaded once, at the first fetch, and kept: Qt's network module stays out of a tutor
// that never goes to the web.
bool WebFetches::load()
{
    if (m_fetcher || m_loadFailed)
        return m_fetcher != nullptr;
    for (const QString &dir : qAsConst(m_dirs)) {
        const QString path = QDir(dir).absoluteFilePath(libraryFile());
        if (!QFileInfo(path).isFile())
            continue;
        m_library = new QLibrary(path, this);
        auto make = reinterpret_cast<MakeWebFetcher>(m_library->resolve(kMakeWebFetcher));
        if (make) {
            const std::shared_ptr<std::atomic<bool>> posted = m_wakePosted;
            m_fetcher.reset(make([this, posted] {
                if (!posted->exchange(true))
                    QMetaObject::invokeMethod(
                        this, [this] { wake(); }, Qt::QueuedConnection);
            }));
            return true;
        }
        qWarning("korvelin: the web backdrop's network part %s could not be loaded: %s", qPrintable(path),
                 qPrintable(m_library->errorString()));
        m_loadFailed = true;
        return false;
    }
    qWarning("korvelin: the web backdrop's network part %s is not in %s: web pages do not show",
             qPrintable(libraryFile()), qPrintable(m_dirs.join(QStringLiteral(", "))));
    m_loadFailed = true;
    return false;
}

void WebFetches::wake()
{
    m_wakePosted->store(false);
    pump();
}

bool WebFetches::take(ToTutor kind, QDataStream &in, QString *fault)
{
    if (kind == ToTutor::Fetch)
        return ask(in, fault);
    quint32 value = 0;
    in >> value;
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return false;
    if (kind == ToTutor::FetchTaken) {
        m_sentNotTaken = qMax<qint64>(0, m_sentNotTaken - value);
        pump();
        return true;
    }
    // A cancel of a fetch that ended, or was never asked, changes nothing.
    const quint64 id = m_byRequest.value(value);
    if (id && m_fetcher)
        m_fetcher->cancel(id);
    if (id)
        finish(id, -1);
    return true;
}

bool WebFetches::ask(QDataStream &in, QString *fault)
{
    qint32 view = 0;
    quint32 request = 0;
    quint8 method = 0;
    QByteArray address, headerText, body;
    in >> view >> request >> method >> address >> headerText >> body;
    if (in.status() != QDataStream::Ok || !in.atEnd() || method > webproto::kLastFetchMethod ||
        m_byRequest.contains(request))
        return false;
    // A view the tutor let go may still have pages asking, until its Destroy reaches the
    // helper: refused, not counted against it.
    if (!m_viewExists(view)) {
        m_send(webproto::message(ToHelper::FetchEnd, request, kContentAccessDenied));
        return true;
    }
    FetchHeaders headers;
    if (!plainAddress(address) || headerText.size() > webproto::kMaxFetchHeaders ||
        body.size() > webproto::kMaxFetchBody ||
        (!body.isEmpty() && method != quint8(webproto::FetchMethod::Post)) ||
        !parseHeaders(headerText, headers))
        return refuse(request, kContentAccessDenied, fault);
    const QUrl url = QUrl::fromEncoded(address);
    if (!url.isValid() || !webproto::isWebAddress(url) || !url.userInfo().isEmpty())
        return refuse(request, kProtocolUnknown, fault);
    const QString host = url.host();
    if (m_fetches.size() >= webproto::kMaxFetches || m_perHost.value(host) >= webproto::kMaxFetchesPerHost)
        return refuse(request, kContentAccessDenied, fault);
    if (!load()) {
        // Said once: no helper is to blame.
        m_send(webproto::message(ToHelper::FetchEnd, request, kContentAccessDenied));
        return true;
    }
    const quint64 id = ++m_nextId;
    m_fetches.insert(id, Fetch{request, host, 0});
    m_byRequest.insert(request, id);
    ++m_perHost[host];
    m_fetcher->start(FetchAsk{id, method, url, headers, body});
    return true;
}

bool WebFetches::refuse(quint32 request, int error, QString *fault)
{
    m_send(webproto::message(ToHelper::FetchEnd, request, qint32(error)));
    if (++m_refusals < webproto::kMaxFetchRefusals)
        return true;
    if (fault)
        *fault = QStringLiteral("asked for more than %1 fetches past their bounds")
                     .arg(webproto::kMaxFetchRefusals);
    return false;
}

// Ends id's fetch for the helper: error -1 sends nothing (the helper gave it up).
void WebFetches::finish(quint64 id, qint32 error)
{
    const Fetch fetch = m_fetches.take(id);
    m_byRequest.remove(fetch.request);
    if (--m_perHost[fetch.host] <= 0)
        m_perHost.remove(fetch.host);
    if (error >= 0)
        m_send(webproto::message(ToHelper::FetchEnd, fetch.request, error));
}

void WebFetches::pump()
{
    if (!m_fetcher)
        return;
    while (m_backlog() < webproto::kMaxFetchWaiting) {
        const qint64 room =
            qMin<qint64>(webproto::kFetchChunkBytes, webproto::kMaxFetchWaiting - m_sentNotTaken);
        const FetchEvent event = m_fetcher->take(qMax<qint64>(0, room));
        if (event.kind == FetchEvent::None)
            return;
        const auto found = m_fetches.find(event.id);
        if (found == m_fetches.end())
            continue; // given up by the helper meanwhile
        switch (event.kind) {
        case FetchEvent::Head:
            m_send(webproto::message(ToHelper::FetchHead, found->request, event.status, event.reason,
                                     event.headers));
            break;
        case FetchEvent::Data:
            found->sent += event.data.size();
            m_sentNotTaken += event.data.size();
            m_send(webproto::message(ToHelper::FetchData, found->request, event.data));
            // The largest reply anything on a page may have: the helper refuses it long
            // before, and one that does not is not sent more.
            if (found->sent > kMaxPictureBytes) {
                m_fetcher->cancel(event.id);
                finish(event.id, kContentAccessDenied);
            }
            break;
        case FetchEvent::End:
            finish(event.id, event.error);
            break;
        case FetchEvent::None:
            break;
        }
    }
}

void WebFetches::reset()
{
    // A new helper gets none of the cookies of the one before.
    if (m_fetcher)
        m_fetcher->reset();
    m_fetches.clear();
    m_byRequest.clear();
    m_perHost.clear();
    m_sentNotTaken = 0;
    m_refusals = 0;
}

} // namespace kv

#include "moc_webfetches.cpp"
