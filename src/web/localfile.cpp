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

FileId fileIdAt(const QString &path)
{
    struct stat st;
    if (!statPath(path, &st))
        return {};
    return {true, st.st_dev, st.st_ino};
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
