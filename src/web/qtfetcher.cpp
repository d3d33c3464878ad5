// The library korvelin-fetch: the tutor's fetches for its web helper (webfetcher.h),
// made by Qt's network access manager on a thread of the library's own. It reads a
// reply's body only while less than kMaxHeld of all bodies waits for the tutor to take
// it; Qt's network layer holds kReadBuffer of each reply at most, and the server waits.
//
// Redirects are not followed (the engine asks for each target through its gate), no
// proxy is used, no credentials are ever given (no handler answers Qt's requests for
// them, no client certificate is set), and cookies live in memory until reset().
#include "core/picturecheck.h"
#include "web/webfetcher.h"
#include "web/webprotocol.h"

#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QThread>
#include <mutex>

namespace
{

using kv::FetchEvent;

// The reply's headers for the helper, one a line, within their bound. Cookies stay with
// the tutor's manager; Qt joins repeated headers with line breaks, which a line cannot
// hold.
QByteArray headerLines(const QNetworkReply &reply)
{
    QByteArray lines;
    for (const QNetworkReply::RawHeaderPair &pair : reply.rawHeaderPairs()) {
        const QByteArray name = pair.first.toLower();
        if (name == "set-cookie" || name == "set-cookie2")
            continue;
        QByteArray value = pair.second;
        value.replace('\r', ' ').replace('\n', ' ');
        const QByteArray line = pair.first + ": " + value + "\r\n";
        if (lines.size() + line.size() > kv::webproto::kMaxFetchReplyHeaders)
            break;
        lines += line;
    }
    return lines;
}

class QtFetcher final : public kv::WebFetcher
{
public:
    explicit QtFetcher(std::function<void()> wake) : m_wake(std::move(wake))
    {
        m_thread.setObjectName(QStringLiteral("korvelin-fetch"));
        m_thread.start();
        m_context.moveToThread(&m_thread);
        onThread([this] { renew(); });
    }

    ~QtFetcher() override
    {
        QMetaObject::invokeMethod(
            &m_context, [this] { delete m_manager; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    void start(const kv::FetchAsk &ask) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_fetches.insert(ask.id, Fetch());
        }
        onThread([this, ask] { begin(ask); });
    }

    void cancel(quint64 id) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_held -= m_fetches.value(id).data.size();
            m_fetches.remove(id);
        }
        onThread([this, id] {
            if (QNetworkReply *reply = m_replies.take(id)) {
                reply->disconnect(&m_context);
                reply->abort();
                reply->deleteLater();
            }
            pullAll();
        });
    }

    void reset() override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_fetches.clear();
            m_held = 0;
        }
        onThread([this] { renew(); });
    }

    FetchEvent take(qint64 maxData) override
    {
        FetchEvent event;
        bool freed = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Turns: the fetch after the one that last told something.
            auto it = m_fetches.upperBound(m_last);
            for (int seen = 0; seen < m_fetches.size() && event.kind == FetchEvent::None; ++seen, ++it) {
                if (it == m_fetches.end())
                    it = m_fetches.begin();
                Fetch &fetch = it.value();
                event.id = it.key();
                if (fetch.headReady && !fetch.headTaken) {
                    fetch.headTaken = true;
                    event.kind = FetchEvent::Head;
                    event.status = fetch.status;
                    event.reason = fetch.reason;
                    event.headers = fetch.headers;
                } else if (!fetch.data.isEmpty() && maxData > 0) {
                    event.kind = FetchEvent::Data;
                    const int n = int(qMin<qint64>(maxData, fetch.data.size()));
                    event.data = fetch.data.left(n);
                    fetch.data.remove(0, n);
                    m_held -= n;
                    freed = true;
                } else if (fetch.ended && fetch.data.isEmpty() && (fetch.headTaken || !fetch.headReady)) {
                    event.kind = FetchEvent::End;
                    event.error = fetch.error;
                    m_fetches.erase(it);
                    break;
                }
            }
            if (event.kind != FetchEvent::None)
                m_last = event.id;
        }
        if (freed)
            onThread([this] { pullAll(); });
        return event;
    }

    qint64 held() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_held;
    }

