#include "web/helper/tutorweb.h"

#include <QTimer>
#include <zlib.h>

namespace kvweb
{

namespace webproto = kv::webproto;

namespace
{
// What the network's own reply names a redirect's target for: the engine reads it.
bool redirects(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 305 || status == 307 || status == 308;
}

// What the gate reads of an inflated body at a time.
constexpr int kInflatedPiece = 64 * 1024;

QString errorText(int error)
{
    return error == QNetworkReply::OperationCanceledError
               ? QStringLiteral("cancelled")
               : QStringLiteral("the fetch failed (%1)").arg(error);
}
} // namespace

struct TutorReply::Inflater {
    z_stream stream{};
    bool ok = false;
    Inflater() { ok = inflateInit2(&stream, 32 + MAX_WBITS) == Z_OK; } // gzip or zlib
    ~Inflater()
    {
        if (ok)
            inflateEnd(&stream);
    }
};

TutorReply::TutorReply(QNetworkAccessManager::Operation op, const QNetworkRequest &request, TutorWeb &web,
                       QObject *parent)
    : QNetworkReply(parent), m_web(&web)
{
    setOperation(op);
    setRequest(request);
    setUrl(request.url());
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

TutorReply::~TutorReply()
{
    if (m_web)
        m_web->forget(this);
}

void TutorReply::abort()
{
    if (isFinished())
        return;
    if (m_web)
        m_web->forget(this);
    setError(OperationCanceledError, errorText(OperationCanceledError));
    emit errorOccurred(OperationCanceledError);
    setFinished(true);
    emit finished();
}

qint64 TutorReply::bytesAvailable() const
{
    return m_buffer.size() + QIODevice::bytesAvailable();
}

qint64 TutorReply::readData(char *data, qint64 maxSize)
{
    const qint64 n = qMin<qint64>(maxSize, m_buffer.size());
    if (n <= 0)
        return isFinished() ? -1 : 0;
    memcpy(data, m_buffer.constData(), size_t(n));
    m_buffer.remove(0, int(n));
    return n;
}

void TutorReply::head(qint32 status, const QByteArray &reason, const QByteArray &headers)
{
    if (isFinished())
        return;
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
    setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, reason);
    for (const QByteArray &line : headers.split('\n')) {
        const QByteArray trimmed = line.endsWith('\r') ? line.chopped(1) : line;
        const int colon = trimmed.indexOf(':');
        if (colon > 0)
            setRawHeader(trimmed.left(colon), trimmed.mid(colon + 1).trimmed());
    }
    const QByteArray encoding = rawHeader("Content-Encoding").trimmed().toLower();
    if (encoding == "gzip" || encoding == "x-gzip" || encoding == "deflate")
        m_inflater = std::make_unique<Inflater>();
    const QByteArray location = rawHeader("Location");
    if (redirects(status) && !location.isEmpty()) {
        QUrl target(QString::fromUtf8(location));
        if (!target.isValid())
            target = QUrl(QString::fromLatin1(location));
        setAttribute(QNetworkRequest::RedirectionTargetAttribute, target);
    }
    emit metaDataChanged();
}

void TutorReply::data(const QByteArray &bytes)
{
    if (isFinished() || bytes.isEmpty())
        return;
    if (!m_inflater) {
        take(bytes);
        return;
    }
    if (!m_inflater->ok)
        return;
    z_stream &z = m_inflater->stream;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    z.avail_in = uInt(bytes.size());
    QByteArray piece;
    // The gate reads each piece as it comes, and may give the reply up meanwhile.
    QPointer<TutorReply> alive(this);
    do {
        piece.resize(kInflatedPiece);
        z.next_out = reinterpret_cast<Bytef *>(piece.data());
        z.avail_out = uInt(piece.size());
        const int status = inflate(&z, Z_NO_FLUSH);
        piece.resize(kInflatedPiece - int(z.avail_out));
        if (!piece.isEmpty())
            take(piece);
        if (status == Z_STREAM_END || status == Z_BUF_ERROR)
            break; // the end, or nothing more to make of what came
        if (status != Z_OK) {
            m_inflater->ok = false; // damaged: nothing more of it
            break;
        }
    } while (alive && !isFinished() && (z.avail_in > 0 || z.avail_out == 0));
}

void TutorReply::take(const QByteArray &bytes)
{
    m_buffer += bytes;
    emit readyRead();
}

void TutorReply::end(qint32 error)
{
    if (isFinished())
        return;
    if (error == NoError && m_inflater && !m_inflater->ok) {
        // What inflated before the damage is a cut-off page, not the page.
        setError(ProtocolFailure, QStringLiteral("the compressed reply is damaged"));
        emit errorOccurred(ProtocolFailure);
    } else if (error != NoError) {
        setError(NetworkError(error), errorText(error));
        emit errorOccurred(NetworkError(error));
    }
    setFinished(true);
    emit finished();
}

void TutorReply::fail(NetworkError error, const QString &why)
{
    QTimer::singleShot(0, this, [this, error, why] {
        if (isFinished())
            return;
        setError(error, why);
        emit errorOccurred(error);
        setFinished(true);
        emit finished();
    });
}

TutorWeb::TutorWeb(std::function<void(const QByteArray &)> send) : m_send(std::move(send)) {}

QNetworkReply *TutorWeb::fetch(qint32 view, QNetworkAccessManager::Operation op,
                               const QNetworkRequest &request, QIODevice *outgoing, QObject *parent)
{
    auto *reply = new TutorReply(op, request, *this, parent);
    Waiting waiting;
    waiting.reply = reply;
    waiting.view = view;
    waiting.address = request.url().toEncoded();
    waiting.host = QUrl::fromEncoded(waiting.address).host();
    switch (op) {
    case QNetworkAccessManager::GetOperation:
        waiting.method = quint8(webproto::FetchMethod::Get);
        break;
    case QNetworkAccessManager::HeadOperation:
        waiting.method = quint8(webproto::FetchMethod::Head);
        break;
    case QNetworkAccessManager::PostOperation:
        waiting.method = quint8(webproto::FetchMethod::Post);
        // A form's fields; a file it would send the page has no way to choose.
        if (outgoing)
            waiting.body = outgoing->read(webproto::kMaxFetchBody + 1);
        break;
    default:
        reply->fail(QNetworkReply::ProtocolInvalidOperationError, QStringLiteral("operation refused"));
        return reply;
    }
    for (const QByteArray &name : request.rawHeaderList())
        waiting.headers += name + ": " + request.rawHeader(name) + "\r\n";
    if (waiting.address.size() > webproto::kMaxAddress ||
        waiting.headers.size() > webproto::kMaxFetchHeaders ||
        waiting.body.size() > webproto::kMaxFetchBody) {
        reply->fail(QNetworkReply::ContentAccessDenied, QStringLiteral("request past its bounds"));
        return reply;
    }
    m_waiting.append(waiting);
    askWhatFits();
    return reply;
}

// In order, each as soon as it fits the bounds: one waiting for a busy host lets those
// behind it for other hosts pass.
void TutorWeb::askWhatFits()
{
    for (int i = 0; i < m_waiting.size() && m_asked.size() < webproto::kMaxFetches;) {
        Waiting &w = m_waiting[i];
        if (!w.reply) {
            m_waiting.removeAt(i);
            continue;
        }
        if (m_perHost.value(w.host) >= webproto::kMaxFetchesPerHost) {
            ++i;
            continue;
        }
        const quint32 request = ++m_next;
        w.reply->m_request = request;
        m_asked.insert(request, w.reply);
        m_hostOf.insert(request, w.host);
        ++m_perHost[w.host];
        m_send(webproto::message(webproto::ToTutor::Fetch, w.view, request, w.method, w.address, w.headers,
                                 w.body));
        m_waiting.removeAt(i);
    }
}

void TutorWeb::forget(TutorReply *reply)
{
    const quint32 request = reply->m_request;
    if (request == 0) {
        for (int i = 0; i < m_waiting.size(); ++i)
            if (m_waiting[i].reply == reply)
                m_waiting[i].reply = nullptr;
        return;
    }
    reply->m_request = 0;
    m_send(webproto::message(webproto::ToTutor::FetchCancel, request));
    done(request);
}

void TutorWeb::done(quint32 request)
{
    if (!m_asked.remove(request))
        return;
    const QString host = m_hostOf.take(request);
    if (--m_perHost[host] <= 0)
        m_perHost.remove(host);
    askWhatFits();
}

void TutorWeb::head(quint32 request, qint32 status, const QByteArray &reason, const QByteArray &headers)
{
    if (TutorReply *reply = m_asked.value(request))
        reply->head(status, reason, headers);
}

void TutorWeb::data(quint32 request, const QByteArray &bytes)
{
    if (TutorReply *reply = m_asked.value(request))
        reply->data(bytes);
    m_send(webproto::message(webproto::ToTutor::FetchTaken, quint32(bytes.size())));
}

void TutorWeb::end(quint32 request, qint32 error)
{
    QPointer<TutorReply> reply = m_asked.value(request);
    if (reply)
        reply->m_request = 0;
    done(request);
    if (reply)
        reply->end(error);
}

} // namespace kvweb

#include "moc_tutorweb.cpp"
