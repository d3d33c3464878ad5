#include "backdropdrops.h"

#include "webmodule.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QSysInfo>
#include <QWidget>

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

class PlainLocalDrops : public QObject
{
public:
    explicit PlainLocalDrops(QWidget *view) : QObject(view) { view->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (m_forwarding || (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop))
            return false;
        auto *drop = static_cast<QDropEvent *>(event);
        const QMimeData *mime = drop->mimeData();
        if (!mime || !mime->hasUrls())
            return false;
        const QList<QUrl> urls = mime->urls();
        const QList<QUrl> local = localDropUrls(urls, QSysInfo::machineHostName());
        if (local == urls)
            return false;

        // The same drag or drop, carrying the plain addresses; what the view answers
        // goes back to the original event.
        QMimeData plain;
        for (const QString &format : mime->formats())
            if (format != QLatin1String("text/uri-list"))
                plain.setData(format, mime->data(format));
        plain.setUrls(local);
        m_forwarding = true;
        if (type == QEvent::DragEnter) {
            QDragEnterEvent copy(drop->pos(), drop->possibleActions(), &plain, drop->mouseButtons(),
                                 drop->keyboardModifiers());
            forward(watched, &copy, drop);
        } else if (type == QEvent::DragMove) {
            QDragMoveEvent copy(drop->pos(), drop->possibleActions(), &plain, drop->mouseButtons(),
                                drop->keyboardModifiers());
            forward(watched, &copy, drop);
        } else {
            QDropEvent copy(drop->posF(), drop->possibleActions(), &plain, drop->mouseButtons(),
                            drop->keyboardModifiers());
            forward(watched, &copy, drop);
        }
        m_forwarding = false;
        return true;
    }

private:
    static void forward(QObject *view, QDropEvent *copy, QDropEvent *original)
    {
        copy->setDropAction(original->dropAction());
        copy->setAccepted(original->isAccepted());
        QCoreApplication::sendEvent(view, copy);
        original->setDropAction(copy->dropAction());
        original->setAccepted(copy->isAccepted());
    }

    bool m_forwarding = false;
};

} // namespace

void plainLocalDrops(QWidget *view)
{
    new PlainLocalDrops(view);
}

void emptyPage(WebModule &web, QWidget *view)
{
    web.load(view, QUrl());
}

} // namespace kv