private:
    struct Fetch {
        bool headReady = false;
        bool headTaken = false;
        qint32 status = 0;
        QByteArray reason;
        QByteArray headers;
        QByteArray data;
        bool ended = false;
        qint32 error = 0;
        // It announced more than any reply may have: its body is not read, so that the
        // kernel's window stays small until the helper gives it up, as it will.
        bool refusedAtHead = false;
    };

    template <typename F> void onThread(F f)
    {
        QMetaObject::invokeMethod(&m_context, f, Qt::QueuedConnection);
    }

    // A new manager: no fetch, no connection and no cookie of the one before.
    void renew()
    {
        for (QNetworkReply *reply : qAsConst(m_replies)) {
            reply->disconnect(&m_context);
            reply->abort();
        }
        m_replies.clear();
        delete m_manager;
        m_manager = new QNetworkAccessManager;
        m_manager->setProxy(QNetworkProxy::NoProxy);
        m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }

    void begin(const kv::FetchAsk &ask)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_fetches.contains(ask.id))
                return; // cancelled, or reset, meanwhile
        }
        QNetworkRequest request(ask.url);
        for (const auto &[name, value] : ask.headers)
            if (name.toLower() != "accept-encoding")
                request.setRawHeader(name, value);
        // Set here, so that Qt hands the body over as it came: the helper inflates it,
        // under the gate's limits. Qt would inflate each piece whole, in the tutor.
        request.setRawHeader("Accept-Encoding", "gzip, deflate");
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        QNetworkReply *reply = nullptr;
        switch (kv::webproto::FetchMethod(ask.method)) {
        case kv::webproto::FetchMethod::Head:
            reply = m_manager->head(request);
            break;
        case kv::webproto::FetchMethod::Post:
            reply = m_manager->post(request, ask.body);
            break;
        default:
            reply = m_manager->get(request);
            break;
        }
        reply->setReadBufferSize(kReadBuffer);
        m_replies.insert(ask.id, reply);
        const quint64 id = ask.id;
        QObject::connect(reply, &QNetworkReply::metaDataChanged, &m_context, [this, id, reply] {
            if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
                return;
            const QByteArray headers = headerLines(*reply);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                const auto found = m_fetches.find(id);
                if (found == m_fetches.end() || found->headReady)
                    return;
                found->headReady = true;
                found->status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                found->reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
                found->headers = headers;
                const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
                found->refusedAtHead = announced.isValid() && announced.toLongLong() > kv::kMaxPictureBytes;
            }
            m_wake();
        });
        QObject::connect(reply, &QNetworkReply::readyRead, &m_context, [this, id] { pull(id); });
        QObject::connect(reply, &QNetworkReply::finished, &m_context, [this, id] { pull(id); });
    }

    void pullAll()
    {
        for (const quint64 id : m_replies.keys())
            pull(id);
    }

    // Takes what the reply holds while the tutor has room for it; a reply that finished
    // and holds nothing more ends.
    void pull(quint64 id)
    {
        QNetworkReply *reply = m_replies.value(id);
        if (!reply)
            return;
        bool told = false;
        bool ended = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto found = m_fetches.find(id);
            if (found == m_fetches.end())
                return;
            while (!found->refusedAtHead && m_held < kMaxHeld && reply->bytesAvailable() > 0) {
                const QByteArray bytes = reply->read(kMaxHeld - m_held);
                if (bytes.isEmpty())
                    break;
                found->data += bytes;
                m_held += bytes.size();
                told = true;
            }
            if (reply->isFinished() && (reply->bytesAvailable() == 0 || found->refusedAtHead)) {
                if (!found->headReady &&
                    reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
                    // A head that came with the end, never announced on its own.
                    found->headReady = true;
                    found->status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                    found->reason =
                        reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
                    found->headers = headerLines(*reply);
                }
                found->ended = true;
                found->error = reply->error();
                ended = told = true;
            }
        }
        if (ended) {
            m_replies.remove(id);
            reply->disconnect(&m_context);
            reply->deleteLater();
        }
        if (told)
            m_wake();
    }

    const std::function<void()> m_wake;
    QThread m_thread;
    // Lives on m_thread: what runs there is connected to it.
    QObject m_context;
    // On m_thread only.
    QNetworkAccessManager *m_manager = nullptr;
    QMap<quint64, QNetworkReply *> m_replies;

    mutable std::mutex m_mutex;
    QMap<quint64, Fetch> m_fetches;
    quint64 m_last = 0;
    qint64 m_held = 0;
};

} // namespace

extern "C" Q_DECL_EXPORT kv::WebFetcher *korvelin_make_web_fetcher(std::function<void()> wake)
{
    return new QtFetcher(std::move(wake));
}
