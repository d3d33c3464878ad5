#include "korvelin/backdropdrops.h"

#include "korvelin/webmodule.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QSysInfo>
#include <QWidget>
#include <memory>

namespace kv
{

QUrl localDropUrl(const QUrl &url, const QString &thisHost)
{
    if (url.scheme() != QLatin1String("file") || url.host().isEmpty())
        return url;
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0 &&
        (thisHost.isEmpty() || host.compare(thisHost, Qt::CaseInsensitive) != 0))
        return url;
    QUrl local = url;
    local.setHost(QString());
    return local;
}

QList<QUrl> localDropUrls(const QList<QUrl> &urls, const QString &thisHost)
{
    QList<QUrl> out;
    for (const QUrl &url : urls)
        out << localDropUrl(url, thisHost);
    return out;
}

namespace
{

// The drag's data with the addresses of local files made plain; empty when no address
// changes.
std::unique_ptr<QMimeData> plainMime(const QMimeData *mime)
{
    if (!mime || !mime->hasUrls())
        return nullptr;
    const QList<QUrl> urls = mime->urls();
    const QList<QUrl> local = localDropUrls(urls, QSysInfo::machineHostName());
    if (local == urls)
        return nullptr;
    auto plain = std::make_unique<QMimeData>();
    for (const QString &format : mime->formats())
        if (format != QLatin1String("text/uri-list"))
            plain->setData(format, mime->data(format));
    plain->setUrls(local);
    return plain;
}

// The same drag or drop, carrying mime, to target; what the target answers goes back to
// the original event. Sent through the application, a drag move or drop would go to the
// drag's current target, whatever the receiver; direct delivery reaches target's own
// handler.
void deliverCopy(QObject *target, QDropEvent *event, const QMimeData *mime, bool direct)
{
    std::unique_ptr<QDropEvent> copy;
    if (event->type() == QEvent::DragEnter)
        copy = std::make_unique<QDragEnterEvent>(event->pos(), event->possibleActions(), mime,
                                                 event->mouseButtons(), event->keyboardModifiers());
    else if (event->type() == QEvent::DragMove)
        copy = std::make_unique<QDragMoveEvent>(event->pos(), event->possibleActions(), mime,
                                                event->mouseButtons(), event->keyboardModifiers());
    else
        copy = std::make_unique<QDropEvent>(event->posF(), event->possibleActions(), mime,
                                            event->mouseButtons(), event->keyboardModifiers());
    copy->setDropAction(event->dropAction());
    copy->setAccepted(event->isAccepted());
    if (direct)
        target->event(copy.get());
    else
        QCoreApplication::sendEvent(target, copy.get());
    event->setDropAction(copy->dropAction());
    event->setAccepted(copy->isAccepted());
}

bool isDropEvent(QEvent::Type type)
{
    return type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop;
}

class PlainLocalDrops : public QObject
{
public:
    explicit PlainLocalDrops(QWidget *view) : QObject(view) { view->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_forwarding || !isDropEvent(event->type()))
            return false;
        auto *drop = static_cast<QDropEvent *>(event);
        const std::unique_ptr<QMimeData> plain = plainMime(drop->mimeData());
        if (!plain)
            return false;
        m_forwarding = true;
        deliverCopy(watched, drop, plain.get(), false);
        m_forwarding = false;
        return true;
    }

private:
    bool m_forwarding = false;
};

} // namespace

void plainLocalDrops(QWidget *view)
{
    new PlainLocalDrops(view);
}

void handDropTo(QWidget *view, QDropEvent *event)
{
    if (!isDropEvent(event->type()))
        return;
    const std::unique_ptr<QMimeData> plain = plainMime(event->mimeData());
    deliverCopy(view, event, plain ? plain.get() : event->mimeData(), true);
}

void emptyPage(WebModule &web, QWidget *view)
{
    web.load(view, QUrl());
}

} // namespace kv
