#include "web/remoteweb.h"

#include "web/webprotocol.h"

namespace kv
{

using webproto::ToHelper;

RemoteWebModule::RemoteWebModule(const QString &program, QObject *parent)
    : QObject(parent), m_helper(program, nullptr), m_decoder(m_helper, m_views)
{
    connect(&m_helper, &HelperProcess::readable, this, [this] { m_decoder.read(); });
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
        r->m_frame = QImage();
        r->update();
        r->setState(QUrl(QStringLiteral("about:blank")), QString(), r->m_historyCount, r->m_historyIndex);
        if (!m_helper.isRunning())
            return;
    }
    if (!m_helper.isRunning() && !start())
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
    m_helper.send(message);
}

bool RemoteWebModule::start()
{
    m_decoder.reset();
    if (!m_helper.start())
        return false;
    for (const QPointer<RemoteWebView> &view : qAsConst(m_views.byId))
        if (view)
            sendView(view);
    return true;
}

void RemoteWebModule::helperGone(const QString &why)
{
    m_decoder.reset();
    for (const QPointer<RemoteWebView> &view : qAsConst(m_views.byId))
        if (view)
            view->blank();
    const QString line =
        QStringLiteral(
            "korvelin: the web backdrop's helper %1; the backdrop is blank until the next GO or drop")
            .arg(why);
    qWarning("%s", qPrintable(line));
    emit helperEnded(line);
}

} // namespace kv
