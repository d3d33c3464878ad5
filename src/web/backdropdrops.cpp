#include "web/backdropdrops.h"

#include "web/webmodule.h"

#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeData>
#include <QMimeDatabase>
#include <QSysInfo>
#include <QWidget>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace
{

// As the file's name gives them.
const char *const kPictureMimes[] = {
    "image/png", "image/jpeg", "image/gif", "image/bmp", "image/webp", "image/vnd.microsoft.icon",
};

bool isPictureMime(const QString &mime)
{
    for (const char *m : kPictureMimes)
        if (mime == QLatin1String(m))
            return true;
    return false;
}

// The file as it is: any write or replacement changes one of these.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    explicit FileIdentity(const struct stat &st)
        : device(st.st_dev), inode(st.st_ino), size(st.st_size),
          modifiedNs(qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec),
          changedNs(qint64(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec)
    {
    }
    bool operator==(const FileIdentity &o) const
    {
        return device == o.device && inode == o.inode && size == o.size && modifiedNs == o.modifiedNs &&
               changedNs == o.changedNs;
    }
};

struct KnownVerdict {
    FileIdentity file;
    bool droppable;
};

// A drag sends a move for every mouse step over the view, each asking for the same
// file; a handful of answers covers the files of a drag or two.
QHash<QString, KnownVerdict> &knownVerdicts()
{
    static QHash<QString, KnownVerdict> known;
    return known;
}
constexpr int kMaxKnownVerdicts = 64;

// The verdict from the file's headers. It is opened without waiting (a pipe or device
// put in its place since it was looked at is not read), and must still be the regular
// file that was looked at.
bool picturesHeadersAllow(const QString &path, const FileIdentity &file)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !(FileIdentity(st) == file)) {
        ::close(fd);
        return false;
    }
    QFile device;
    if (!device.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return pictureAllowed(inspectPicture(device));
}

bool isDragEvent(QEvent::Type type)
{
    return type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop ||
           type == QEvent::DragLeave;
}

class PictureDrops : public QObject
{
public:
    PictureDrops(WebModule &web, QWidget *view) : QObject(view), m_web(web), m_view(view)
    {
        view->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (!isDragEvent(type))
            return false;
        if (type != QEvent::DragLeave)
            takeDrop(m_web, m_view, static_cast<QDropEvent *>(event));
        return true;
    }

private:
    WebModule &m_web;
    QWidget *m_view;
};

} // namespace

bool isDroppablePicture(const QString &path)
{
    struct stat st;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_size > kMaxDroppedBytes)
        return false;
    const FileIdentity file(st);
    QHash<QString, KnownVerdict> &known = knownVerdicts();
    const auto it = known.constFind(path);
    if (it != known.constEnd() && it->file == file)
        return it->droppable;
    // The name is part of the key: its type is looked up once too.
    const bool droppable =
        isPictureMime(
            QMimeDatabase().mimeTypeForFile(QFileInfo(path), QMimeDatabase::MatchExtension).name()) &&
        picturesHeadersAllow(path, file);
    if (known.size() >= kMaxKnownVerdicts)
        known.clear();
    known.insert(path, {file, droppable});
    return droppable;
}

QUrl droppedPicture(const QList<QUrl> &urls, const QString &thisHost)
{
    for (const QUrl &dropped : urls) {
        const QUrl url = localDropUrl(dropped, thisHost);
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
