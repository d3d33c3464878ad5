#include "web/helper/helper.h"

#include "web/helper/guardedpage.h"
#include "web/webprotocol.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWebFrame>
#include <QWebHistory>
#include <QWheelEvent>
#include <cstring>
#include <utility>

namespace kvweb
{

namespace webproto = kv::webproto;

namespace
{
// The address cut to what the tutor takes; cut inside an escape it may come back
// longer, and then it goes as none.
QUrl shortAddress(const QUrl &url)
{
    const QByteArray encoded = url.toEncoded();
    if (encoded.size() <= webproto::kMaxAddress)
        return url;
    const QUrl cut = QUrl::fromEncoded(encoded.left(webproto::kMaxAddress - 16));
    return cut.toEncoded().size() <= webproto::kMaxAddress ? cut : QUrl();
}

// The smallest rectangle of rect whose pixels in image (rect's own) differ from those in
// shown (the whole view's); empty where none do.
QRect changedPart(const QImage &shown, const QImage &image, const QRect &rect)
{
    int top = -1, bottom = -1, left = rect.width(), right = -1;
    for (int y = 0; y < rect.height(); ++y) {
        const auto *was =
            reinterpret_cast<const quint32 *>(shown.constScanLine(rect.top() + y)) + rect.left();
        const auto *now = reinterpret_cast<const quint32 *>(image.constScanLine(y));
        if (std::memcmp(was, now, 4 * size_t(rect.width())) == 0)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        int l = 0, r = rect.width() - 1;
        while (was[l] == now[l])
            ++l;
        while (was[r] == now[r])
            --r;
        left = qMin(left, l);
        right = qMax(right, r);
    }
    if (top < 0)
        return QRect();
    return QRect(rect.left() + left, rect.top() + top, right - left + 1, bottom - top + 1);
}
} // namespace

Helper::Helper(int in, int out, quint32 gaps)
    : m_output(out), m_files([this](const QByteArray &message) { send(message); }),
      m_web([this](const QByteArray &message) { send(message); })
{
    send(webproto::message(webproto::ToTutor::Confinement, gaps));
    m_input = std::make_unique<TutorInput>(in, m_output);
    connect(m_input.get(), &TutorInput::message, this, &Helper::handle);
    connect(m_input.get(), &TutorInput::ended, this, [](int status) { QCoreApplication::exit(status); });
}

Helper::~Helper() = default;

Helper::View *Helper::view(qint32 id)
{
    const auto found = m_views.constFind(id);
    return found == m_views.constEnd() ? nullptr : found->get();
}

void Helper::handle(const QByteArray &body)
{
    QDataStream in(body);
    in.setVersion(webproto::kStreamVersion);
    quint8 kind = 0;
    qint32 id = 0;
    in >> kind;
    using webproto::ToHelper;
    if (ToHelper(kind) == ToHelper::Ping) {
        send(pongTo(body));
        return;
    }
    if (ToHelper(kind) == ToHelper::FileChunk || ToHelper(kind) == ToHelper::FileEnd) {
        fileAnswer(ToHelper(kind), in);
        return;
    }
    if (ToHelper(kind) == ToHelper::FetchHead || ToHelper(kind) == ToHelper::FetchData ||
        ToHelper(kind) == ToHelper::FetchEnd) {
        fetchAnswer(ToHelper(kind), in);
        return;
    }
    in >> id;
    if (ToHelper(kind) == ToHelper::Create) {
        QSize size;
        bool visible = false;
        in >> size >> visible;
        createView(id, size, visible);
        return;
    }
    View *v = view(id);
    if (!v)
        return;
    GuardedPage *page = v->page;
    if (ToHelper(kind) == ToHelper::Destroy) {
        page->deleteLater();
        m_views.remove(id);
        return;
    }
    switch (ToHelper(kind)) {
    case ToHelper::Resize: {
        QSize size;
        in >> size;
        v->size = webproto::viewSize(size);
        page->setViewportSize(v->size);
        // The tutor empties its view at every size it asks for, even one it had before
        // (a size and back within a tick), and what is due may reach past the new size:
        // the next frame is whole.
        v->shown = QImage();
        repaintLater(id, QRect(QPoint(), v->size));
        break;
    }
    case ToHelper::Visible:
        in >> v->visible;
        if (v->visible)
            repaintLater(id, QRect(QPoint(), v->size));
        break;
    case ToHelper::Load: {
        QUrl url;
        begin(*v, in);
        in >> url;
        // An empty address empties the view: the load that follows at once (GO) leaves
        // no entry of it in the history.
        page->ask(url);
        v->holdAtTick = TutorInput::holdsAtTick(url);
        TutorInput::holdForTests(url);
        page->mainFrame()->load(url);
        v->shown = QImage(); // emptied by the tutor for GO
        if (v->holdAtTick)
            stateLater(id); // the tick the hold waits for comes, with a state of this load
        break;
    }
    case ToHelper::Back:
    case ToHelper::Forward:
        begin(*v, in);
        page->step(ToHelper(kind) == ToHelper::Back);
        break;
    case ToHelper::Mouse: {
        qint32 type = 0, button = 0, buttons = 0, modifiers = 0;
        QPoint pos;
        in >> type >> pos >> button >> buttons >> modifiers;
        const auto t = QEvent::Type(type);
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonRelease && t != QEvent::MouseMove &&
            t != QEvent::MouseButtonDblClick)
            break;
        QMouseEvent event(t, pos, Qt::MouseButton(button), Qt::MouseButtons(buttons),
                          Qt::KeyboardModifiers(modifiers));
        page->event(&event);
        break;
    }
    case ToHelper::Wheel: {
        QPoint pos, delta;
        qint32 buttons = 0, modifiers = 0;
        in >> pos >> delta >> buttons >> modifiers;
        QWheelEvent event(pos, pos, QPoint(), delta, Qt::MouseButtons(buttons),
                          Qt::KeyboardModifiers(modifiers), Qt::NoScrollPhase, false);
        page->event(&event);
        break;
    }
    default:
        break;
    }
}

