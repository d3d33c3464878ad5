#include "web/backdropdrops.h"

#include "web/localfile.h"
#include "web/notshown.h"
#include "web/webmodule.h"

#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeData>
#include <QMimeDatabase>
#include <QSysInfo>
#include <QVector>
#include <QWidget>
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

// Which version of a file: any write or replacement changes one of these (a FileId,
// localfile.h, says only which file).
struct FileVersion {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    FileVersion() = default; // no file
    explicit FileVersion(const struct stat &st)
        : device(st.st_dev), inode(st.st_ino), size(st.st_size),
          modifiedNs(qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec),
          changedNs(qint64(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec)
    {
    }
    bool operator==(const FileVersion &o) const
    {
        return device == o.device && inode == o.inode && size == o.size && modifiedNs == o.modifiedNs &&
               changedNs == o.changedNs;
    }
};

struct KnownVerdict {
    FileVersion file;
    bool droppable;
};

// A drag sends a move for every mouse step over the view, and the drop: the files of a
// drag are judged once, on its first move, and its answer is kept while the drag carries
// the same files, as they were (so leaving the view and coming back costs nothing).
// Single answers are kept for the files of a drag or two.
QHash<QString, KnownVerdict> &knownVerdicts()
{
    static QHash<QString, KnownVerdict> known;
    return known;
}
constexpr int kMaxKnownVerdicts = 64;

// The files of one drag that are looked at: a drag of more shows one of these or none.
constexpr int kMaxDragFiles = 16;

struct DragVerdict {
    QList<QUrl> urls;
    QVector<FileVersion> files; // each local file looked at; none for other addresses
    QUrl picture;
    bool told = false; // a refusal was said
};

DragVerdict &lastDrag()
{
    static DragVerdict last;
    return last;
}

// The verdict from the file's headers, spending from left. It is opened without waiting
// (a pipe or device put in its place since it was looked at is not read), and must still
// be the regular file that was looked at.
bool picturesHeadersAllow(const QString &path, const FileVersion &file, PictureWork &left)
{
    struct stat st;
    const int fd = openRegularFile(path, kMaxDroppedBytes, &st);
    if (fd < 0)
        return false;
    if (!(FileVersion(st) == file)) {
        ::close(fd);
        return false;
    }
    QFile device;
    if (!device.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return pictureAllowed(inspectPicture(device, left));
}

// Whether the file at path, as st found it, is droppable: the kept answer, or its name
// and headers, which spend from left. An answer that ran out of work is the drag's, not
// the file's, and is not kept.
bool droppable(const QString &path, const struct stat &st, PictureWork &left)
{
    if (fileFault(st, kMaxDroppedBytes) != FileFault::None)
        return false;
    const FileVersion file(st);
    QHash<QString, KnownVerdict> &known = knownVerdicts();
    const auto it = known.constFind(path);
    if (it != known.constEnd() && it->file == file)
        return it->droppable;
    // The name is part of the key: its type is looked up once too.
    const bool droppable =
        isPictureMime(
            QMimeDatabase().mimeTypeForFile(QFileInfo(path), QMimeDatabase::MatchExtension).name()) &&
        picturesHeadersAllow(path, file, left);
    if (left.exhausted)
        return false;
    if (known.size() >= kMaxKnownVerdicts)
        known.clear();
    known.insert(path, {file, droppable});
    return droppable;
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
        else
            lastDrag().told = false; // the next drag of the same files is told again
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
    PictureWork left = kPictureWork;
    return statPath(path, &st) && droppable(path, st, left);
}

QUrl droppedPicture(const QList<QUrl> &urls, const QString &thisHost, PictureWork *spent)
{
    struct Candidate {
        QUrl url;
        QString path; // empty: no local file
        struct stat st;
    };
    QVector<Candidate> candidates;
    QVector<FileVersion> files;
    for (const QUrl &dropped : urls.mid(0, kMaxDragFiles)) {
        const QUrl url = localDropUrl(dropped, thisHost);
        Candidate c{url, QString(), {}};
        if (url.isLocalFile() && url.host().isEmpty() && statPath(url.toLocalFile(), &c.st)) {
            c.path = url.toLocalFile();
            files << FileVersion(c.st);
        } else {
            files << FileVersion();
        }
        candidates << c;
    }
    PictureWork left = kDragWork;
    DragVerdict &last = lastDrag();
    if (last.urls != urls || last.files != files) {
        last = {urls, files, QUrl(), false};
        for (const Candidate &c : qAsConst(candidates)) {
            if (!c.path.isEmpty() && droppable(c.path, c.st, left)) {
                last.picture = c.url;
                break;
            }
        }
    }
    if (spent)
        *spent = {kDragWork.bytes - left.bytes, kDragWork.reads - left.reads, kDragWork.steps - left.steps,
                  left.exhausted};
    return last.picture;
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
        // Said once a drag, as soon as the backdrop refuses it: on X a refused drag
        // never drops.
        DragVerdict &last = lastDrag();
        const QList<QUrl> urls = mime && mime->hasUrls() ? mime->urls() : QList<QUrl>();
        if (!urls.isEmpty() && !last.told) {
            last.told = true;
            const QString host = QSysInfo::machineHostName();
            qWarning("%s", qPrintable(dropRefusedLine(localDropUrl(urls.first(), host),
                                                      whyDropRefused(urls, host))));
        }
        if (event->type() == QEvent::Drop)
            last.told = false;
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
