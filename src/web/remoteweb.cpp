#include "web/remoteweb.h"

#include "web/notshown.h"
#include "web/webprotocol.h"

namespace kv
{

using webproto::ToHelper;

RemoteWebModule::RemoteWebModule(const QString &program, QObject *parent)
    : QObject(parent), m_helper(program, this),
      m_files([this](const QByteArray &message) { m_helper.send(message); },
              [this] { return m_helper.backlog(); }),
      m_fetches([this](const QByteArray &message) { m_helper.send(message); },
                [this] { return m_helper.backlog(); },
                [this](qint32 id) { return m_views.byId.value(id) != nullptr; }),
      m_decoder(
          m_views, [this](quint64 challenge) { return m_helper.answered(challenge); }, m_files)
{
    // A read queued for the next turn of the event loop means this turn had its share.
    connect(&m_helper, &HelperProcess::readable, this, [this] {
        if (!m_readQueued)
            readHelper();
    });
    m_decoder.setFetchHandler([this](webproto::ToTutor kind, QDataStream &in, QString *fault) {
        return m_fetches.take(kind, in, fault);
    });
    connect(&m_helper, &HelperProcess::written, this, [this] {
        m_files.pump();
        m_fetches.pump();
    });
    connect(&m_helper, &HelperProcess::ended, this, &RemoteWebModule::helperGone);
}

RemoteWebModule::~RemoteWebModule()
{
    m_helper.end(QString());
}

RemoteWebView *RemoteWebModule::remote(const QWidget *view) const
{
    auto *r = qobject_cast<RemoteWebView *>(const_cast<QWidget *>(view));
    return r && r->m_module == this ? r : nullptr;
}

QWidget *RemoteWebModule::createView(QWidget *parent)
{
    auto *view = new RemoteWebView(*this, m_views.next++, parent);
    m_views.byId.insert(view->id(), view);
    sendView(view);
    return view;
}

void RemoteWebModule::forget(RemoteWebView *view)
{
    m_views.byId.remove(view->id());
    send(webproto::message(ToHelper::Destroy, view->id()));
}

void RemoteWebModule::asked(QSize size)
{
    m_views.largestArea = qMax(m_views.largestArea, qint64(size.width()) * size.height());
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
    if (!r)
        return;
    if (url.isLocalFile())
        r->remember({url, FileId::heldAt(url.toLocalFile())});
    ask(r, url);
}

// The view's address is the helper's word: it names at most which of the files the
// tutor handed over for of is meant, and is never looked up.
void RemoteWebModule::loadShown(QWidget *view, const QWidget *of)
{
    RemoteWebView *to = remote(view);
    const RemoteWebView *from = remote(of);
    if (!to || !from)
        return;
    QUrl url = from->url();
    if (webproto::isBlank(url) || webproto::isWebAddress(url)) {
        ask(to, url);
        return;
    }
    const RemoteWebView::LocalFile *file = from->askedFile(url);
    if (!file) {
        url = from->m_load.latest();
        file = from->askedFile(url);
    }
    if (file) {
        url = file->url;
        to->remember(*file);
    }
    ask(to, url);
}

// A local file at url is handed over as remembered for the view.
void RemoteWebModule::ask(RemoteWebView *r, const QUrl &url)
{
    if (!(webproto::isBlank(url) || webproto::isWebAddress(url) || url.isLocalFile())) {
        r->notShown(url, whyNotLoaded());
        return;
    }
    emit r->loadAsked(url);
    const quint32 number = ++m_views.loads;
    r->m_load.asked(number, url);
    r->syncSize();
    if (url.isEmpty()) {
        // Empties the view at once, whatever it shows; the helper follows.
        r->m_frame = QImage();
        r->update();
        r->setState(QUrl(QStringLiteral("about:blank")), QString(), r->m_historyCount, r->m_historyIndex);
        if (!m_helper.isRunning())
            return;
    }
    if (!m_helper.isRunning() && !start())
        return;
    send(webproto::message(ToHelper::Load, r->id(), number, url));
}

QUrl RemoteWebModule::url(const QWidget *view) const
{
    const RemoteWebView *r = remote(view);
    return r ? r->url() : QUrl();
}

void RemoteWebModule::back(QWidget *view)
{
    if (RemoteWebView *r = remote(view)) {
        r->m_load.movedInHistory(++m_views.loads);
        send(webproto::message(ToHelper::Back, r->id(), m_views.loads));
    }
}

void RemoteWebModule::forward(QWidget *view)
{
    if (RemoteWebView *r = remote(view)) {
        r->m_load.movedInHistory(++m_views.loads);
        send(webproto::message(ToHelper::Forward, r->id(), m_views.loads));
    }
}

void RemoteWebModule::send(const QByteArray &message)
{
    m_helper.send(message);
}

bool RemoteWebModule::start()
{
    m_decoder.reset();
    m_files.reset();
    m_fetches.reset();
    m_messagesThisSecond = 0;
    m_second.start();
    if (!m_helper.start())
        return false;
    for (const QPointer<RemoteWebView> &view : qAsConst(m_views.byId))
        if (view)
            sendView(view);
    return true;
}

// One turn's share of what the helper sent; the rest waits for the next turn of the
// event loop, so that the learner's keys and clicks come between.
void RemoteWebModule::readHelper()
{
    if (!m_helper.isRunning())
        return;
    webproto::MessageReader &input = m_decoder.input();
    // Room for a turn's bytes and the largest message besides, which may span turns.
    const qint64 room = kTurnBytes + m_decoder.bound(quint8(webproto::ToTutor::Frame));
    // What waited while the tutor's own thread was away came at the helper's pace.
    if (m_helper.cameBack())
        m_decoder.backlog(input.pending() + m_helper.waiting());
    // More is read only once no whole message is left: the reader moves what it holds to
    // its front at each read, which is then a message's part at most, not a turn's bytes.
    // Reading it counts in what the helper costs.
    if (!input.ready()) {
        const qint64 began = m_decoder.cpuNow();
        input.fill(room - input.pending(), [this](char *to, qint64 max) { return m_helper.read(to, max); });
        m_decoder.charge(0, m_decoder.cpuNow() - began);
    }
    const MessageDecoder::Outcome outcome = m_decoder.decode(kTurnMessages, kTurnBytes, kTurnNs);
    if (!m_helper.isRunning())
        return;
    if (outcome == MessageDecoder::Outcome::Malformed) {
        m_helper.end(m_decoder.fault());
        return;
    }
    if (m_second.elapsed() >= 1000) {
        m_second.start();
        m_messagesThisSecond = 0;
    }
    m_messagesThisSecond += m_decoder.decoded();
    if (m_messagesThisSecond > kMaxMessagesPerSecond) {
        m_helper.end(QStringLiteral("sent more than %1 messages in a second").arg(kMaxMessagesPerSecond));
        return;
    }
    // A helper the tutor falls behind by more than twice the room sends faster than any
    // page needs.
    if (input.pending() + m_helper.waiting() > 2 * room) {
        m_helper.end(QStringLiteral("sent more than the tutor can take in"));
        return;
    }
    if (outcome == MessageDecoder::Outcome::More || m_helper.waiting() > 0)
        readLater();
}

// The rest of what the helper sent is read in the next turn of the event loop. It is
// the helper's pace, in real time, not a step of the tutor's own: it does not go
// through the scheduler, whose steps tests record and play at will.
void RemoteWebModule::readLater()
{
    if (m_readQueued)
        return;
    m_readQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_readQueued = false;
            readHelper();
        },
        Qt::QueuedConnection);
}