// A load of the tutor's takes the place of the one under way: that one is stopped first,
// and its end, which the engine reports as it stops, is reported as the end of the load
// it was. What the page does from here on is of the new load.
void Helper::begin(View &v, QDataStream &in)
{
    quint32 load = 0;
    in >> load;
    v.page->triggerAction(QWebPage::Stop);
    v.load = load;
}

void Helper::fileAnswer(kv::webproto::ToHelper kind, QDataStream &in)
{
    quint32 request = 0;
    in >> request;
    if (kind == webproto::ToHelper::FileChunk) {
        QByteArray bytes;
        in >> bytes;
        if (in.status() == QDataStream::Ok)
            m_files.chunk(request, bytes);
        return;
    }
    bool ok = false;
    in >> ok;
    m_files.end(request, ok && in.status() == QDataStream::Ok);
}

void Helper::fetchAnswer(kv::webproto::ToHelper kind, QDataStream &in)
{
    quint32 request = 0;
    in >> request;
    if (kind == webproto::ToHelper::FetchHead) {
        qint32 status = 0;
        QByteArray reason, headers;
        in >> status >> reason >> headers;
        if (in.status() == QDataStream::Ok)
            m_web.head(request, status, reason, headers);
    } else if (kind == webproto::ToHelper::FetchData) {
        QByteArray bytes;
        in >> bytes;
        if (in.status() == QDataStream::Ok)
            m_web.data(request, bytes);
    } else {
        qint32 error = 0;
        in >> error;
        m_web.end(request,
                  in.status() == QDataStream::Ok ? error : qint32(QNetworkReply::UnknownNetworkError));
    }
}

void Helper::createView(qint32 id, QSize size, bool visible)
{
    if (m_views.contains(id))
        return;
    auto v = std::make_shared<View>();
    v->size = webproto::viewSize(size);
    v->visible = visible;
    v->page = new GuardedPage(this);
    // Transparent where the page draws nothing: the backdrop shows the window behind
    // it, under the keys.
    QPalette palette = v->page->palette();
    palette.setBrush(QPalette::Base, Qt::transparent);
    v->page->setPalette(palette);
    v->page->setViewportSize(v->size);
    v->page->setFileReader([this, id](const QUrl &url, GateReply *reply) { m_files.read(id, url, reply); });
    v->page->setWebFetcher(
        [this, id](QNetworkAccessManager::Operation op, const QNetworkRequest &request, QIODevice *outgoing,
                   QObject *parent) { return m_web.fetch(id, op, request, outgoing, parent); });
    v->timer.setSingleShot(true);
    v->timer.setInterval(1000 / webproto::kTicksPerSecond);
    connect(&v->timer, &QTimer::timeout, this, [this, id] { tick(id); });
    connect(v->page, &QWebPage::repaintRequested, this,
            [this, id](const QRect &rect) { repaintLater(id, rect); });
    connect(v->page, &QWebPage::scrollRequested, this, [this, id] {
        if (View *w = view(id))
            repaintLater(id, QRect(QPoint(), w->size));
    });
    connect(v->page->mainFrame(), &QWebFrame::urlChanged, this, [this, id] { stateLater(id); });
    connect(v->page->mainFrame(), &QWebFrame::titleChanged, this, [this, id] { stateLater(id); });
    connect(v->page, &QWebPage::loadFinished, this, [this, id](bool ok) {
        View *w = view(id);
        if (!w)
            return;
        // The state goes with the load's end, in the same tick and before it.
        w->stateDue = true;
        w->loadDue = true;
        w->loadEnded = w->load;
        w->loadOk = ok;
        w->loadFailure = ok ? kv::webproto::LoadFailure::None : w->page->failure();
        repaintLater(id, QRect(QPoint(), w->size));
        tickLater(*w);
    });
    m_views.insert(id, v);
}

