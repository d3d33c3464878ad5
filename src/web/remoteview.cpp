#include "web/remoteview.h"

#include "web/notshown.h"
#include "web/remoteweb.h"
#include "web/webprotocol.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cstring>
#include <utility>

namespace kv
{

using webproto::ToHelper;

RemoteWebView::RemoteWebView(RemoteWebModule &module, qint32 id, QWidget *parent)
    : QWidget(parent), m_module(&module), m_id(id)
{
    setMouseTracking(true);
    setAcceptDrops(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_repaint.setSingleShot(true);
    m_repaint.setTimerType(Qt::PreciseTimer);
    connect(&m_repaint, &QTimer::timeout, this, &RemoteWebView::repaintTaken);
}

RemoteWebView::~RemoteWebView()
{
    if (m_module)
        m_module->forget(this);
}

void RemoteWebView::send(const QByteArray &message)
{
    if (m_module)
        m_module->send(message);
}

// What painting the helper's frames costs counts in the time the tutor gives the
// helper's messages, and in what the helper costs: a helper that sends frames that cost
// more gets fewer messages read, and is ended past its share.
// A repaint the window does for its own reasons (a key's flash, a decoration over the
// backdrop) is the tutor's, and is not charged.
void RemoteWebView::paintEvent(QPaintEvent *event)
{
    if (m_frame.isNull())
        return;
    QElapsedTimer clock;
    clock.start();
    const qint64 cpuBegan = MessageDecoder::threadCpuNs();
    {
        QPainter painter(this);
        painter.setClipRegion(event->region());
        painter.drawImage(0, 0, m_frame);
    }
    if (m_module && std::exchange(m_framePainting, false))
        m_module->painted(clock.nsecsElapsed(), MessageDecoder::threadCpuNs() - cpuBegan);
}

void RemoteWebView::resizeEvent(QResizeEvent *)
{
    syncSize();
}

// The newest size asked for; the few before it stay known, so that frames still on
// their way in that size are taken as stale rather than malformed.
void RemoteWebView::ask(QSize size)
{
    if (m_module)
        m_module->asked(size);
    m_asked.removeAll(size);
    m_asked << size;
    while (m_asked.size() > 8)
        m_asked.removeFirst();
}

// A widget that was never shown gets no resize event: its size goes with every load.
void RemoteWebView::syncSize()
{
    const QSize s = webproto::viewSize(size());
    if (!m_asked.isEmpty() && m_asked.last() == s)
        return;
    m_frame = QImage();
    ask(s);
    send(webproto::message(ToHelper::Resize, m_id, s));
}

// The helper renders the views that are not hidden themselves: the mirrors while they
// are parked, for one, draw nothing. A window out of sight keeps its views' frames.
void RemoteWebView::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    send(webproto::message(ToHelper::Visible, m_id, !isHidden()));
}

void RemoteWebView::mouse(QMouseEvent *event)
{
    send(webproto::message(ToHelper::Mouse, m_id, qint32(event->type()), event->pos(),
                           qint32(event->button()), qint32(event->buttons()), qint32(event->modifiers())));
    event->accept();
}

void RemoteWebView::mousePressEvent(QMouseEvent *event)
{
    mouse(event);
}

void RemoteWebView::mouseReleaseEvent(QMouseEvent *event)
{
    mouse(event);
}

void RemoteWebView::mouseMoveEvent(QMouseEvent *event)
{
    mouse(event);
}

void RemoteWebView::mouseDoubleClickEvent(QMouseEvent *event)
{
    mouse(event);
}

void RemoteWebView::wheelEvent(QWheelEvent *event)
{
    send(webproto::message(ToHelper::Wheel, m_id, event->position().toPoint(), event->angleDelta(),
                           qint32(event->buttons()), qint32(event->modifiers())));
    event->accept();
}

bool RemoteWebView::takeFrame(QSize size, QRect rect, const char *pixels)
{
    if (!m_asked.contains(size))
        return false;
    if (size != m_asked.last())
        return true;
    // The pixels are copied once, from the message into the view's picture.
    if (m_frame.size() != size) {
        m_frame = QImage(size, QImage::Format_ARGB32_Premultiplied);
        m_frame.fill(Qt::transparent);
    }
    const size_t rowBytes = 4 * size_t(rect.width());
    for (int y = 0; y < rect.height(); ++y)
        std::memcpy(m_frame.scanLine(rect.top() + y) + 4 * rect.left(), pixels + y * rowBytes, rowBytes);
    m_taken += rect;
    if (!m_repaint.isActive())
        repaintTaken();
    emit framed();
    return true;
}

// A repaint of the backdrop is a repaint of every key over it, which costs the tutor
// far more than taking the frame: the window repaints what the frames changed at most
// at the tick rate the helper renders at, so a helper that sends frames faster (up to
// the bound that ends it) costs the copies of its pixels and no more repaints. A real
// helper's frames, each a tick apart, are painted as they come. It is the helper's
// pace, in real time, as reading its messages is; the scheduler's steps are the tutor's.
void RemoteWebView::repaintTaken()
{
    if (m_taken.isEmpty())
        return; // no frame came in the last tick: the next one is painted as it comes
    update(m_taken);
    m_taken = QRegion();
    m_framePainting = true;
    m_repaint.start(1000 / webproto::kTicksPerSecond);
}

void RemoteWebView::reported(quint32 load, const QUrl &url, const QString &title, int count, int index)
{
    m_reported = qMax(m_reported, load);
    if (m_load.newest(load))
        setState(url, title, count, index);
}

void RemoteWebView::setState(const QUrl &url, const QString &title, int count, int index)
{
    const bool moved = m_url != url;
    const bool renamed = m_title != title;
    m_url = url;
    m_title = title;
    m_historyCount = count;
    m_historyIndex = index;
    // A slot may delete the view (the window that holds it closes): here and wherever
    // the view goes on after a signal of its own.
    const QPointer<RemoteWebView> alive(this);
    if (moved)
        emit urlChanged(m_url);
    if (renamed && alive)
        emit titleChanged(m_title);
}

const RemoteWebView::LocalFile *RemoteWebView::askedFile(const QUrl &address) const
{
    return m_files.find(address);
}

void RemoteWebView::remember(const LocalFile &file)
{
    m_files.remember(file);
}

// Only the failure of a load the tutor asked is said, and in the tutor's terms: its own
// address, and for a local file what the file stored for it is now. The helper's address
// is never looked up: a path on a share that stopped answering would hold the tutor.
void RemoteWebView::loaded(quint32 load, bool ok, webproto::LoadFailure failure)
{
    m_reported = qMax(m_reported, load);
    const bool newest = m_load.newest(load);
    const QUrl failed = m_load.ended(load, failure);
    if (!newest)
        return;
    const QPointer<RemoteWebView> alive(this);
    emit loadFinished(ok);
    if (failed.isEmpty() || !alive)
        return;
    notShown(failed, whyNotShown(failed, failure));
}

void RemoteWebView::notShown(const QUrl &url, const QString &why, bool say)
{
    if (say)
        qWarning("%s", qPrintable(notShownLine(url, why)));
    emit loadFailed(url, why);
}

void RemoteWebView::blank()
{
    m_frame = QImage();
    const QPointer<RemoteWebView> alive(this);
    setState(QUrl(), QString(), 0, 0);
    if (alive)
        update();
}

} // namespace kv

#include "moc_remoteview.cpp"
