#include "web/localfile.h"

#include <QFile>
#include <fcntl.h>
#include <unistd.h>

namespace kv
{

bool statPath(const QString &path, struct stat *st)
{
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), st) == 0;
}

struct FileId::Held {
    int fd = -1;
    dev_t device = 0;
    ino_t inode = 0;

    Held(int fd, const struct stat &st) : fd(fd), device(st.st_dev), inode(st.st_ino) {}
    ~Held() { ::close(fd); }
    Held(const Held &) = delete;
    Held &operator=(const Held &) = delete;
};

FileId FileId::heldAt(const QString &path)
{
    FileId id;
    if (path.isEmpty())
        return id;
    const int fd = ::open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC);
    if (fd < 0)
        return id;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return id;
    }
    id.m_held = std::make_shared<const Held>(fd, st);
    return id;
}

bool FileId::sameAs(const struct stat &st) const
{
    return m_held && st.st_dev == m_held->device && st.st_ino == m_held->inode;
}

FileFault fileFault(const struct stat &st, qint64 maxBytes)
{
    if (!S_ISREG(st.st_mode))
        return FileFault::NotRegular;
    return st.st_size > maxBytes ? FileFault::TooLarge : FileFault::None;
}

int openRegularFile(const QString &path, qint64 maxBytes, struct stat *st)
{
    if (path.isEmpty())
        return -1;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fstat(fd, st) != 0 || fileFault(*st, maxBytes) != FileFault::None) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace kv