void Helper::repaintLater(qint32 id, const QRect &rect)
{
    View *v = view(id);
    if (!v)
        return;
    v->dirty += rect.intersected(QRect(QPoint(), v->size));
    tickLater(*v);
}

void Helper::stateLater(qint32 id)
{
    if (View *v = view(id)) {
        v->stateDue = true;
        tickLater(*v);
    }
}

// A hidden view renders nothing, but its state and its loads still reach the tutor.
void Helper::tickLater(View &v)
{
    const bool due = v.stateDue || v.loadDue || (v.visible && !v.dirty.isEmpty());
    if (due && !v.timer.isActive())
        v.timer.start();
}

// What the view has to tell the tutor, in the order the tutor relies on: the state as it
// is now, then the end of the latest load, then the pixels.
void Helper::tick(qint32 id)
{
    View *v = view(id);
    if (!v)
        return;
    if (v->stateDue) {
        v->stateDue = false;
        sendState(id);
    }
    if (v->loadDue) {
        v->loadDue = false;
        send(webproto::message(webproto::ToTutor::Loaded, id, v->loadEnded, v->loadOk,
                               quint8(v->loadFailure)));
    }
    render(id);
    if (std::exchange(v->holdAtTick, false))
        TutorInput::holdNow();
}

// Only what changed goes to the tutor: a page that reloads itself unchanged, or repaints
// what it already showed, costs no frame. What the tutor's view shows is known from the
// frames sent since the helper last lost track (a size the tutor asked for, a load the
// tutor asked for: the tutor empties the view for both): the first frame after is the
// whole view.
void Helper::render(qint32 id)
{
    View *v = view(id);
    if (!v || !v->visible)
        return;
    const QRect whole(QPoint(), v->size);
    const bool known = v->shown.size() == v->size;
    if (!known)
        v->dirty = whole;
    if (v->dirty.isEmpty())
        return;
    const QRect rect = v->dirty.boundingRect();
    v->dirty = QRegion();
    QImage image(rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        painter.translate(-rect.topLeft());
        v->page->mainFrame()->render(&painter, QWebFrame::AllLayers, QRegion(rect));
    }
    QRect part = rect;
    if (!known) {
        v->shown = image;
    } else {
        part = changedPart(v->shown, image, rect);
        if (part.isEmpty())
            return;
        if (part != rect)
            image = image.copy(part.translated(-rect.topLeft()));
        for (int y = 0; y < part.height(); ++y)
            std::memcpy(v->shown.scanLine(part.top() + y) + 4 * part.left(), image.constScanLine(y),
                        4 * size_t(part.width()));
    }
    const webproto::Block pixels{reinterpret_cast<const char *>(image.constBits()),
                                 quint32(image.sizeInBytes())};
    send(webproto::message(webproto::ToTutor::Frame, id, v->size, part, pixels));
}

void Helper::sendState(qint32 id)
{
    View *v = view(id);
    if (!v)
        return;
    QWebHistory *history = v->page->history();
    // An address or a title past the tutor's limits is cut: the tutor would end a helper
    // that sent it whole.
    send(webproto::message(webproto::ToTutor::State, id, v->load, shortAddress(v->page->mainFrame()->url()),
                           v->page->mainFrame()->title().left(webproto::kMaxTitle), qint32(history->count()),
                           qint32(history->currentItemIndex())));
}

void Helper::send(const QByteArray &message)
{
    if (!m_output.send(message))
        QCoreApplication::exit(0);
}

} // namespace kvweb

#include "moc_helper.cpp"
