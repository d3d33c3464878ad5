#include "web/localfile.h"

#include <QFile>
#include <fcntl.h>
#include <unistd.h>

namespace kv
{

FileId fileIdAt(const QString &path)
{
    struct stat st;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {true, st.st_dev, st.st_ino};
}

int openRegularFile(const QString &path, qint64 maxBytes, struct stat *st)
{
    if (path.isEmpty())
        return -1;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fstat(fd, st) != 0 || !S_ISREG(st->st_mode) || st->st_size > maxBytes) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace kv
