#include "web/helper/tutorfiles.h"

#include "core/picturecheck.h"
#include "web/helper/gate.h"
#include "web/webprotocol.h"

namespace kvweb
{

namespace webproto = kv::webproto;

TutorFiles::TutorFiles(std::function<void(const QByteArray &)> send) : m_send(std::move(send)) {}

void TutorFiles::read(qint32 view, const QUrl &url, GateReply *reply)
{
    if (m_pending.size() >= webproto::kMaxFileReads) {
        reply->refuse(QNetworkReply::ContentAccessDenied, QStringLiteral("too many files at once"),
                      LoadFailure::Failed);
        return;
    }
    const quint32 request = ++m_next;
    m_pending.insert(request, Pending{reply, {}, false});
    m_send(webproto::message(webproto::ToTutor::ReadFile, view, request, url));
    // The engine aborts a reply it no longer wants, and deletes it.
    QObject::connect(reply, &GateReply::abandoned, &m_context, [this, request] { cancel(request); });
    QObject::connect(reply, &QObject::destroyed, &m_context, [this, request] { cancel(request); });
}

void TutorFiles::cancel(quint32 request)
{
    if (m_pending.remove(request))
        m_send(webproto::message(webproto::ToTutor::ReadFileCancel, request));
}

void TutorFiles::chunk(quint32 request, const QByteArray &bytes)
{
    const auto found = m_pending.find(request);
    if (found == m_pending.end() || found->tooLarge)
        return;
    // The tutor holds to the limit; a file that grew while read does not pass it here.
    if (found->data.size() + qint64(bytes.size()) > kv::kMaxPictureBytes) {
        found->tooLarge = true;
        found->data = QByteArray();
        return;
    }
    found->data += bytes;
}

void TutorFiles::end(quint32 request, bool ok)
{
    const auto found = m_pending.find(request);
    if (found == m_pending.end())
        return;
    const Pending pending = *found;
    m_pending.erase(found);
    if (!pending.reply)
        return; // the engine no longer waits for it
    if (ok && !pending.tooLarge)
        pending.reply->deliver(pending.data);
    else
        pending.reply->refuse(QNetworkReply::ContentAccessDenied,
                              QStringLiteral("not a file asked for, not a regular file, or too large"),
                              LoadFailure::FileRefused);
}

} // namespace kvweb
