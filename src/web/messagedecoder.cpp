#include "web/messagedecoder.h"

#include "web/helperprocess.h"
#include "web/remoteview.h"
#include "web/webprotocol.h"

#include <QPainter>
#include <limits>

namespace kv
{

using webproto::ToTutor;

MessageDecoder::MessageDecoder(HelperProcess &process, const ViewTable &views)
    : m_process(process), m_views(views)
{
}

void MessageDecoder::reset()
{
    m_buffer.clear();
}

void MessageDecoder::read()
{
    if (!m_process.isRunning())
        return;
    m_process.read(m_buffer, std::numeric_limits<int>::max() - m_buffer.size());
    QByteArray body;
    bool tooLong = false;
    while (m_process.isRunning() && webproto::nextMessage(m_buffer, body, webproto::kMaxMessage, tooLong)) {
        if (!handle(body)) {
            m_process.end(QStringLiteral("sent a malformed message (kind %1, %2 bytes)")
                              .arg(body.isEmpty() ? 0 : int(quint8(body.at(0))))
                              .arg(body.size()));
            return;
        }
    }
    if (tooLong)
        m_process.end(QStringLiteral("sent a malformed message"));
}

bool MessageDecoder::handle(const QByteArray &body)
{
    QDataStream in(body);
    in.setVersion(webproto::kStreamVersion);
    quint8 kind = 0;
    in >> kind;
    if (ToTutor(kind) == ToTutor::Pong) {
        quint32 sequence = 0;
        in >> sequence;
        return in.status() == QDataStream::Ok && in.atEnd() && m_process.answered(sequence);
    }
    qint32 id = 0;
    in >> id;
    // A view the tutor made may be gone while the helper still speaks of it.
    const QPointer<RemoteWebView> view = m_views.byId.value(id);
    if (in.status() != QDataStream::Ok || id <= 0 || id >= m_views.next)
        return false;
    switch (ToTutor(kind)) {
    case ToTutor::Frame: {
        QSize size;
        QRect rect;
        QByteArray pixels;
        in >> size >> rect >> pixels;
        if (in.status() != QDataStream::Ok || !in.atEnd() || rect.isEmpty() ||
            !QRect(QPoint(), size).contains(rect) ||
            pixels.size() != qint64(rect.width()) * rect.height() * 4 ||
            (view && !view->m_asked.contains(size)))
            return false;
        if (!view)
            return true;
        if (size != view->m_asked.last())
            return true; // for a size the view no longer has
        if (view->m_frame.size() != size) {
            view->m_frame = QImage(size, QImage::Format_ARGB32_Premultiplied);
            view->m_frame.fill(Qt::transparent);
        }
        const QImage part(reinterpret_cast<const uchar *>(pixels.constData()), rect.width(), rect.height(),
                          rect.width() * 4, QImage::Format_ARGB32_Premultiplied);
        {
            QPainter painter(&view->m_frame);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(rect.topLeft(), part);
        }
        view->update(rect);
        emit view->framed();
        return true;
    }
    case ToTutor::State: {
        QUrl url;
        QString title;
        qint32 count = 0, index = 0;
        in >> url >> title >> count >> index;
        if (in.status() != QDataStream::Ok || !in.atEnd() || count < 0 || index < -1 || index > count)
            return false;
        if (view)
            view->setState(url, title, count, index);
        return true;
    }
    case ToTutor::Loaded: {
        bool ok = false;
        in >> ok;
        if (in.status() != QDataStream::Ok || !in.atEnd())
            return false;
        if (view)
            emit view->loadFinished(ok);
        return true;
    }
    default:
        return false;
    }
}

} // namespace kv
