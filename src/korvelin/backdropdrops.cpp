/*
 * Loads a picture file dropped on a web view. pictureDrops puts an event filter on the view, which
 * passes drag enters, moves and drops to takeDrop; that asks droppedPicture for the first address
 * of an acceptable picture. The files are examined anew at each such event, but only the drop
 * itself loads one.
 */
#include "korvelin/backdropdrops.h"

#include "korvelin/webmodule.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QMimeDatabase>
#include <QSysInfo>
#include <QWidget>

namespace kv
{

QUrl localDropUrl(const QUrl &url, const QString &thisHost)
{
    if (url.scheme() != QLatin1String("file") || url.host().isEmpty())
        return url;
    const QString host = url.host();
    // Case does not count: with thisHost "desk", a file address on host DESK loses its host.
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0 &&
        (thisHost.isEmpty() || host.compare(thisHost, Qt::CaseInsensitive) != 0))
        return url;
    QUrl local = url;
    local.setHost(QString());
    return local;
}

namespace
{

struct PictureType {
    const char *format; // as QImageReader names it
    const char *mime;   // as the file's name gives it
};
const PictureType kPictureTypes[] = {
    {"png", "image/png"}, {"jpeg", "image/jpeg"}, {"gif", "image/gif"},
    {"bmp", "image/bmp"}, {"webp", "image/webp"}, {"ico", "image/vnd.microsoft.icon"},
};

bool isPictureFormat(const QByteArray &format)
{
    for (const PictureType &t : kPictureTypes)
        if (format == t.format)
            return true;
    return false;
}

bool isPictureMime(const QString &mime)
{
    for (const PictureType &t : kPictureTypes)
        if (mime == QLatin1String(t.mime))
            return true;
    return false;
}

bool isDragEvent(QEvent::Type type)
{
    return type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop ||
           type == QEvent::DragLeave;
}

class PictureDrops : public QObject
{
public:
    // The filter is a child of view and goes with it; web is held by reference and must outlive
    // it.
    PictureDrops(WebModule &web, QWidget *view) : QObject(view), m_web(web), m_view(view)
    {
        view->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (!isDragEvent(type))
            return false;
        // A leave event is no QDropEvent, so it must not reach the cast.
        if (type != QEvent::DragLeave)
            takeDrop(m_web, m_view, static_cast<QDropEvent *>(event));
        // True keeps the view from handling the drag itself, even one that takeDrop ignored.
        return true;
    }

private:
    WebModule &m_web;
    QWidget *m_view;
};

} // namespace

bool isDroppablePicture(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable() || info.size() > kMaxDroppedBytes)
        return false;
    if (!isPictureMime(QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension).name()))
        return false;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (!isPictureFormat(reader.format()))
        return false;
    const QSize size = reader.size();
    // Widened before multiplying: 50,000 × 50,000 is 2,500,000,000, past a 32-bit int.
    return size.isValid() && !size.isEmpty() && qint64(size.width()) * size.height() <= kMaxDroppedPixels;
}

QUrl droppedPicture(const QList<QUrl> &urls, const QString &thisHost)
{
    for (const QUrl &dropped : urls) {
        const QUrl url = localDropUrl(dropped, thisHost);
        // isLocalFile also holds for file addresses that name a host, so the host test is what
        // refuses other machines' files.
        if (url.isLocalFile() && url.host().isEmpty() && isDroppablePicture(url.toLocalFile()))
            return url;
    }
    return QUrl();
}

void pictureDrops(WebModule &web, QWidget *view)
{
    new PictureDrops(web, view);
}

void takeDrop(WebModule &web, QWidget *view, QDropEvent *event)
{
    const QMimeData *mime = event->mimeData();
    const QUrl picture =
        mime && mime->hasUrls() ? droppedPicture(mime->urls(), QSysInfo::machineHostName()) : QUrl();
    if (picture.isEmpty()) {
        event->ignore();
        return;
    }
    // A source may delete its file after a move, so a copy is chosen wherever it is offered.
    if (event->possibleActions() & Qt::CopyAction)
        event->setDropAction(Qt::CopyAction);
    event->accept();
    if (event->type() == QEvent::Drop)
        web.load(view, picture);
}

void emptyPage(WebModule &web, QWidget *view)
{
    web.load(view, QUrl());
}

} // namespace kv