// A helper that stopped answering may have been held by a page: what the learner asked
// of it meanwhile is asked of the next one at once (AskedLoad::helperEnded). A load of
// the learner's it cut short otherwise did not show, and is signed as one refused is.
void RemoteWebModule::helperGone(const QString &why, bool stuck)
{
    m_decoder.reset();
    m_files.reset();
    m_fetches.reset();
    QList<QPair<QPointer<RemoteWebView>, QUrl>> again, lost;
    for (const QPointer<RemoteWebView> &view : qAsConst(m_views.byId))
        if (view) {
            const AskedLoad::Cut cut = view->m_load.helperEnded(stuck);
            if (!cut.again.isEmpty())
                again.append({view, cut.again});
            if (!cut.lost.isEmpty())
                lost.append({view, cut.lost});
            view->blank();
        }
    // What the learner asked meanwhile does not wait for another GO.
    const QString line =
        QStringLiteral("korvelin: the web backdrop's helper %1; %2")
            .arg(why, again.isEmpty() ? QStringLiteral("the backdrop is blank until the next GO or drop")
                                      : QStringLiteral("a new helper loads what was asked since"));
    qWarning("%s", qPrintable(line));
    emit helperEnded(line);
    // The line above says it on stderr.
    for (const auto &[view, url] : qAsConst(lost))
        if (view)
            view->notShown(url, whyHelperEnded(why), false);
    for (const auto &[view, url] : qAsConst(again))
        if (view)
            ask(view, url);
}

} // namespace kv

#include "moc_remoteweb.cpp"
