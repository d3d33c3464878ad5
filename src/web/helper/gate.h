#pragma once
// The one way the engine loads anything: each page's network access goes through its
// gate, which opens only what the page may have, buffers every reply whole under a size
// cap and checks it before the engine sees a byte.
//
// - file: only the local documents the tutor asked for, each for itself (a local
//   document gets no other file and no network), read by the tutor and handed over as
//   bytes (tutorfiles.h), which also refuses all but regular files.
// - http and https for web pages and what they load; any other scheme is refused.
// - Pictures, whatever asks for them, pass only when their headers promise no frame and
//   no sum of frames above the picture limit (core/picturecheck.h); data in any other
//   picture format Qt decodes is refused.
// - A reply is refused as soon as the length it announces, or what has come of it,
//   passes its limit: a document's, or a picture's once its first bytes show one.
// - data: addresses never reach the gate, the engine decodes them itself: every
//   document forbids them for pictures, objects and media (kDocumentPolicy: in the
//   reply's header, and inside a local document, localdocument.h), and no drawing (SVG)
//   is taken as a picture, since a drawing shown as one decodes its own data: pictures.
// A refused request ends with an error and no data.
#include "web/webprotocol.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

namespace kvweb
{

class GuardedPage;

// The policy every document the engine gets carries. The engine decodes a data:
// address itself, without asking the gate, so it is forbidden for anything the engine
// would decode as a picture. Other documents' policies only forbid more, so a page
// cannot lift this one.
constexpr char kDocumentPolicy[] =
    "img-src http: https: file:; object-src http: https: file:; media-src http: https: file:";

// The most a reply may hold: pictures up to the picture file limit, anything else up to
// kMaxDocumentBytes.
constexpr qint64 kMaxDocumentBytes = 32 * 1024 * 1024;

using kv::webproto::LoadFailure;

// Whether data may reach the engine; why tells what refused it, failure what the tutor is
// to hear of it.
bool contentAllowed(const QByteArray &data, QString *why = nullptr, LoadFailure *failure = nullptr);

class GateReply : public QNetworkReply
{
    Q_OBJECT

public:
    GateReply(QNetworkAccessManager::Operation op, const QNetworkRequest &request, QObject *parent);

    // Ends the reply with an error and no data, from the event loop; failure is what the
    // tutor hears where the reply was a page's own.
    void refuse(NetworkError error, const QString &why, LoadFailure failure);
    LoadFailure failure() const { return m_failure; }
    // Ends the reply with data, after the content checks.
    void deliver(const QByteArray &data);
    // Takes the headers and status of the reply the gate itself received.
    void takeMeta(QNetworkReply &from);
    // The gate's own request this reply waits for: aborted with it.
    void setInner(QNetworkReply *inner) { m_inner = inner; }

    void abort() override;
    qint64 bytesAvailable() const override;

signals:
    // The engine gave the reply up before it ended.
    void abandoned();

public:
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_read = 0;
    bool m_done = false;
    LoadFailure m_failure = LoadFailure::None;
    QPointer<QNetworkReply> m_inner;
};

class Gate : public QNetworkAccessManager
{
    Q_OBJECT

public:
    explicit Gate(GuardedPage *page);

    // Why the load of url failed: what the gate refused it for, when it was the latest
    // reply it refused, or else what the engine's error says (domain and code, as
    // QWebPage::ErrorPageExtensionOption gives them).
    LoadFailure failureOf(const QUrl &url, int domain, int error) const;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *outgoing) override;

private:
    void fetch(GateReply *reply, Operation op, const QNetworkRequest &request, QIODevice *outgoing);

    GuardedPage *m_page;
    // The latest reply refused, and why.
    QUrl m_refusedUrl;
    LoadFailure m_refused = LoadFailure::None;
};

} // namespace kvweb
