#include "web/helper/gate.h"

#include "core/picturecheck.h"
#include "web/helper/guardedpage.h"
#include "web/helper/localdocument.h"

#include <QBuffer>
#include <QImageReader>
#include <QMimeDatabase>
#include <QTextCodec>
#include <QTimer>
#include <QWebFrame>
#include <QWebPage>

namespace kvweb
{

namespace
{

// What the network layer may hold of a reply before the gate takes it.
constexpr qint64 kReadChunk = 1024 * 1024;
// Enough of a reply to tell whether it is a picture of a format the checks know.
constexpr int kFormatBytes = 16;

// The type the engine gives a reply: its Content-Type, or else what its name says.
bool takenAsDrawing(const QString &type, const QUrl &url)
{
    const QString media = type.section(QLatin1Char(';'), 0, 0).trimmed();
    const QString name =
        media.isEmpty() ? QMimeDatabase().mimeTypeForFile(url.path(), QMimeDatabase::MatchExtension).name()
                        : media;
    return name.contains(QLatin1String("svg"), Qt::CaseInsensitive);
}

// What a request of the gate's own has taken so far, and how much it may take: a
// document's limit until its first bytes show a picture.
struct Intake {
    QByteArray data;
    qint64 limit = kMaxDocumentBytes;
    bool judged = false;

