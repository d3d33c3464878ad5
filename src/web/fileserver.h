#pragma once
// The tutor's side of local files for the web helper (webprotocol.h, ReadFile): it opens
// the file itself, with the checks of every local file it hands the backdrop, and
// streams it in chunks while the helper takes them, so that it never holds a whole file
// nor lets the helper's pipe fill with more than a little of one.
#include "web/localfile.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <functional>

namespace kv
{

class FileServer
{
public:
    // Unsent bytes past this wait until the helper has taken some.
    static constexpr qint64 kMaxBacklog = 1024 * 1024;

    // send: hands a message to the helper; backlog: the bytes handed over that the
    // helper has not taken yet.
    FileServer(std::function<void(const QByteArray &)> send, std::function<qint64()> backlog);
    ~FileServer();
    FileServer(const FileServer &) = delete;
    FileServer &operator=(const FileServer &) = delete;

    // Whether a request of that number is being served.
    bool serving(quint32 request) const { return m_streams.contains(request); }
    // How many files are being served, and how many of their bytes were sent so far.
    int served() const { return m_streams.size(); }
    qint64 bytesSent() const { return m_bytesSent; }
    // Starts sending the file at path for request, or ends it refused when the file is
    // not a regular one within the picture limit, is no longer the file seen when the
    // learner loaded it (seen: that file, held since), or too many are being sent. The
    // identity is judged on the descriptor opened, so that what is sent is what was judged.
    void serve(quint32 request, const QString &path, const FileId &seen);
    void refuse(quint32 request);
    // Stops sending the file of request, which the helper no longer wants: nothing more
    // goes, not even its end. Nothing happens for a request not being served.
    void cancel(quint32 request);
    // Sends what the backlog lets through, a chunk of each file in turn.
    void pump();
    // Drops every file being sent, for a helper that ended.
    void reset();

private:
    struct Stream {
        int fd = -1;
        qint64 size = 0; // as the file said when opened: no more is sent
        qint64 sent = 0;
    };
    void finish(quint32 request, bool ok);

    std::function<void(const QByteArray &)> m_send;
    std::function<qint64()> m_backlog;
    QMap<quint32, Stream> m_streams;
    qint64 m_bytesSent = 0;
};

} // namespace kv
