#include "web/fileserver.h"

#include "core/picturecheck.h"
#include "web/localfile.h"
#include "web/webprotocol.h"

#include <cerrno>
#include <unistd.h>

namespace kv
{

using webproto::ToHelper;

FileServer::FileServer(std::function<void(const QByteArray &)> send, std::function<qint64()> backlog)
    : m_send(std::move(send)), m_backlog(std::move(backlog))
{
}

FileServer::~FileServer()
{
    reset();
}

void FileServer::reset()
{
    for (const Stream &stream : qAsConst(m_streams))
        ::close(stream.fd);
    m_streams.clear();
}

void FileServer::serve(quint32 request, const QString &path, const FileId &seen)
{
    if (m_streams.size() >= webproto::kMaxFileReads || m_streams.contains(request)) {
        refuse(request);
        return;
    }
    struct stat st;
    const int fd = openRegularFile(path, kMaxPictureBytes, &st);
    if (fd < 0 || !seen.sameAs(st)) {
        if (fd >= 0)
            ::close(fd);
        refuse(request);
        return;
    }
    m_streams.insert(request, Stream{fd, qint64(st.st_size), 0});
    pump();
}

void FileServer::refuse(quint32 request)
{
    m_send(webproto::message(ToHelper::FileEnd, request, false));
}

void FileServer::cancel(quint32 request)
{
    const auto found = m_streams.find(request);
    if (found == m_streams.end())
        return;
    ::close(found->fd);
    m_streams.erase(found);
}

void FileServer::finish(quint32 request, bool ok)
{
    ::close(m_streams.take(request).fd);
    m_send(webproto::message(ToHelper::FileEnd, request, ok));
}

void FileServer::pump()
{
    QByteArray chunk;
    while (!m_streams.isEmpty() && m_backlog() < kMaxBacklog) {
        for (const quint32 request : m_streams.keys()) {
            Stream &stream = m_streams[request];
            const qint64 want = qMin<qint64>(webproto::kFileChunkBytes, stream.size - stream.sent);
            ssize_t n = 0;
            if (want > 0) {
                chunk.resize(int(want));
                do
                    n = ::read(stream.fd, chunk.data(), size_t(want));
                while (n < 0 && errno == EINTR);
            }
            if (n > 0) {
                chunk.resize(int(n));
                stream.sent += n;
                m_bytesSent += n;
                m_send(webproto::message(ToHelper::FileChunk, request, chunk));
            }
            // A file that shrank while read is taken as far as it went; one that gave
            // nothing of what it promised is not taken.
            if (n <= 0 || stream.sent == stream.size)
                finish(request, stream.sent > 0 || stream.size == 0);
            if (m_backlog() >= kMaxBacklog)
                break;
        }
    }
}

} // namespace kv
