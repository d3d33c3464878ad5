#include "web/remoteweb.h"

#include "web/webprotocol.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <csignal>

namespace kv
{

using webproto::ToHelper;
using webproto::ToTutor;

RemoteWebView::RemoteWebView(RemoteWebModule &module, qint32 id, QWidget *parent)
    : QWidget(parent), m_module(&module), m_id(id)
{
    setMouseTracking(true);
    setAcceptDrops(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

RemoteWebView::~RemoteWebView()
{
    if (m_module) {
        m_module->m_views.remove(m_id);
        m_module->send(webproto::message(ToHelper::Destroy, m_id));
    }
}

void RemoteWebView::send(const QByteArray &message)
{
    if (m_module)
        m_module->send(message);
}

void RemoteWebView::paintEvent(QPaintEvent *event)
{
    if (m_frame.isNull())
        return;
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(0, 0, m_frame);
}

void RemoteWebView::resizeEvent(QResizeEvent *)
{
    syncSize();
}

// The newest size asked for; the few before it stay known, so that frames still on
// their way in that size are taken as stale rather than malformed.
void RemoteWebView::ask(QSize size)
{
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

void RemoteWebView::blank()
{
    m_frame = QImage();
    m_url = QUrl();
    m_title.clear();
    m_historyCount = 0;
    m_historyIndex = 0;
    update();
}

RemoteWebModule::RemoteWebModule(const QString &program, QObject *parent)
    : QObject(parent), m_program(program)
{
    m_watchdog.setTimerType(Qt::PreciseTimer);
    m_watchdog.setInterval(kPingMs);
    connect(&m_watchdog, &QTimer::timeout, this, &RemoteWebModule::watch);
    // At exit the helper goes with the tutor.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { end(QString()); });
}

RemoteWebModule::~RemoteWebModule()
{
    end(QString());
}

qint64 RemoteWebModule::helperPid() const
{
    return m_process && m_process->state() == QProcess::Running ? m_process->processId() : 0;
}

RemoteWebView *RemoteWebModule::remote(const QWidget *view) const
{
    auto *r = qobject_cast<RemoteWebView *>(const_cast<QWidget *>(view));
    return r && r->m_module == this ? r : nullptr;
}

QWidget *RemoteWebModule::createView(QWidget *parent)
{
    auto *view = new RemoteWebView(*this, m_nextId++, parent);
    m_views.insert(view->id(), view);
    sendView(view);
    return view;
}

void RemoteWebModule::sendView(RemoteWebView *view)
{
    const QSize s = webproto::viewSize(view->size());
    view->ask(s);
    send(webproto::message(ToHelper::Create, view->id(), s, !view->isHidden()));
}

void RemoteWebModule::load(QWidget *view, const QUrl &url)
{
    RemoteWebView *r = remote(view);
    if (!r || !(webproto::isBlank(url) || webproto::isWebAddress(url) || url.isLocalFile()))
        return;
    emit r->loadAsked(url);
    r->syncSize();
    if (url.isEmpty()) {
        // Empties the view at once, whatever it shows; the helper follows.
        const int count = r->m_historyCount, index = r->m_historyIndex;
        r->blank();
        r->m_url = QUrl(QStringLiteral("about:blank"));
        r->m_historyCount = count;
        r->m_historyIndex = index;
        if (!m_process)
            return;
    }
    if (!m_process && !start())
        return;
    send(webproto::message(ToHelper::Load, r->id(), url));
}

QUrl RemoteWebModule::url(const QWidget *view) const
{
    const RemoteWebView *r = remote(view);
    return r ? r->url() : QUrl();
}

void RemoteWebModule::back(QWidget *view)
{
    if (RemoteWebView *r = remote(view))
        send(webproto::message(ToHelper::Back, r->id()));
}

void RemoteWebModule::forward(QWidget *view)
{
    if (RemoteWebView *r = remote(view))
        send(webproto::message(ToHelper::Forward, r->id()));
}

void RemoteWebModule::send(const QByteArray &message)
{
    if (m_process && m_process->state() != QProcess::NotRunning)
        m_process->write(message);
}

bool RemoteWebModule::start()
{
    auto *process = new QProcess(this);
    // The helper's stderr is the tutor's; its stdout carries the protocol.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The tutor takes its own QT_FONT_DPI back for the programs it starts; the helper
    // renders at the tutor's 96 DPI, off screen.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("96"));
    env.remove(QStringLiteral("QT_SCALE_FACTOR"));
    process->setProcessEnvironment(env);
    m_process = process;
    m_buffer.clear();
    connect(process, &QProcess::readyReadStandardOutput, this, [this, process] {
        if (process == m_process)
            readOutput();
    });
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [this, process](int code, QProcess::ExitStatus status) {
                if (process == m_process)
                    finished(code, status);
                process->deleteLater();
            });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (process == m_process && error == QProcess::FailedToStart) {
            end(QStringLiteral("could not be started (%1)").arg(process->errorString()));
            process->deleteLater();
        }
    });
    process->start(m_program, {QString::number(QCoreApplication::applicationPid())});
    if (process != m_process)
        return false; // failed to start, and said so
    m_pingSent = m_pongSeen = 0;
    m_pingClock.invalidate();
    m_watchdog.start();
    for (const QPointer<RemoteWebView> &view : qAsConst(m_views))
        if (view)
            sendView(view);
    return true;
}

void RemoteWebModule::end(const QString &why)
{
    m_watchdog.stop();
    QProcess *process = m_process;
    m_process = nullptr;
    m_buffer.clear();
    if (process && process->state() != QProcess::NotRunning) {
        process->kill();
        if (QCoreApplication::closingDown() || why.isNull()) {
            // The tutor is going: after SIGKILL the kernel ends the helper at once,
            // whatever state it was in; this only reaps it.
            process->waitForFinished(1000);
            delete process;
        }
        // Otherwise it is deleted once finished.
    }
    if (why.isNull())
        return;
    for (const QPointer<RemoteWebView> &view : qAsConst(m_views))
        if (view)
            view->blank();
    const QString line =
        QStringLiteral(
            "korvelin: the web backdrop's helper %1; the backdrop is blank until the next GO or drop")
            .arg(why);
    qWarning("%s", qPrintable(line));
    emit helperEnded(line);
}

void RemoteWebModule::finished(int code, QProcess::ExitStatus status)
{
    if (status == QProcess::CrashExit)
        end(QStringLiteral("crashed (signal %1)").arg(code));
    else if (code == 3)
        end(QStringLiteral("passed its memory cap"));
    else
        end(QStringLiteral("ended (status %1)").arg(code));
}

void RemoteWebModule::watch()
{
    if (!m_process)
        return;
    // Whatever the helper sent while the tutor itself was busy counts before judging.
    m_process->waitForReadyRead(0);
    if (!m_process)
        return;
    readOutput();
    if (!m_process)
        return;
    if (m_pongSeen != m_pingSent && m_pingClock.isValid() && m_pingClock.elapsed() > kAnswerMs) {
        end(QStringLiteral("stopped answering"));
        return;
    }
    if (m_pongSeen == m_pingSent) {
        ++m_pingSent;
        m_pingClock.start();
        send(webproto::message(ToHelper::Ping, m_pingSent));
    }
}

void RemoteWebModule::readOutput()
{
    if (!m_process)
        return;
    m_buffer += m_process->readAllStandardOutput();
    QByteArray body;
    bool tooLong = false;
    while (m_process && webproto::nextMessage(m_buffer, body, webproto::kMaxMessage, tooLong)) {
        if (!handle(body)) {
            end(QStringLiteral("sent a malformed message (kind %1, %2 bytes)")
                    .arg(body.isEmpty() ? 0 : int(quint8(body.at(0))))
                    .arg(body.size()));
            return;
        }
    }
    if (tooLong)
        end(QStringLiteral("sent a malformed message"));
}

bool RemoteWebModule::handle(const QByteArray &body)
{
    QDataStream in(body);
    in.setVersion(webproto::kStreamVersion);
    quint8 kind = 0;
    in >> kind;
    if (ToTutor(kind) == ToTutor::Pong) {
        quint32 sequence = 0;
        in >> sequence;
        if (in.status() != QDataStream::Ok || !in.atEnd() || sequence > m_pingSent)
            return false;
        m_pongSeen = qMax(m_pongSeen, sequence);
        return true;
    }
    qint32 id = 0;
    in >> id;
    // A view the tutor made may be gone while the helper still speaks of it.
    const QPointer<RemoteWebView> view = m_views.value(id);
    if (in.status() != QDataStream::Ok || id <= 0 || id >= m_nextId)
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
        if (!view)
            return true;
        const bool moved = view->m_url != url;
        view->m_url = url;
        view->m_title = title;
        view->m_historyCount = count;
        view->m_historyIndex = index;
        if (moved)
            emit view->urlChanged(url);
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