    void judge()
    {
        judged = true;
        if (kv::inspectPicture(data.left(kFormatBytes)).format != kv::PictureFormat::None)
            limit = kv::kMaxPictureBytes;
    }
};

// A web page or text that declares no encoding is read as a local one is
// (localdocument.h): as UTF-8 when its bytes are, and as the engine's default otherwise.
// The Content-Type the engine is to get for type.
QString declaredType(const QString &type, const QByteArray &data)
{
    const QString media = type.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    const bool html = media == QLatin1String("text/html");
    if ((!html && media != QLatin1String("text/plain")) ||
        type.section(QLatin1Char(';'), 1).contains(QLatin1String("charset"), Qt::CaseInsensitive) ||
        (html && QTextCodec::codecForHtml(data, nullptr)) || !readsAsUtf8(data))
        return type;
    return type + QStringLiteral("; charset=utf-8");
}

// What the tutor hears of a request that got no reply: below 100 Qt's codes are the
// connection's (refused, no such host, timed out, closed, TLS), and a cancel is no
// failure of the page's.
LoadFailure networkFailure(int error)
{
    if (error == QNetworkReply::NoError || error == QNetworkReply::OperationCanceledError)
        return LoadFailure::None;
    return error < 100 ? LoadFailure::NoAnswer : LoadFailure::Failed;
}

} // namespace

bool contentAllowed(const QByteArray &data, QString *why, LoadFailure *failure)
{
    const auto refused = [why, failure](const QString &because, LoadFailure kind) {
        if (why)
            *why = because;
        if (failure)
            *failure = kind;
        return false;
    };
    const kv::PictureFacts facts = kv::inspectPicture(data);
    if (facts.format != kv::PictureFormat::None) {
        if (data.size() > kv::kMaxPictureBytes)
            return refused(QStringLiteral("picture file too large"), LoadFailure::TooLarge);
        if (!kv::pictureAllowed(facts))
            return refused(QStringLiteral("picture over the limits or damaged"), LoadFailure::PictureRefused);
        return true;
    }
    // The engine hands pictures it does not know itself to Qt's decoders.
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray other = QImageReader::imageFormat(&buffer);
    if (!other.isEmpty() && other != "svg" && other != "svgz")
        return refused(QStringLiteral("picture format %1").arg(QString::fromLatin1(other)),
                       LoadFailure::NotShown);
    if (data.size() > kMaxDocumentBytes)
        return refused(QStringLiteral("document too large"), LoadFailure::TooLarge);
    return true;
}

GateReply::GateReply(QNetworkAccessManager::Operation op, const QNetworkRequest &request, QObject *parent)
    : QNetworkReply(parent)
{
    setOperation(op);
    setRequest(request);
    setUrl(request.url());
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void GateReply::refuse(NetworkError error, const QString &why, LoadFailure failure)
{
    if (m_done)
        return;
    m_done = true;
    m_failure = failure;
    QTimer::singleShot(0, this, [this, error, why] {
        setError(error, why);
        emit errorOccurred(error);
        setFinished(true);
        emit finished();
    });
}

void GateReply::deliver(const QByteArray &data)
{
    if (m_done)
        return;
    QString why;
    LoadFailure failure = LoadFailure::None;
    if (!contentAllowed(data, &why, &failure)) {
        refuse(ContentAccessDenied, why, failure);
        return;
    }
    // The engine takes no headers with a local file: its policy goes into its bytes.
    if (url().isLocalFile()) {
        const LocalDocument local = localDocument(url(), data);
        if (!local.ok) {
            refuse(ContentAccessDenied, local.why, LoadFailure::NotShown);
            return;
        }
        m_data = local.data;
        setHeader(QNetworkRequest::ContentTypeHeader, local.type);
    } else {
        m_data = data;
        const QString type = header(QNetworkRequest::ContentTypeHeader).toString();
        const QString declared = declaredType(type, data);
        if (declared != type)
            setHeader(QNetworkRequest::ContentTypeHeader, declared);
    }
    m_done = true;
    setHeader(QNetworkRequest::ContentLengthHeader, QVariant(qlonglong(m_data.size())));
    setRawHeader("Content-Security-Policy", kDocumentPolicy);
    // A drawing the engine takes as a picture is shown in a page of its own, which no
    // policy reaches and which decodes the data: pictures in it. As XML it still shows
    // as a document, under the policy, but never as a picture.
    const QString type = header(QNetworkRequest::ContentTypeHeader).toString();
    if (!url().isLocalFile() && takenAsDrawing(type, url())) {
        const QString parameters = type.section(QLatin1Char(';'), 1);
        setHeader(QNetworkRequest::ContentTypeHeader, parameters.isEmpty()
                                                          ? QStringLiteral("application/xml")
                                                          : QStringLiteral("application/xml;") + parameters);
    }
    QTimer::singleShot(0, this, [this] {
        emit metaDataChanged();
        if (!m_data.isEmpty()) {
            emit downloadProgress(m_data.size(), m_data.size());
            emit readyRead();
        }
        setFinished(true);
        emit finished();
    });
}

void GateReply::takeMeta(QNetworkReply &from)
{
    for (const QNetworkReply::RawHeaderPair &pair : from.rawHeaderPairs()) {
        const QByteArray name = pair.first.toLower();
        // The gate hands the engine the body whole and decoded.
        if (name == "content-length" || name == "content-encoding" || name == "transfer-encoding")
            continue;
        setRawHeader(pair.first, pair.second);
    }
    for (QNetworkRequest::Attribute a :
         {QNetworkRequest::HttpStatusCodeAttribute, QNetworkRequest::HttpReasonPhraseAttribute,
          QNetworkRequest::RedirectionTargetAttribute})
        setAttribute(a, from.attribute(a));
    setHeader(QNetworkRequest::ContentTypeHeader, from.header(QNetworkRequest::ContentTypeHeader));
}

void GateReply::abort()
{
    if (!m_done) {
        refuse(OperationCanceledError, QStringLiteral("cancelled"), LoadFailure::None);
        emit abandoned();
    }
    if (m_inner)
        m_inner->abort();
}

qint64 GateReply::bytesAvailable() const
{
    return m_data.size() - m_read + QIODevice::bytesAvailable();
}

qint64 GateReply::readData(char *data, qint64 maxSize)
{
    const qint64 n = qMin(maxSize, qint64(m_data.size()) - m_read);
    if (n <= 0)
        return isFinished() ? -1 : 0;
    memcpy(data, m_data.constData() + m_read, size_t(n));
    m_read += n;
    return n;
}

Gate::Gate(GuardedPage *page) : QNetworkAccessManager(page), m_page(page) {}

LoadFailure Gate::failureOf(const QUrl &url, int domain, int error) const
{
    if (m_refused != LoadFailure::None &&
        url.adjusted(QUrl::RemoveFragment) == m_refusedUrl.adjusted(QUrl::RemoveFragment))
        return m_refused;
    return domain == QWebPage::QtNetwork ? networkFailure(error) : LoadFailure::Failed;
}

QNetworkReply *Gate::createRequest(Operation op, const QNetworkRequest &request, QIODevice *outgoing)
{
    auto *reply = new GateReply(op, request, this);
    connect(reply, &QNetworkReply::errorOccurred, this, [this, reply] {
        m_refusedUrl = reply->url();
        m_refused = reply->failure();
    });
    const QUrl url = request.url();
    const QUrl document = m_page->mainFrame()->url();
    const QUrl pending = m_page->pendingNavigation();
    // A local document gets itself and nothing else; it may still be left for a page
    // the learner chose.
    const bool leaving =
        pending.isValid() && url.adjusted(QUrl::RemoveFragment) == pending.adjusted(QUrl::RemoveFragment);
    if (document.isLocalFile() && !leaving && !sameFile(url, document)) {
        reply->refuse(QNetworkReply::ContentAccessDenied, QStringLiteral("a local document loads nothing"),
                      LoadFailure::Failed);
    } else if (url.isLocalFile() && url.host().isEmpty()) {
        if ((op == GetOperation || op == HeadOperation) && m_page->mayReadFile(url))
            m_page->readFile(url, reply);
        else
            reply->refuse(QNetworkReply::ContentAccessDenied, QStringLiteral("a file nobody asked for"),
                          LoadFailure::Failed);
    } else if (isWebAddress(url) && !url.userInfo().isEmpty()) {
        // The tutor sends no credentials and refuses such a fetch, counting it against
        // the helper: refused here, a page naming many cannot get its helper ended.
        reply->refuse(QNetworkReply::ContentAccessDenied, QStringLiteral("a user in the address"),
                      LoadFailure::Failed);
    } else if (isWebAddress(url)) {
        fetch(reply, op, request, outgoing);
    } else {
        reply->refuse(QNetworkReply::ProtocolUnknownError, QStringLiteral("scheme refused"),
                      LoadFailure::NotShown);
    }
    return reply;
}

void Gate::fetch(GateReply *reply, Operation op, const QNetworkRequest &request, QIODevice *outgoing)
{
    QNetworkRequest plain(request.url());
    for (const QByteArray &name : request.rawHeaderList())
        plain.setRawHeader(name, request.rawHeader(name));
    // The engine follows redirects itself, each through the gate again: the tutor
    // follows none.
    // The helper holds no socket: the tutor fetches, and its answers feed inner.
    QNetworkReply *inner = op == GetOperation || op == HeadOperation || op == PostOperation
                               ? m_page->fetch(op, plain, outgoing, this)
                               : nullptr;
    if (!inner) {
        reply->refuse(QNetworkReply::ProtocolInvalidOperationError, QStringLiteral("operation refused"),
                      LoadFailure::Failed);
        return;
    }
    auto intake = std::make_shared<Intake>();
    QPointer<GateReply> outer(reply);
    reply->setInner(inner);
    connect(reply, &QObject::destroyed, inner, &QNetworkReply::abort);
    // The engine's replies are read as they come, so the network layer holds little.
    inner->setReadBufferSize(kReadChunk);
    const auto tooLarge = [inner, intake, outer] {
        intake->data.clear();
        if (outer)
            outer->refuse(QNetworkReply::ContentAccessDenied, QStringLiteral("reply too large"),
                          LoadFailure::TooLarge);
        inner->abort();
    };
    // A length announced past the limit is refused before the body comes.
    connect(inner, &QNetworkReply::metaDataChanged, inner, [inner, intake, tooLarge] {
        const QVariant announced = inner->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid() && announced.toLongLong() > kv::kMaxPictureBytes)
            tooLarge();
    });
    connect(inner, &QNetworkReply::readyRead, inner, [inner, intake, tooLarge] {
        if (!inner->isRunning())
            return;
        intake->data += inner->readAll();
        if (!intake->judged && intake->data.size() >= kFormatBytes) {
            intake->judge();
            const QVariant announced = inner->header(QNetworkRequest::ContentLengthHeader);
            if (announced.isValid() && announced.toLongLong() > intake->limit)
                return tooLarge();
        }
        if (intake->data.size() > intake->limit)
            tooLarge();
    });
    connect(inner, &QNetworkReply::finished, inner, [inner, intake, outer] {
        inner->deleteLater();
        if (!outer)
            return;
        // A reply with a status is the server's answer, shown whatever the status says,
        // unless its body came damaged.
        if (inner->error() != QNetworkReply::NoError &&
            (!inner->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() ||
             inner->error() == QNetworkReply::ProtocolFailure)) {
            outer->refuse(inner->error(), inner->errorString(), networkFailure(inner->error()));
            return;
        }
        intake->data += inner->readAll();
        outer->takeMeta(*inner);
        outer->deliver(intake->data);
    });
}

} // namespace kvweb

#include "moc_gate.cpp"
