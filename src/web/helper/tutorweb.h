#pragma once
// The helper holds no socket: the gate's web requests are made by the tutor
// (webprotocol.h, Fetch), and the reply the gate reads is fed from the tutor's answers.
// A TutorReply looks to the gate as the network's own reply did: its head (status,
// reason, headers, a redirect's target), its body in pieces, its end or its error.
//
// The bounds the tutor keeps to are kept here first: at most webproto::kMaxFetches
// requests at once and kMaxFetchesPerHost to a host, the rest waiting here in order; an
// address, headers or a body past their bounds are refused here, never asked.
#include "web/webprotocol.h"

#include <QHash>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <functional>
#include <memory>

namespace kvweb
{

class TutorWeb;

class TutorReply : public QNetworkReply
{
    Q_OBJECT

public:
    TutorReply(QNetworkAccessManager::Operation op, const QNetworkRequest &request, TutorWeb &web,
               QObject *parent);
    ~TutorReply() override;

    void abort() override;
    qint64 bytesAvailable() const override;
    bool isSequential() const override { return true; }

    // The tutor's answers.
    void head(qint32 status, const QByteArray &reason, const QByteArray &headers);
    void data(const QByteArray &bytes);
    void end(qint32 error);
    // Ends it with error before it was asked for.
    void fail(NetworkError error, const QString &why);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    // Hands bytes to the gate, inflated first where the reply is compressed.
    void take(const QByteArray &bytes);
    struct Inflater;

    friend class TutorWeb;
    // A gzip or deflate body is inflated here, in the helper, a piece at a time, each
    // piece read by the gate before the next is made: a small reply that inflates to
    // gigabytes is refused at the gate's limit, as the tutor never inflates one.
    std::unique_ptr<Inflater> m_inflater;
    // The pages, and their replies, may outlive it at the helper's end.
    QPointer<TutorWeb> m_web;
    QByteArray m_buffer;
    quint32 m_request = 0; // 0 while it waits to be asked
};

class TutorWeb : public QObject
{
public:
    // send: hands a message to the tutor.
    explicit TutorWeb(std::function<void(const QByteArray &)> send);

    // The reply to request, asked of the tutor on view's behalf (GET, HEAD, or POST with
    // outgoing's bytes).
    QNetworkReply *fetch(qint32 view, QNetworkAccessManager::Operation op, const QNetworkRequest &request,
                         QIODevice *outgoing, QObject *parent);

    // The tutor's answers; answers to nothing asked are ignored (the reply may have been
    // given up meanwhile). Every FetchData is reported taken, whatever it was for.
    void head(quint32 request, qint32 status, const QByteArray &reason, const QByteArray &headers);
    void data(quint32 request, const QByteArray &bytes);
    void end(quint32 request, qint32 error);

private:
    friend class TutorReply;
    struct Waiting {
        QPointer<TutorReply> reply;
        qint32 view = 0;
        quint8 method = 0;
        QByteArray address;
        QByteArray headers;
        QByteArray body;
        QString host;
    };
    // The reply is gone or gave up: its request, if asked, is cancelled.
    void forget(TutorReply *reply);
    void askWhatFits();
    void done(quint32 request);

    std::function<void(const QByteArray &)> m_send;
    QList<Waiting> m_waiting;
    QHash<quint32, QPointer<TutorReply>> m_asked;
    QHash<quint32, QString> m_hostOf;
    QHash<QString, int> m_perHost;
    quint32 m_next = 0;
};

} // namespace kvweb
