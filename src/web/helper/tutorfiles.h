#pragma once
// The local files the helper's views show come from the tutor as bytes: the helper has
// no access to the learner's files (it confined itself), and the tutor hands over only
// the files it asked a view to load (webprotocol.h, ReadFile).
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>

namespace kvweb
{

class GateReply;

class TutorFiles
{
public:
    // send: hands a message to the tutor.
    explicit TutorFiles(std::function<void(const QByteArray &)> send);

    // Asks the tutor for url on view's behalf; reply ends with the file's bytes (through
    // the gate's content checks) or refused.
    void read(qint32 view, const QUrl &url, GateReply *reply);
    // The tutor's answers. Answers to nothing asked are ignored: the request may have
    // been refused here already.
    void chunk(quint32 request, const QByteArray &bytes);
    void end(quint32 request, bool ok);

private:
    // The engine no longer waits for request: the tutor stops sending it.
    void cancel(quint32 request);

    struct Pending {
        QPointer<GateReply> reply;
        QByteArray data;
        bool tooLarge = false;
    };

    std::function<void(const QByteArray &)> m_send;
    QHash<quint32, Pending> m_pending;
    quint32 m_next = 0;
    // Ends the connections to the replies with this.
    QObject m_context;
};

} // namespace kvweb
